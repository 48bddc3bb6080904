#include "platform/render/text/GlyphFillRenderer.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <memory>

#include "platform/render/text/PangoHandles.h"

namespace tollavex {
namespace {

// A PangoRenderer whose drawing operations fill paths on a cairo context. Pango's base
// class walks the layout and tracks per-run colours and decorations for it.
struct GlyphFillRenderer {
    PangoRenderer parent;
    cairo_t* cr;  // not owned; set for one draw
    Color color;
};

GlyphFillRenderer* Self(PangoRenderer* renderer) {
    return reinterpret_cast<GlyphFillRenderer*>(renderer);
}

constexpr double FromPango(int units) {
    return units / double(PANGO_SCALE);
}

// The colour of one part of the text: markup's colour and alpha where given, else the
// label's; underlines and the like default to the text's own colour.
void SetPartSource(PangoRenderer* renderer, PangoRenderPart part) {
    GlyphFillRenderer* self = Self(renderer);
    const PangoColor* color = pango_renderer_get_color(renderer, part);
    guint16 alpha = pango_renderer_get_alpha(renderer, part);
    if (part != PANGO_RENDER_PART_FOREGROUND && part != PANGO_RENDER_PART_BACKGROUND) {
        if (color == nullptr)
            color = pango_renderer_get_color(renderer, PANGO_RENDER_PART_FOREGROUND);
        if (alpha == 0)
            alpha = pango_renderer_get_alpha(renderer, PANGO_RENDER_PART_FOREGROUND);
    }
    const double a = self->color.a * (alpha == 0 ? 1.0 : alpha / 65535.0);
    if (color != nullptr)
        cairo_set_source_rgba(self->cr, color->red / 65535.0, color->green / 65535.0,
                              color->blue / 65535.0, a);
    else
        cairo_set_source_rgba(self->cr, self->color.r, self->color.g, self->color.b, a);
}

// Colour fonts (emoji) draw pictures, not outlines: a path of them would be empty.
bool HasColourGlyphs(PangoFont* font) {
    hb_font_t* hbFont = pango_font_get_hb_font(font);
    if (!hbFont)
        return false;
    hb_face_t* face = hb_font_get_face(hbFont);
    return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face) || hb_ot_color_has_svg(face);
}

void DrawGlyphs(PangoRenderer* renderer, PangoFont* font, PangoGlyphString* glyphs, int x, int y) {
    cairo_t* cr = Self(renderer)->cr;
    SetPartSource(renderer, PANGO_RENDER_PART_FOREGROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, FromPango(x), FromPango(y));
    if (HasColourGlyphs(font)) {
        pango_cairo_show_glyph_string(cr, font, glyphs);
        return;
    }
    pango_cairo_glyph_string_path(cr, font, glyphs);
    cairo_fill(cr);
}

void DrawRectangle(PangoRenderer* renderer, PangoRenderPart part, int x, int y, int width,
                   int height) {
    cairo_t* cr = Self(renderer)->cr;
    SetPartSource(renderer, part);
    cairo_new_path(cr);
    cairo_rectangle(cr, FromPango(x), FromPango(y), FromPango(width), FromPango(height));
    cairo_fill(cr);
}

void DrawTrapezoid(PangoRenderer* renderer, PangoRenderPart part, double y1, double x11, double x21,
                   double y2, double x12, double x22) {
    cairo_t* cr = Self(renderer)->cr;
    SetPartSource(renderer, part);
    cairo_new_path(cr);
    cairo_move_to(cr, x11, y1);
    cairo_line_to(cr, x21, y1);
    cairo_line_to(cr, x22, y2);
    cairo_line_to(cr, x12, y2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawErrorUnderline(PangoRenderer* renderer, int x, int y, int width, int height) {
    cairo_t* cr = Self(renderer)->cr;
    SetPartSource(renderer, PANGO_RENDER_PART_UNDERLINE);
    cairo_new_path(cr);
    pango_cairo_error_underline_path(cr, FromPango(x), FromPango(y), FromPango(width),
                                     FromPango(height));
    cairo_fill(cr);
}

void InitClass(gpointer klass, gpointer) {
    auto* renderer = static_cast<PangoRendererClass*>(klass);
    renderer->draw_glyphs = DrawGlyphs;
    renderer->draw_rectangle = DrawRectangle;
    renderer->draw_trapezoid = DrawTrapezoid;
    renderer->draw_error_underline = DrawErrorUnderline;
}

GType GlyphFillRendererType() {
    // Registered with GLib's type system once per process, thread safe.
    static const GType type = g_type_register_static_simple(
        PANGO_TYPE_RENDERER, g_intern_static_string("TollavexGlyphFillRenderer"),
        sizeof(PangoRendererClass), InitClass, sizeof(GlyphFillRenderer), nullptr,
        static_cast<GTypeFlags>(0));
    return type;
}

}  // namespace

void FillLayoutGlyphs(cairo_t* cr, PangoLayout* layout, double originX, double originY,
                      Color color) {
    std::unique_ptr<PangoRenderer, GObjectUnref> renderer(
        static_cast<PangoRenderer*>(g_object_new(GlyphFillRendererType(), nullptr)));
    Self(renderer.get())->cr = cr;
    Self(renderer.get())->color = color;
    cairo_save(cr);
    cairo_translate(cr, originX, originY);
    pango_renderer_draw_layout(renderer.get(), layout, 0, 0);
    cairo_restore(cr);
    cairo_new_path(cr);
}

}  // namespace tollavex
