#include "settings/screen/SettingsIcons.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/CairoHandles.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

constexpr double STROKE = 11;

using Painter = std::function<void(cairo_t*)>;

std::shared_ptr<Sprite> Draw(const std::string& name, const Painter& paint) {
    auto texture = Texture::Create(SettingsIcons::SIZE, SettingsIcons::SIZE, name);
    if (!texture)
        return nullptr;
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        // Drawn on a 100 × 100 grid.
        cairo_scale(cr, SettingsIcons::SIZE / 100.0, SettingsIcons::SIZE / 100.0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, STROKE * 100.0 / SettingsIcons::SIZE);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        paint(cr);
    }
    texture->MarkDirty();
    auto sprite = Sprite::Create(texture);
    if (sprite)
        sprite->name = name;
    return sprite;
}

void Speaker(cairo_t* cr) {
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 80);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Notes(cairo_t* cr) {
    const auto head = [cr](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.3, 1.0);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    };
    head(30, 74);
    head(70, 66);
    cairo_move_to(cr, 40, 72);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 80, 16);
    cairo_line_to(cr, 80, 64);
    cairo_stroke(cr);
}

void Strike(cairo_t* cr) {
    cairo_move_to(cr, 16, 16);
    cairo_line_to(cr, 84, 84);
    cairo_stroke(cr);
}

}  // namespace

std::shared_ptr<Sprite> SettingsIcons::SoundOn() {
    return Draw("sound-on", [](cairo_t* cr) {
        Speaker(cr);
        cairo_arc(cr, 52, 50, 16, -0.8, 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, 52, 50, 32, -0.85, 0.85);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Sprite> SettingsIcons::SoundOff() {
    return Draw("sound-off", [](cairo_t* cr) {
        Speaker(cr);
        cairo_move_to(cr, 64, 38);
        cairo_line_to(cr, 86, 62);
        cairo_move_to(cr, 86, 38);
        cairo_line_to(cr, 64, 62);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Sprite> SettingsIcons::MusicOn() {
    return Draw("music-on", Notes);
}

std::shared_ptr<Sprite> SettingsIcons::MusicOff() {
    return Draw("music-off", [](cairo_t* cr) {
        Notes(cr);
        Strike(cr);
    });
}

}  // namespace tollavex
