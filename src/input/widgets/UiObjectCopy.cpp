#include "input/widgets/UiObjectCopy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

template <typename T>
T& CopyEnabled(const Component& from, T& to) {
    to.SetEnabled(from.IsEnabled());
    return to;
}

void CopyGraphic(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
}

void CopyComponents(const SceneObject& from, SceneObject& to) {
    for (const auto& component : from.GetAllComponents()) {
        if (component->IsDestroyed())
            continue;
        Component* c = component.get();
        if (auto* box = dynamic_cast<const RectTransform*>(c)) {
            RectTransform& copy = *to.GetComponent<RectTransform>();
            copy.SetAnchors(box->GetAnchorMin(), box->GetAnchorMax());
            copy.SetPivot(box->GetPivot());
            copy.SetSizeDelta(box->GetSizeDelta());
            copy.SetAnchoredPosition(box->GetAnchoredPosition());
        } else if (auto* image = dynamic_cast<const Image*>(c)) {
            Image& copy = CopyEnabled(*c, to.AddComponent<Image>());
            CopyGraphic(*image, copy);
            copy.sprite = image->sprite;
            copy.preserveAspect = image->preserveAspect;
        } else if (auto* raw = dynamic_cast<const RawImage*>(c)) {
            RawImage& copy = CopyEnabled(*c, to.AddComponent<RawImage>());
            CopyGraphic(*raw, copy);
            copy.texture = raw->texture;
            copy.uvRect = raw->uvRect;
        } else if (auto* text = dynamic_cast<const UiText*>(c)) {
            UiText& copy = CopyEnabled(*c, to.AddComponent<UiText>());
            CopyGraphic(*text, copy);
            copy.text = text->text;
            copy.style = text->style;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            CanvasGroup& copy = CopyEnabled(*c, to.AddComponent<CanvasGroup>());
            copy.alpha = group->alpha;
            copy.interactable = group->interactable;
            copy.blocksRaycasts = group->blocksRaycasts;
            copy.ignoreParentGroups = group->ignoreParentGroups;
        } else if (dynamic_cast<const RectMask*>(c)) {
            CopyEnabled(*c, to.AddComponent<RectMask>());
        }
    }
}

SceneObject& CopyTree(const SceneObject& original, Transform& parent) {
    Scene& scene = parent.GetSceneObject().GetScene();
    SceneObject& copy = original.GetComponent<RectTransform>()
                            ? CreateUiObject(scene, original.name, &parent).GetSceneObject()
                            : scene.CreateObject(original.name, &parent);
    copy.layer = original.layer;
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    to.localPosition = from.localPosition;
    CopyComponents(original, copy);
    for (const Transform* child : from.GetChildren())
        CopyTree(child->GetSceneObject(), to);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace

SceneObject& CopyUiObject(const SceneObject& original, Transform& parent) {
    // Fields are in place before any copied component wakes.
    Engine::ActivationScope scope(parent.GetSceneObject().GetEngine());
    return CopyTree(original, parent);
}

}  // namespace tollavex
