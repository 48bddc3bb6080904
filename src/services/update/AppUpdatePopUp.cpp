#include "services/update/AppUpdatePopUp.h"

#include "input/widgets/UiFactory.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "services/update/AppUpdateManager.h"

namespace tollavex {

void AppUpdatePopUp::Build(Scene& scene, AppUpdateManager& manager, Transform* parent) {
    RectTransform& root = CreateScaledCanvas(scene, "AppUpdateCanvas", SORTING_ORDER, parent);

    RectTransform& popUp = ui::Box(scene, "AppUpdatePopUp", root, {0, 0}, {1, 1});
    // The dimming takes every tap meant for the screen below.
    ui::Fill(popUp, ui::OVERLAY).raycastTarget = true;
    RectTransform& panel = ui::FixedBox(scene, "Panel", popUp, {0.5f, 0.5f}, {0, 0}, {900, 620});
    ui::Fill(panel, ui::PANEL);
    RectTransform& title = ui::Box(scene, "Title", panel, {0, 1}, {1, 1}, {48, -170}, {-48, -40});
    ui::Text(title, "Update available", 84, ui::TEXT, 400, "Bebas Neue");
    RectTransform& body = ui::Box(scene, "Body", panel, {0, 0}, {1, 1}, {60, 220}, {-60, -190});
    UiText& text =
        ui::Text(body, "A new version of Tollavex is waiting in the store.", 46, ui::TEXT_MUTED);
    text.style.wrap = true;

    AppUpdateManager* target = &manager;
    ui::TextButton(scene, "CloseButton", panel, {0.5f, 0}, {-210, 110}, {380, 120}, "Not now",
                   ui::PANEL_LIGHT, ui::TEXT, [target] { target->OnCloseClicked(); });
    ui::TextButton(scene, "UpdateButton", panel, {0.5f, 0}, {210, 110}, {380, 120}, "Update",
                   ui::ACCENT, ui::ON_ACCENT, [target] { target->OnAppUpdateClicked(); });

    manager.appUpdatePopUp = popUp.GetSceneObject();
    popUp.GetSceneObject().SetActive(false);
}

}  // namespace tollavex
