#include "teams/pitch/PitchStyles.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Color32.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "teams/pitch/PitchPainter.h"

namespace tollavex {

namespace {

// The grass of a board that has no pitch pictures: the classic look's darker strip, darkened.
constexpr Color PLAIN_FIELD = Color::FromBytes(46, 104, 52);

struct PitchStyleEntry {
    PitchStyle style;
    PitchLook look;
};

PitchLook ClassicLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(92, 166, 76);
    look.grassDark = Color::FromBytes(74, 145, 62);
    look.stripesPerHalf = 6;
    look.vignette = 0.22f;
    look.seed = 11;
    return look;
}

PitchLook NightLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(46, 104, 52);
    look.grassDark = Color::FromBytes(36, 86, 44);
    look.stripesPerHalf = 7;
    look.lineColor = Color::FromBytes(250, 250, 238, 240);
    look.vignette = 0.5f;
    look.floodlights = true;
    look.seed = 23;
    return look;
}

PitchLook CheckerLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(104, 178, 80);
    look.grassDark = Color::FromBytes(76, 148, 60);
    look.mowing = PitchMowing::Checker;
    look.stripesPerHalf = 5;
    look.vignette = 0.2f;
    look.seed = 37;
    return look;
}

PitchLook DiagonalLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(112, 170, 74);
    look.grassDark = Color::FromBytes(90, 148, 60);
    look.mowing = PitchMowing::Diagonal;
    look.stripesPerHalf = 8;
    look.vignette = 0.25f;
    look.seed = 41;
    return look;
}

PitchLook RingsLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(88, 160, 88);
    look.grassDark = Color::FromBytes(70, 140, 72);
    look.mowing = PitchMowing::Rings;
    look.stripesPerHalf = 9;
    look.vignette = 0.3f;
    look.seed = 53;
    return look;
}

PitchLook WornLook() {
    PitchLook look;
    look.grassLight = Color::FromBytes(110, 150, 70);
    look.grassDark = Color::FromBytes(94, 132, 60);
    look.stripesPerHalf = 6;
    look.lineColor = Color::FromBytes(240, 240, 226, 215);
    look.vignette = 0.3f;
    look.grain = 0.05f;
    look.wear = 1;
    look.seed = 67;
    return look;
}

// Ids are stable: new looks go at the end so that stored field indexes keep their pitch.
const std::vector<PitchStyleEntry>& Entries() {
    static const std::vector<PitchStyleEntry> entries = {
        {{"classic", "Classic Stripes"}, ClassicLook()},
        {{"night", "Floodlit Night"}, NightLook()},
        {{"checker", "Checkered Turf"}, CheckerLook()},
        {{"diagonal", "Diagonal Cut"}, DiagonalLook()},
        {{"rings", "Centre Rings"}, RingsLook()},
        {{"worn", "Late Season"}, WornLook()},
    };
    return entries;
}

}  // namespace

const std::vector<PitchStyle>& PitchStyles() {
    static const std::vector<PitchStyle> styles = [] {
        std::vector<PitchStyle> list;
        for (const PitchStyleEntry& entry : Entries())
            list.push_back(entry.style);
        return list;
    }();
    return styles;
}

std::shared_ptr<Texture> DrawPitch(std::string_view id, int width, int height) {
    const auto& entries = Entries();
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [id](const PitchStyleEntry& entry) { return entry.style.id == id; });
    if (found == entries.end()) {
        Log::Error("Unknown pitch style " + std::string(id));
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::Create(width, height, found->style.id);
    if (!texture)
        return nullptr;
    {
        CairoContextPtr cr(cairo_create(texture->GetSurface()));
        PitchPainter::Paint(cr.get(), width, height, found->look);
    }
    cairo_surface_flush(texture->GetSurface());
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Sprite> CreatePitchSprite(std::string_view id, int width, int height) {
    std::shared_ptr<Sprite> sprite = Sprite::Create(DrawPitch(id, width, height));
    if (sprite)
        sprite->name = std::string(id);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> CreatePitchSprites(int width, int height) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const PitchStyle& style : PitchStyles()) {
        if (auto sprite = CreatePitchSprite(style.id, width, height))
            sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_ptr<Sprite> CreatePlainPitchSprite(int width, int height) {
    // One colour needs few texels; each stands for a square of the full-size picture.
    constexpr int PIXELS_PER_TEXEL = 30;
    const int texelsX = std::max(1, width / PIXELS_PER_TEXEL);
    const int texelsY = std::max(1, height / PIXELS_PER_TEXEL);
    std::vector<Color32> pixels(static_cast<size_t>(texelsX * texelsY),
                                Color32::FromColor(PLAIN_FIELD));
    auto texture = Texture::FromPixels32(texelsX, texelsY, pixels, "plain-pitch");
    const float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT * static_cast<float>(texelsX) /
                                static_cast<float>(std::max(1, width));
    std::shared_ptr<Sprite> sprite =
        Sprite::Create(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
    if (sprite)
        sprite->name = "plain";
    return sprite;
}

}  // namespace tollavex
