#include "core/loading/LoadingOverlayView.h"

#include "core/loading/LoadingSpinner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

SceneObject& LoadingOverlayView::Build(Scene& scene, Transform* parent) {
    RectTransform& root = CreateScaledCanvas(scene, "LoadingOverlay", SORTING_ORDER, parent);
    SceneObject& overlay = root.GetSceneObject();

    RectTransform& backdrop = CreateUiObject(scene, "Backdrop", &root.GetTransform());
    backdrop.SetAnchors({0, 0}, {1, 1});
    backdrop.SetSizeDelta({0, 0});
    Image& dim = backdrop.GetSceneObject().AddComponent<Image>();
    dim.color = Color::Black().WithAlpha(BACKDROP_ALPHA);
    dim.raycastTarget = true;

    RectTransform& spinnerBox = CreateUiObject(scene, "Spinner", &root.GetTransform());
    spinnerBox.SetSizeDelta({SPINNER_SIZE, SPINNER_SIZE});
    spinnerBox.GetSceneObject().AddComponent<LoadingSpinner>().color = Color::White();

    overlay.SetActive(false);
    return overlay;
}

}  // namespace tollavex
