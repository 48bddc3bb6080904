#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/Texture.h"

namespace tollavex::test {

// The PNG file decoded; none when it is missing or not a picture.
std::shared_ptr<Texture> ReadPicture(const std::filesystem::path& file);

// True when every pixel has the same colour (an empty or cleared frame).
bool IsOneColour(const Texture& picture);

}  // namespace tollavex::test
