#include "input/widgets/UiFactory.h"

#include <utility>

#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "settings/themes/ThemeApplyBehaviour.h"
#include "settings/themes/ThemeGraphicBehaviour.h"
#include "settings/themes/ThemeManager.h"

namespace tollavex::ui {

namespace {

// The field's selection shows the accent through the text.
constexpr float SELECTION_ALPHA = 0.4f;

// A themed element on `object` that puts its slot's colour where `apply` says.
void Follow(SceneObject& object, UiColor color, std::function<void(Color)> apply) {
    apply(color.Current());
    auto& behaviour = object.AddComponent<ThemeApplyBehaviour>();
    behaviour.id = std::string(color.SlotId());
    behaviour.apply = std::move(apply);
}

}  // namespace

Color UiColor::Current() const {
    if (!IsThemed())
        return fixed;
    Color color = Color::White();
    if (const ThemeManager* themes = Singleton::GetFirst<ThemeManager>())
        themes->GetItemColor(slotId, color);
    return alpha < 0 ? color : color.WithAlpha(alpha);
}

void Paint(Graphic& graphic, UiColor color) {
    SceneObject& object = graphic.GetSceneObject();
    auto* behaviour = object.GetComponent<ThemeGraphicBehaviour>();
    if (!color.IsThemed()) {
        if (behaviour)
            object.GetEngine().Destroy(*behaviour);
        graphic.color = color.Current();
        return;
    }
    if (behaviour) {
        const bool sameSlot = behaviour->id == color.SlotId();
        const bool newAlpha = behaviour->alpha != color.Alpha();
        behaviour->alpha = color.Alpha();
        if (!sameSlot)
            behaviour->SetId(std::string(color.SlotId()));
        else if (newAlpha)
            graphic.color = color.Current();
        return;
    }
    graphic.color = color.Current();
    auto& added = object.AddComponent<ThemeGraphicBehaviour>();
    added.id = std::string(color.SlotId());
    added.alpha = color.Alpha();
}

void PaintBackground(Camera& camera, UiColor color) {
    if (!color.IsThemed()) {
        camera.backgroundColor = color.Current();
        return;
    }
    Follow(camera.GetSceneObject(), color, [target = WeakRef<Camera>(camera)](Color shown) {
        if (Camera* camera = target.Get())
            camera->backgroundColor = shown;
    });
}

RectTransform& Box(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    RectTransform& box = CreateUiObject(scene, name, &parent.GetTransform());
    Place(box, anchorMin, anchorMax, offsetMin, offsetMax);
    return box;
}

void Place(RectTransform& box, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
           Vector2 offsetMax) {
    box.SetAnchors(anchorMin, anchorMax);
    box.SetPivot({0.5f, 0.5f});
    box.SetOffsetMin(offsetMin);
    box.SetOffsetMax(offsetMax);
}

RectTransform& FixedBox(Scene& scene, const std::string& name, RectTransform& parent,
                        Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& box = CreateUiObject(scene, name, &parent.GetTransform());
    box.SetAnchors(anchor, anchor);
    box.SetPivot({0.5f, 0.5f});
    box.SetSizeDelta(size);
    box.SetAnchoredPosition(position);
    return box;
}

Image& Fill(RectTransform& box, UiColor color) {
    Image& image = box.GetSceneObject().AddComponent<Image>();
    Paint(image, color);
    return image;
}

UiText& Text(RectTransform& box, const std::string& text, double size, UiColor color, int weight,
             const std::string& font) {
    UiText& label = box.GetSceneObject().AddComponent<UiText>();
    label.text = text;
    Paint(label, color);
    label.style.fontFamily = font;
    label.style.weight = weight;
    label.style.fontSizePx = size;
    label.style.autoSize = true;
    label.style.maxSizePx = size;
    label.style.minSizePx = size * 0.5;
    return label;
}

Button& TextButton(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchor,
                   Vector2 position, Vector2 size, const std::string& label, UiColor fill,
                   UiColor textColor, std::function<void()> onClick) {
    RectTransform& box = FixedBox(scene, name, parent, anchor, position, size);
    Fill(box, fill);
    Button& button = box.GetSceneObject().AddComponent<Button>();
    if (onClick)
        button.AddOnClickListener(std::move(onClick));
    RectTransform& text = Box(scene, "Label", box, {0, 0}, {1, 1}, {16, 8}, {-16, -8});
    Text(text, label, size.y * 0.45, textColor, 700, "Bebas Neue");
    return button;
}

UiText& LabelOf(Button& button) {
    return *button.GetTransform().Find("Label")->GetSceneObject().GetComponent<UiText>();
}

InputField& Field(Scene& scene, const std::string& name, RectTransform& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, const std::string& placeholder) {
    RectTransform& box = FixedBox(scene, name, parent, anchor, position, size);
    Fill(box, PANEL_LIGHT);
    InputField& field = box.GetSceneObject().AddComponent<InputField>();
    RectTransform& hint = Box(scene, "Placeholder", box, {0, 0}, {1, 1}, {28, 8}, {-28, -8});
    UiText& hintText = Text(hint, placeholder, size.y * 0.42, TEXT_MUTED);
    hintText.style.alignH = TextAlignH::Left;
    RectTransform& shown = Box(scene, "Text", box, {0, 0}, {1, 1}, {28, 8}, {-28, -8});
    UiText& text = Text(shown, "", size.y * 0.42, TEXT);
    text.style.alignH = TextAlignH::Left;
    text.raycastTarget = false;
    hintText.raycastTarget = false;
    field.textComponent = WeakRef<UiText>(text);
    field.placeholder = WeakRef<Graphic>(hintText);
    const WeakRef<InputField> shownField(field);
    Follow(box.GetSceneObject(), TEXT, [shownField](Color shown) {
        if (InputField* target = shownField.Get())
            target->caretColor = shown;
    });
    Follow(box.GetSceneObject(), ACCENT, [shownField](Color shown) {
        if (InputField* target = shownField.Get())
            target->selectionColor = shown.WithAlpha(SELECTION_ALPHA);
    });
    return field;
}

}  // namespace tollavex::ui
