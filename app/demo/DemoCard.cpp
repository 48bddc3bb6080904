#include "DemoCard.h"

#include <cairo.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

namespace {

constexpr int kWidth = 511, kHeight = 716;  // a card 1:1.4
constexpr float kPixelsPerUnit = 100;

// A shield with cut corners, filled with a gold gradient and a fine diagonal texture.
std::shared_ptr<Texture> CardFace() {
    auto texture = Texture::Create(kWidth, kHeight, "card-face");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    const double w = kWidth, h = kHeight, cut = 46;
    cairo_move_to(cr, cut, 0);
    cairo_line_to(cr, w - cut, 0);
    cairo_line_to(cr, w, cut);
    cairo_line_to(cr, w, h * 0.82);
    cairo_curve_to(cr, w, h * 0.9, w * 0.62, h * 0.95, w / 2, h);
    cairo_curve_to(cr, w * 0.38, h * 0.95, 0, h * 0.9, 0, h * 0.82);
    cairo_line_to(cr, 0, cut);
    cairo_close_path(cr);
    CairoPatternPtr gold(cairo_pattern_create_linear(0, 0, w * 0.4, h));
    cairo_pattern_add_color_stop_rgb(gold.get(), 0.0, 0.98, 0.88, 0.55);
    cairo_pattern_add_color_stop_rgb(gold.get(), 0.45, 0.83, 0.64, 0.27);
    cairo_pattern_add_color_stop_rgb(gold.get(), 1.0, 0.55, 0.38, 0.12);
    cairo_set_source(cr, gold.get());
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_set_line_width(cr, 3);
    for (double x = -h; x < w; x += 14) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + h, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.35, 0.22, 0.05, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    context.reset();
    texture->MarkDirty();
    return texture;
}

// Stands in for the player photo: a head-and-shoulders silhouette.
std::shared_ptr<Texture> Silhouette() {
    auto texture = Texture::Create(300, 300, "silhouette");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.32);
    cairo_arc(cr, 150, 105, 62, 0, 6.2832);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 300);
    cairo_curve_to(cr, 30, 190, 270, 190, 280, 300);
    cairo_fill(cr);
    context.reset();
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Texture> RoundWindow() {
    auto texture = Texture::Create(300, 300, "photo-window");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_arc(context.get(), 150, 150, 148, 0, 6.2832);
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_fill(context.get());
    context.reset();
    texture->MarkDirty();
    return texture;
}

TextLabel& AddLabel(Scene& scene, const std::string& text, Vector3 at, Vector2 size, double px,
                    int weight) {
    auto& object = scene.CreateObject("Label");
    object.GetTransform().localPosition = at;
    auto& label = object.AddComponent<TextLabel>();
    label.text = text;
    label.size = size;
    label.sortingOrder = 5;
    label.style.fontFamily = "Bebas Neue";
    label.style.weight = weight;
    label.style.fontSizePx = px;
    label.style.color = Color::FromBytes(58, 36, 8);
    return label;
}

}  // namespace

bool RenderDemoCard(Engine& engine, const std::string& pngPath) {
    Scene& scene = engine.Scenes().GetKeptScene();
    auto& root = scene.CreateObject("DemoCard");
    auto child = [&](const char* name) -> SceneObject& {
        return scene.CreateObject(name, &root.GetTransform());
    };

    auto& cameraObject = child("CardCamera");
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kHeight / (2 * kPixelsPerUnit);
    camera.backgroundColor = Color::Clear();
    camera.targetTexture = RenderTarget::Create(kWidth, kHeight, "demo-card");

    auto& face = child("Face").AddComponent<SpriteRenderer>();
    face.sprite = Sprite::Create(CardFace(), {0.5f, 0.5f}, kPixelsPerUnit);

    auto& backdropObject = child("PhotoBackdrop");
    backdropObject.GetTransform().localPosition = {0.75f, 1.45f, 0};
    auto& backdrop = backdropObject.AddComponent<SpriteRenderer>();
    backdrop.sprite = Sprite::Create(RoundWindow(), {0.5f, 0.5f}, kPixelsPerUnit * 1.1f);
    backdrop.color = Color::FromBytes(255, 244, 214, 150);
    backdrop.sortingOrder = 1;

    auto& photoObject = child("Photo");
    photoObject.GetTransform().localPosition = {0.75f, 1.2f, 0};
    auto& photo = photoObject.AddComponent<SpriteRenderer>();
    photo.sprite = Sprite::Create(Silhouette(), {0.5f, 0.5f}, kPixelsPerUnit);
    photo.sortingOrder = 2;
    photo.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto& maskObject = child("PhotoMask");
    maskObject.GetTransform().localPosition = backdropObject.GetTransform().localPosition;
    maskObject.AddComponent<SpriteMask>().sprite =
        Sprite::Create(RoundWindow(), {0.5f, 0.5f}, kPixelsPerUnit * 1.1f);

    AddLabel(scene, "88", {-1.6f, 2.55f, 0}, {1.3f, 1.0f}, 96, 700);
    AddLabel(scene, "CAM", {-1.6f, 1.75f, 0}, {1.3f, 0.55f}, 46, 700);
    auto& name = AddLabel(scene, "Océane Brízido", {0, -0.35f, 0}, {4.3f, 0.7f}, 64, 700);
    name.style.autoSize = true;
    name.style.maxSizePx = 64;
    const char* attrs[] = {"PAC", "SHO", "PAS", "DRI", "DEF", "PHY"};
    const char* values[] = {"84", "79", "90", "88", "61", "72"};
    for (int i = 0; i < 6; ++i) {
        float x = i < 3 ? -1.05f : 1.0f;
        float y = -1.05f - (i % 3) * 0.55f;
        AddLabel(scene, values[i], {x - 0.35f, y, 0}, {0.7f, 0.5f}, 40, 700);
        AddLabel(scene, attrs[i], {x + 0.4f, y, 0}, {0.8f, 0.5f}, 34, 400);
    }

    camera.Render();
    auto picture = camera.targetTexture->ReadPixels();
    bool written = false;
    if (picture) {
        auto png = ImageCodec::EncodePNG(*picture);
        std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        written = !png.empty() && out.good();
    }
    if (!written)
        Log::Error("Demo card could not be written to " + pngPath);
    engine.Destroy(root);
    return written;
}

}  // namespace tollavex
