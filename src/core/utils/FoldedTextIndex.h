#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// Texts folded once (lower case, accents and other marks removed) so that a filter keystroke
// over thousands of names is a plain substring search: "jose" finds "José".
class FoldedTextIndex {
  public:
    void Build(const std::vector<std::string>& texts);
    size_t Size() const { return folded.size(); }

    // Positions, in order, of the texts that contain `needle` after both are folded; every
    // position for an empty needle.
    std::vector<size_t> Filter(std::string_view needle) const;

    static std::string Fold(std::string_view text);

  private:
    std::vector<std::string> originals;
    std::vector<std::string> folded;
    // Texts with letters that fold to two (æ → ae): a match inside such a letter is not a
    // match for the invariant comparison, so those are confirmed with it.
    std::vector<bool> confirm;
};

}  // namespace tollavex
