#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

class Sprite;
class Texture;

// One look of the pitch behind the team board. The id is stable (stored teams keep only the
// index, the id names the look in tools and logs); the name is what a person reads.
struct PitchStyle {
    std::string id;
    std::string name;
};

// Portrait, like the board: the long side runs from goal to goal.
inline constexpr int PITCH_WIDTH = 1080;
inline constexpr int PITCH_HEIGHT = 1500;

// Every pitch look in the order the team editor offers them (index = the team's field index).
const std::vector<PitchStyle>& PitchStyles();

// Draws the look `id` into a new texture named after the id; none, logged, for an unknown id
// or a size outside what a texture can hold.
std::shared_ptr<Texture> DrawPitch(std::string_view id, int width = PITCH_WIDTH,
                                   int height = PITCH_HEIGHT);

// One sprite per look, in PitchStyles() order, each named after its id (pivot at the centre).
std::vector<std::shared_ptr<Sprite>> CreatePitchSprites(int width = PITCH_WIDTH,
                                                        int height = PITCH_HEIGHT);
// The look `id` as a sprite named after it (pivot at the centre); none, logged, as DrawPitch.
std::shared_ptr<Sprite> CreatePitchSprite(std::string_view id, int width = PITCH_WIDTH,
                                          int height = PITCH_HEIGHT);
// A plain dark-green field of the same size in the world, for a board without pitch pictures.
std::shared_ptr<Sprite> CreatePlainPitchSprite(int width = PITCH_WIDTH, int height = PITCH_HEIGHT);

}  // namespace tollavex
