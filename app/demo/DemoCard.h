#pragma once

#include <string>

namespace tollavex {

class Engine;

// Draws a small collectible-style card off screen and writes it to `pngPath`; returns false
// (with a log line) when the picture could not be written.
bool RenderDemoCard(Engine& engine, const std::string& pngPath);

}  // namespace tollavex
