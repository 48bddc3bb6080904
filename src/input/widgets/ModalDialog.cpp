#include "input/widgets/ModalDialog.h"

#include <algorithm>
#include <utility>

#include "core/singleton/Singleton.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {

namespace {

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

int CharacterCount(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void ModalDialog::Confirm(const std::string& question, const std::string& acceptText,
                          const std::string& cancelText, std::function<void()> accepted,
                          std::function<void()> cancelled) {
    onAcceptQuestion = std::move(accepted);
    onAcceptText = nullptr;
    onCancel = std::move(cancelled);
    Open(Kind::Question, question, acceptText, cancelText);
}

void ModalDialog::AskText(const std::string& title, const std::string& initialText, int characters,
                          const std::string& acceptText,
                          std::function<void(const std::string&)> accepted,
                          std::function<void()> cancelled) {
    onAcceptQuestion = nullptr;
    onAcceptText = std::move(accepted);
    onCancel = std::move(cancelled);
    maxCharacters = std::max(characters, 1);
    if (InputField* field = inputField.Get()) {
        field->characterLimit = maxCharacters;
        field->SetTextWithoutNotify(initialText);
    }
    Open(Kind::Text, title, acceptText, "Cancel");
}

void ModalDialog::Open(Kind dialogKind, const std::string& title, const std::string& acceptText,
                       const std::string& cancelText) {
    kind = dialogKind;
    open = true;
    // Typing meant for the dialog must not reach a field of the scene below.
    if (InputField* focused = InputField::GetFocused(GetEngine()))
        focused->DeactivateInputField();
    if (UiText* text = titleText.Get())
        text->text = title;
    if (UiText* text = acceptLabel.Get())
        text->text = acceptText;
    if (UiText* text = cancelLabel.Get())
        text->text = cancelText;
    if (SceneObject* dialog = dialogObject.Get())
        dialog->SetActive(true);
    if (InputField* field = inputField.Get()) {
        field->GetSceneObject().SetActive(kind == Kind::Text);
        if (kind == Kind::Text) {
            field->Select();
            field->ActivateInputField();
        }
    }
    RefreshAcceptButton();
}

void ModalDialog::Close() {
    open = false;
    closedFrame = GetEngine().Time().frameCount;
    if (InputField* field = inputField.Get())
        field->DeactivateInputField();
    if (SceneObject* dialog = dialogObject.Get())
        dialog->SetActive(false);
}

std::string ModalDialog::AcceptableText() const {
    const InputField* field = inputField.Get();
    if (!field)
        return {};
    std::string text = Trimmed(field->GetText());
    const int count = CharacterCount(text);
    return count >= 1 && count <= maxCharacters ? text : std::string();
}

void ModalDialog::RefreshAcceptButton() {
    Button* button = acceptButton.Get();
    if (!button)
        return;
    button->interactable = kind == Kind::Question || !AcceptableText().empty();
    if (Image* fill = button->GetSceneObject().GetComponent<Image>())
        ui::Paint(*fill, button->interactable ? ui::ACCENT : ui::PANEL_LIGHT);
}

void ModalDialog::Accept() {
    if (!open)
        return;
    if (kind == Kind::Question) {
        auto accepted = std::move(onAcceptQuestion);
        Close();
        if (accepted)
            accepted();
        return;
    }
    const std::string text = AcceptableText();
    if (text.empty())
        return;
    auto accepted = std::move(onAcceptText);
    Close();
    if (accepted)
        accepted(text);
}

void ModalDialog::Cancel() {
    if (!open)
        return;
    auto cancelled = std::move(onCancel);
    Close();
    if (cancelled)
        cancelled();
}

bool ModalDialog::TakesKeys() const {
    return open || closedFrame == GetEngine().Time().frameCount;
}

void ModalDialog::Update() {
    if (!open)
        return;
    RefreshAcceptButton();
    // Enter ends a field's edit; the dialog's field keeps the keyboard while it is open.
    if (InputField* field = inputField.Get(); field && kind == Kind::Text && !field->IsFocused()) {
        field->Select();
        field->ActivateInputField();
    }
    const InputState* input = InputState::Find(GetEngine());
    if (!input)
        return;
    if (input->WasKeyPressedThisFrame(InputKey::Escape))
        Cancel();
    else if (input->WasKeyPressedThisFrame(InputKey::Enter))
        Accept();
}

ModalDialog& ModalDialog::Build(Scene& scene, Transform* parent) {
    RectTransform& root = CreateScaledCanvas(scene, "DialogCanvas", SORTING_ORDER, parent);
    ModalDialog& dialog = root.GetSceneObject().AddComponent<ModalDialog>();

    RectTransform& shown = ui::Box(scene, "Dialog", root, {0, 0}, {1, 1});
    // The backdrop takes every tap meant for the scene below.
    ui::Fill(shown, ui::OVERLAY).raycastTarget = true;
    RectTransform& panel = ui::FixedBox(scene, "Panel", shown, {0.5f, 0.5f}, {0, 0}, {900, 560});
    ui::Fill(panel, ui::PANEL);
    RectTransform& title = ui::Box(scene, "Title", panel, {0, 0.55f}, {1, 1}, {48, 0}, {-48, -40});
    UiText& titleText = ui::Text(title, "", 52, ui::TEXT, 700);
    titleText.style.wrap = true;
    InputField& field =
        ui::Field(scene, "Field", panel, {0.5f, 0.5f}, {0, -20}, {800, 110}, "Type here");
    field.AddValueChangedListener([&dialog](const std::string&) { dialog.RefreshAcceptButton(); });

    Button& cancel =
        ui::TextButton(scene, "CancelButton", panel, {0.5f, 0}, {-210, 100}, {380, 120}, "Cancel",
                       ui::PANEL_LIGHT, ui::TEXT, [&dialog] { dialog.Cancel(); });
    Button& accept =
        ui::TextButton(scene, "AcceptButton", panel, {0.5f, 0}, {210, 100}, {380, 120}, "OK",
                       ui::ACCENT, ui::ON_ACCENT, [&dialog] { dialog.Accept(); });

    dialog.dialogObject = shown.GetSceneObject();
    dialog.titleText = titleText;
    dialog.inputField = field;
    dialog.acceptButton = accept;
    dialog.acceptLabel = ui::LabelOf(accept);
    dialog.cancelLabel = ui::LabelOf(cancel);
    shown.GetSceneObject().SetActive(false);
    return dialog;
}

ModalDialog* FindModalDialog() {
    return Singleton::GetFirst<ModalDialog>();
}

}  // namespace tollavex
