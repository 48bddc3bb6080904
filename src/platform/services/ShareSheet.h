#pragma once

#include <optional>
#include <string>

namespace tollavex {

// The system share sheet. On the desktop sharing a picture copies it into the fan's pictures
// folder (XDG_PICTURES_DIR or ~/Pictures, then "Tollavex") under a name of its own, and logs
// where it went.
class ShareSheet {
  public:
    ShareSheet() = delete;

    // The path of the shared copy; none when the picture could not be copied (logged).
    static std::optional<std::string> Share(const std::string& title, const std::string& text,
                                            const std::string& filePath);

    static std::string SharedFolder();
    // Replaces the folder (tests, --data-dir style runs); empty restores the default.
    static void SetSharedFolder(std::string folder);
};

}  // namespace tollavex
