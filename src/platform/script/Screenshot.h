#pragma once

#include <filesystem>
#include <string>

namespace tollavex {

class ScreenSurface;

// The screen's last frame as a PNG file, written whole or not at all (a temporary file beside
// it, then a rename). False, with the reason in `whyNot`, when there is no frame yet or the
// file cannot be written.
bool WriteScreenshot(ScreenSurface& screen, const std::filesystem::path& file, std::string& whyNot);

}  // namespace tollavex
