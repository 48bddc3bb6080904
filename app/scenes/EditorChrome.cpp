#include "scenes/EditorChrome.h"

#include <utility>

#include "input/touch/GraphicRaycasterTouchable.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "services/screen/PinToSafeArea.h"

namespace tollavex::editor_chrome {

namespace {

// Half the height of the 1080 × 1920 reference screen at 100 pixels a unit.
constexpr float ORTHOGRAPHIC_SIZE = 9.6f;

Camera& CreateCamera(Scene& scene, const char* name) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = ORTHOGRAPHIC_SIZE;
    return camera;
}

}  // namespace

Cameras CreateCameras(Scene& scene, const char* contentCameraName) {
    Camera& backdrop = CreateCamera(scene, "Main Camera");
    ui::PaintBackground(backdrop, ui::INK);
    backdrop.cullingMask = 0;
    Camera& content = CreateCamera(scene, contentCameraName);
    content.clearFlags = CameraClearFlags::Nothing;
    content.depth = 1;
    return {backdrop, content};
}

Canvas CreateCanvas(Scene& scene) {
    RectTransform& canvasBox = CreateScaledCanvas(scene, "EditorCanvas");
    canvasBox.GetSceneObject().AddComponent<GraphicRaycasterTouchable>();
    RectTransform& safe = ui::Box(scene, "SafeArea", canvasBox, {0, 0}, {1, 1});
    safe.GetSceneObject().AddComponent<PinToSafeArea>().rectTransform = safe;
    return {canvasBox, safe};
}

TopBar CreateTopBar(Scene& scene, RectTransform& safeArea, Actions actions) {
    RectTransform& bar =
        ui::Box(scene, "TopBar", safeArea, {0, 1}, {1, 1}, {0, -TOP_BAR_HEIGHT}, {0, 0});
    ui::Fill(bar, ui::PANEL);
    return {ui::TextButton(scene, "Back", bar, {0, 0.5f}, {130, 0}, {220, 120}, "Back",
                           ui::PANEL_LIGHT, ui::TEXT, std::move(actions.onBack)),
            ui::TextButton(scene, "Delete", bar, {0.5f, 0.5f}, {-130, 0}, {220, 120}, "Delete",
                           ui::PANEL_LIGHT, ui::DANGER, std::move(actions.onDelete)),
            ui::TextButton(scene, "Share", bar, {0.5f, 0.5f}, {130, 0}, {220, 120}, "Share",
                           ui::PANEL_LIGHT, ui::TEXT, std::move(actions.onShare)),
            ui::TextButton(scene, "Save", bar, {1, 0.5f}, {-130, 0}, {220, 120}, "Save", ui::ACCENT,
                           ui::ON_ACCENT, std::move(actions.onSave))};
}

}  // namespace tollavex::editor_chrome
