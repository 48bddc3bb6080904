#include "platform/ui/UiTestKit.h"

#include <cmath>

namespace tollavex::uitest {

UiScene::UiScene(int width, int height) : graphics(engine, width, height) {
    RectTransform& root = CreateUiObject(Kept(), "Canvas");
    canvas = &root.GetSceneObject().AddComponent<Canvas>();
}

RectTransform& UiScene::Box(const std::string& name, Vector2 position, Vector2 size,
                            RectTransform* parent) {
    RectTransform& box =
        CreateUiObject(Kept(), name, &(parent ? *parent : CanvasRect()).GetTransform());
    box.SetAnchors({0, 0}, {0, 0});
    box.SetPivot({0, 0});
    box.SetSizeDelta(size);
    box.SetAnchoredPosition(position);
    return box;
}

Image& UiScene::Fill(const std::string& name, Vector2 position, Vector2 size, Color color,
                     RectTransform* parent) {
    Image& image = Box(name, position, size, parent).GetSceneObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Color UiScene::Pixel(int x, int y) {
    return graphics.GetScreen().GetTexture()->GetPixel(x, y);
}

Rect WorldRect(RectTransform& box) {
    auto corners = box.GetWorldCorners();
    return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace tollavex::uitest
