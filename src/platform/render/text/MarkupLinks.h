#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// One link of marked-up text: the bytes [start, end) of the text as laid out (tags removed,
// entities decoded) and where it points.
struct MarkupLink {
    int start = 0;
    int end = 0;
    std::string href;
};

// Links written in label markup as <a href="...">text</a>. Pango knows no such tag: labels
// draw a link as underlined text, and the ranges let a tap find the link it landed on.
class MarkupLinks {
  public:
    MarkupLinks() = delete;

    // `markup` with every <a ...> turned into an underlined span and every </a> closing it;
    // unchanged when it holds no link.
    static std::string ToPangoMarkup(std::string_view markup);

    // The links of `markup` in order. Tags that do not parse end the scan; the links found
    // before them are kept.
    static std::vector<MarkupLink> Find(std::string_view markup);
};

}  // namespace tollavex
