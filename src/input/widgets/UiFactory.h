#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace tollavex {

class Button;
class Image;
class InputField;
class RectTransform;
class Scene;
class UiText;

// The app's palette and the interface pieces its scenes are made of. Positions and sizes are
// canvas units of the 1080 × 1920 reference screen.
namespace ui {

constexpr Color INK = Color::FromBytes(14, 18, 26);
constexpr Color PANEL = Color::FromBytes(24, 30, 42);
constexpr Color PANEL_LIGHT = Color::FromBytes(38, 47, 64);
constexpr Color ACCENT = Color::FromBytes(242, 190, 60);
constexpr Color ACCENT_DARK = Color::FromBytes(178, 132, 28);
constexpr Color TEXT = Color::FromBytes(240, 242, 246);
constexpr Color TEXT_MUTED = Color::FromBytes(150, 160, 178);
constexpr Color DANGER = Color::FromBytes(214, 76, 76);

// A box under `parent` anchored between two points of the parent (0..1), inset by offsets.
RectTransform& Box(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {});
// A box of a fixed size, centred on a point of the parent.
RectTransform& FixedBox(Scene& scene, const std::string& name, RectTransform& parent,
                        Vector2 anchor, Vector2 position, Vector2 size);
Image& Fill(RectTransform& box, Color color);
UiText& Text(RectTransform& box, const std::string& text, double size, Color color,
             int weight = 400, const std::string& font = "Roboto Condensed");
// A filled box that clicks, with a centred label child named "Label".
Button& TextButton(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchor,
                   Vector2 position, Vector2 size, const std::string& label, Color fill,
                   Color textColor, std::function<void()> onClick);
// The label TextButton put on `button`.
UiText& LabelOf(Button& button);
// A one-line field with its placeholder.
InputField& Field(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, const std::string& placeholder);
// Anchors a box between two points of its parent (0..1), inset by offsets.
void Place(RectTransform& box, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {},
           Vector2 offsetMax = {});

}  // namespace ui
}  // namespace tollavex
