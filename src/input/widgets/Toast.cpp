#include "input/widgets/Toast.h"

#include <algorithm>
#include <utility>

#include "core/singleton/Singleton.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void Toast::Show(std::string text, float seconds) {
    message = std::move(text);
    remainingS = std::max(seconds, FADE_SECONDS * 2);
    shownS = 0;
    if (UiText* label = messageText.Get())
        label->text = message;
    if (CanvasGroup* group = fade.Get())
        group->alpha = 0;
    if (SceneObject* panel = panelObject.Get())
        panel->SetActive(true);
}

void Toast::Hide() {
    message.clear();
    remainingS = 0;
    if (SceneObject* panel = panelObject.Get())
        panel->SetActive(false);
}

void Toast::HideIfShowing(const std::string& text) {
    if (IsShowing() && message == text)
        Hide();
}

void Toast::Update() {
    if (remainingS <= 0)
        return;
    const auto dt = static_cast<float>(GetEngine().Time().deltaTime);
    shownS += dt;
    remainingS -= dt;
    if (remainingS <= 0) {
        Hide();
        return;
    }
    // Fades in and out rather than popping.
    if (CanvasGroup* group = fade.Get())
        group->alpha = std::clamp(std::min(shownS, remainingS) / FADE_SECONDS, 0.0f, 1.0f);
}

Toast& Toast::Build(Scene& scene, Transform* parent) {
    RectTransform& root = CreateScaledCanvas(scene, "ToastCanvas", SORTING_ORDER, parent);
    Toast& toast = root.GetSceneObject().AddComponent<Toast>();

    // Light on the dark screens, so it never reads as one of their buttons.
    RectTransform& panel = ui::FixedBox(scene, "Toast", root, {0.5f, 0}, {0, 260}, {940, 130});
    ui::Fill(panel, ui::TEXT).raycastTarget = false;
    RectTransform& textBox = ui::Box(scene, "Message", panel, {0, 0}, {1, 1}, {36, 14}, {-36, -14});
    UiText& text = ui::Text(textBox, "", 42, ui::INK);
    text.style.wrap = true;
    text.raycastTarget = false;

    toast.panelObject = panel.GetSceneObject();
    toast.messageText = text;
    toast.fade = panel.GetSceneObject().AddComponent<CanvasGroup>();
    panel.GetSceneObject().SetActive(false);
    return toast;
}

void HideToast(const std::string& text) {
    if (Toast* toast = Singleton::GetFirst<Toast>())
        toast->HideIfShowing(text);
}

void ShowToast(const std::string& text, float seconds) {
    Log::Info("Toast: " + text);
    if (Toast* toast = Singleton::GetFirst<Toast>())
        toast->Show(text, seconds);
}

}  // namespace tollavex
