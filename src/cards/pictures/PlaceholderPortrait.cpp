#include "cards/pictures/PlaceholderPortrait.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/CairoHandles.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

struct Rgb {
    double r, g, b;
};

// FNV-1a: stable across runs and machines, unlike std::hash.
uint32_t StableHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Takes a hue in degrees, not negative, with saturation and lightness from 0 to 1. The hue picks
// one of six sectors, and m lifts all three channels to the wanted lightness. For 210, 0.62, 0.46:
// c is 0.5704, h is 3.5, x is 0.2852 and m is 0.1748, giving about (0.17, 0.46, 0.75).
Rgb FromHsl(double hue, double saturation, double lightness) {
    const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    Rgb rgb{0, 0, 0};
    if (h < 1)
        rgb = {c, x, 0};
    else if (h < 2)
        rgb = {x, c, 0};
    else if (h < 3)
        rgb = {0, c, x};
    else if (h < 4)
        rgb = {0, x, c};
    else if (h < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    const double m = lightness - c / 2;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

void Source(cairo_t* cr, const Rgb& colour, double alpha = 1) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// Only lays down the closed outline along the bottom edge; the caller decides how to fill or clip
// it.
void Shoulders(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.02, h);
    cairo_curve_to(cr, w * 0.02, h * 0.78, w * 0.12, h * 0.66, w * 0.36, h * 0.62);
    cairo_line_to(cr, w * 0.64, h * 0.62);
    cairo_curve_to(cr, w * 0.88, h * 0.66, w * 0.98, h * 0.78, w * 0.98, h);
    cairo_close_path(cr);
}

void Paint(cairo_t* cr, std::string_view colourKey) {
    const double w = PlaceholderPortrait::WIDTH, h = PlaceholderPortrait::HEIGHT;
    const uint32_t hash = StableHash(colourKey);
    const double hue = hash % 360;
    // The second hue lies 150 to 209 degrees further round the wheel, so it stays well apart from
    // the first. Shifting the hash lets different bits choose the hue offset and the light or dark
    // trim.
    const double secondHue = std::fmod(hue + 150 + (hash >> 9) % 60, 360.0);
    const Rgb shirt = FromHsl(hue, 0.62, 0.46);
    const Rgb trim = FromHsl(secondHue, 0.55, (hash >> 17) % 2 ? 0.82 : 0.3);
    const Rgb skin = FromHsl(hue, 0.08, 0.24);
    const Rgb skinLight = FromHsl(hue, 0.08, 0.34);

    // Neck, then head, in one dark tone: a silhouette, not a face.
    Source(cr, skin);
    cairo_rectangle(cr, w * 0.41, h * 0.42, w * 0.18, h * 0.24);
    cairo_fill(cr);
    // The scale turns a unit circle into an ellipse 72 pixels wide and 88 high from its centre.
    // Cairo's restore undoes the scale but keeps the path, so the gradient below is set in plain
    // picture coordinates.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.3);
    cairo_scale(cr, w * 0.2, h * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    CairoPatternPtr shade(cairo_pattern_create_linear(w * 0.3, 0, w * 0.7, 0));
    cairo_pattern_add_color_stop_rgb(shade.get(), 0, skinLight.r, skinLight.g, skinLight.b);
    cairo_pattern_add_color_stop_rgb(shade.get(), 1, skin.r, skin.g, skin.b);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);

    // The shirt, lit from the top left, with a collar and a stripe in the second colour.
    Shoulders(cr, w, h);
    CairoPatternPtr light(cairo_pattern_create_linear(0, h * 0.6, w, h));
    cairo_pattern_add_color_stop_rgb(light.get(), 0, std::min(1.0, shirt.r * 1.25),
                                     std::min(1.0, shirt.g * 1.25), std::min(1.0, shirt.b * 1.25));
    cairo_pattern_add_color_stop_rgb(light.get(), 1, shirt.r * 0.7, shirt.g * 0.7, shirt.b * 0.7);
    cairo_set_source(cr, light.get());
    // Preserving the path lets the same outline become the clip that holds the stripe inside the
    // shirt. The restore then lifts the clip before the collar is stroked.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Source(cr, trim);
    cairo_rectangle(cr, w * 0.45, h * 0.6, w * 0.1, h * 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, w * 0.37, h * 0.625);
    cairo_curve_to(cr, w * 0.42, h * 0.72, w * 0.58, h * 0.72, w * 0.63, h * 0.625);
    cairo_set_line_width(cr, w * 0.035);
    Source(cr, trim);
    cairo_stroke(cr);
}

}  // namespace

std::string PlaceholderPortrait::ColourKey(const VornPlayer& player) {
    // The leading word keeps the kinds of key apart: a club and a player that share an id still
    // get different keys.
    if (!player.teamId.empty())
        return "club " + std::string(player.teamId);
    if (!player.nationality.empty())
        return "nation " + std::string(player.nationality);
    return "player " + std::string(player.id);
}

std::shared_ptr<Texture> PlaceholderPortrait::Draw(std::string_view colourKey) {
    std::shared_ptr<Texture> texture =
        Texture::Create(WIDTH, HEIGHT, std::string(NAME_PREFIX) + std::string(colourKey));
    if (!texture)
        return nullptr;
    {
        // The inner scope destroys the cairo context, and so ends the drawing, before the texture
        // is marked as changed.
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        Paint(context.get(), colourKey);
    }
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Sprite> PlaceholderPortrait::ForPlayer(const VornPlayer& player) {
    const std::string key = ColourKey(player);
    std::shared_ptr<Texture> texture = Draw(key);
    if (!texture)
        return nullptr;
    auto sprite = Sprite::Create(std::move(texture), {0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT);
    sprite->name = std::string(NAME_PREFIX) + key;
    return sprite;
}

bool PlaceholderPortrait::IsPlaceholder(const Sprite& sprite) {
    return sprite.name.starts_with(NAME_PREFIX);
}

}  // namespace tollavex
