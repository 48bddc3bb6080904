#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class InputField;
class Scene;
class SceneObject;
class Transform;
class UiText;

// The app's one modal dialog: a question with two answers ("Delete this card?" Delete /
// Cancel) or a request for a short text (a team's name, a player name). While open it dims
// everything below and takes every tap meant for it; Escape cancels and Enter accepts. The
// main scene keeps one across scene loads; anything reaches it with FindModalDialog.
//
// The answer's callback runs after the dialog has closed, so it may open another dialog.
class ModalDialog : public Component {
  public:
    // Above the screens and the loading overlay, below the toast.
    static constexpr int SORTING_ORDER = 1050;

    WeakRef<SceneObject> dialogObject;
    WeakRef<UiText> titleText;
    WeakRef<InputField> inputField;
    WeakRef<Button> acceptButton;
    WeakRef<UiText> acceptLabel;
    WeakRef<UiText> cancelLabel;

    void Confirm(const std::string& question, const std::string& acceptText,
                 const std::string& cancelText, std::function<void()> onAccept,
                 std::function<void()> onCancel = {});
    // Accept is taken only while the text, without white space at either end, holds 1 to
    // maxCharacters characters; onAccept gets that trimmed text.
    void AskText(const std::string& title, const std::string& initialText, int maxCharacters,
                 const std::string& acceptText, std::function<void(const std::string&)> onAccept,
                 std::function<void()> onCancel = {});

    bool IsOpen() const { return open; }
    // The controls' actions, also for code and scripts.
    void Accept();
    void Cancel();
    // True while open and in the frame it closed: a scene that reads Escape or Enter itself
    // leaves the key to the dialog then.
    bool TakesKeys() const;

    // A dialog with its own canvas under `parent`, hidden.
    static ModalDialog& Build(Scene& scene, Transform* parent = nullptr);

  protected:
    void Update() override;

  private:
    enum class Kind { Question, Text };
    void Open(Kind kind, const std::string& title, const std::string& acceptText,
              const std::string& cancelText);
    void Close();
    std::string AcceptableText() const;
    void RefreshAcceptButton();

    Kind kind = Kind::Question;
    bool open = false;
    uint64_t closedFrame = 0;
    int maxCharacters = 0;
    std::function<void()> onAcceptQuestion;
    std::function<void(const std::string&)> onAcceptText;
    std::function<void()> onCancel;
};

// The app's dialog; none before the main scene has made it (logged by the caller's fallback).
ModalDialog* FindModalDialog();

// Asks `question` on the app's dialog, `acceptText` against "Cancel". Without the dialog (tools,
// tests without the main scene) there is nobody to ask: that is logged and `onAccept` runs.
void ConfirmWithDialog(const std::string& question, const std::string& acceptText,
                       std::function<void()> onAccept);

// How the editors go back: at once when nothing would be lost, else once the fan answered
// "Discard changes?" with Discard.
void LeaveDiscardingChanges(bool unsavedChanges, std::function<void()> leave);

}  // namespace tollavex
