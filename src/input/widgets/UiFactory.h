#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace tollavex {

class Button;
class Camera;
class Graphic;
class Image;
class InputField;
class RectTransform;
class Scene;
class UiText;

// The interface pieces the app's scenes are made of, and the theme colours they are painted
// in. Positions and sizes are canvas units of the 1080 × 1920 reference screen.
//
// Everything these builders colour with a theme slot follows the active theme: it takes the
// slot's colour when the theme manager is ready and again at every theme change, in this
// scene and in scenes loaded later.
namespace ui {

class UiColor;

// A colour slot of the themes, by its id in the theme file.
struct ThemeSlot {
    std::string_view id;

    // The slot's colour at another opacity, followed through theme changes the same way.
    constexpr UiColor WithAlpha(float alpha) const;
};

inline constexpr ThemeSlot INK{"ink"};                 // the screens' background
inline constexpr ThemeSlot PANEL{"panel"};             // bars and panels
inline constexpr ThemeSlot PANEL_LIGHT{"panelLight"};  // buttons, fields and list cells
inline constexpr ThemeSlot ACCENT{"accent"};           // the main action, the lit tab
inline constexpr ThemeSlot ACCENT_DARK{"accentDark"};
inline constexpr ThemeSlot ON_ACCENT{"onAccent"};  // text on ACCENT
inline constexpr ThemeSlot TEXT{"text"};           // text on INK, PANEL and PANEL_LIGHT
inline constexpr ThemeSlot TEXT_MUTED{"textMuted"};
inline constexpr ThemeSlot DANGER{"danger"};    // text of actions that delete
inline constexpr ThemeSlot OVERLAY{"overlay"};  // the see-through dimming under dialogs
// Every slot the interface uses; the theme file must colour each.
inline constexpr ThemeSlot ALL_SLOTS[] = {INK,       PANEL, PANEL_LIGHT, ACCENT, ACCENT_DARK,
                                          ON_ACCENT, TEXT,  TEXT_MUTED,  DANGER, OVERLAY};

// The colour of an interface piece: a theme slot, or a fixed colour no theme touches (a
// transparent hit area, a picture's own colours).
class UiColor {
  public:
    constexpr UiColor(ThemeSlot slot, float alpha = -1) : slotId(slot.id), alpha(alpha) {}
    constexpr UiColor(Color fixed) : fixed(fixed) {}

    bool IsThemed() const { return !slotId.empty(); }
    std::string_view SlotId() const { return slotId; }
    // The opacity it puts on the slot's colour; below 0, the slot's own.
    float Alpha() const { return alpha; }
    // What it shows now: the active theme's colour of the slot (the default theme's until the
    // stored one is loaded; white without a theme manager), or the fixed colour.
    Color Current() const;

  private:
    std::string_view slotId;
    float alpha = -1;
    Color fixed = Color::White();
};

constexpr UiColor ThemeSlot::WithAlpha(float alpha) const {
    return UiColor(*this, alpha);
}

// Colours `graphic` now and from now on: a slot is followed through theme changes, a fixed
// colour ends any following.
void Paint(Graphic& graphic, UiColor color);
// The same for what a camera clears its view to.
void PaintBackground(Camera& camera, UiColor color);

// A box under `parent` anchored between two points of the parent (0..1), inset by offsets.
RectTransform& Box(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {});
// A box of a fixed size, centred on a point of the parent.
RectTransform& FixedBox(Scene& scene, const std::string& name, RectTransform& parent,
                        Vector2 anchor, Vector2 position, Vector2 size);
Image& Fill(RectTransform& box, UiColor color);
UiText& Text(RectTransform& box, const std::string& text, double size, UiColor color,
             int weight = 400, const std::string& font = "Roboto Condensed");
// A filled box that clicks, with a centred label child named "Label".
Button& TextButton(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchor,
                   Vector2 position, Vector2 size, const std::string& label, UiColor fill,
                   UiColor textColor, std::function<void()> onClick);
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
