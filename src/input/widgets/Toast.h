#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class CanvasGroup;
class Scene;
class SceneObject;
class Transform;
class UiText;

// A short message near the bottom of the screen for a few seconds, drawn above every scene and
// never taking a tap ("Saved to Pictures/Tollavex", "Could not save — …"). The main scene keeps
// one Toast across scene loads; anything reaches it with ShowToast. A new message replaces the
// one on screen and starts its time again.
class Toast : public Component {
  public:
    static constexpr float DEFAULT_SECONDS = 3.0f;
    static constexpr float FADE_SECONDS = 0.25f;
    // Above the screens, the dialogs and the loading overlay.
    static constexpr int SORTING_ORDER = 1100;

    WeakRef<SceneObject> panelObject;
    WeakRef<UiText> messageText;
    WeakRef<CanvasGroup> fade;

    void Show(std::string text, float seconds = DEFAULT_SECONDS);
    void Hide();
    // Hides the toast only while it still shows `text`: a message that no longer holds goes,
    // a newer one stays.
    void HideIfShowing(const std::string& text);
    bool IsShowing() const { return remainingS > 0; }
    // The message on screen now, empty when none.
    const std::string& GetMessage() const { return message; }

    // A toast with its own canvas under `parent`, hidden.
    static Toast& Build(Scene& scene, Transform* parent = nullptr);

  protected:
    void Update() override;

  private:
    std::string message;
    float remainingS = 0;
    float shownS = 0;
};

// Shows `text` on the app's toast and logs it, so runs without a screen keep the message too.
void ShowToast(const std::string& text, float seconds = Toast::DEFAULT_SECONDS);
// Takes `text` off the app's toast when it is the message shown (see Toast::HideIfShowing).
void HideToast(const std::string& text);

}  // namespace tollavex
