// What the card editor writes: saving a card (photo and pictures first, the record last),
// deleting it and sharing its picture.
#include "cards/editor/AddEditCardSceneManager.h"

#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CardPictureWriter.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/Singleton.h"
#include "input/widgets/Toast.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/AppPaths.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiText.h"
#include "services/review/ReviewManager.h"
#include "services/social/AchievementEvents.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"

namespace tollavex {

void AddEditCardSceneManager::OnSaveButtonClicked() {
    if (isSaving)
        return;
    isSaving = true;
    if (auto* camera = cardCamera.Get())
        camera->SetEnabled(false);
    // A draft's card renders off screen while the fan plays on: the overlay would cover the
    // draft and take its taps.
    if (auto* loading = Singleton::GetFirst<Loading>(); loading && !IsDraftGame())
        loading->Show();
    StartRoutine(SaveRoutine());
}

Routine AddEditCardSceneManager::SaveRoutine() {
    // A cut-out under way finishes first: the stored photo and the pictures are of one photo.
    if (photo->IsRemovingBackground()) {
        Until removed{[this] { return !photo->IsRemovingBackground(); }};
        co_await removed;
    }
    if (!customizedCard) {
        customizedCard = CustomizedCard{};
        customizedCard->id = IdGenerator::GenerateUniqueId();
    }
    CustomizedCardUtils::SaveToCustomizedCard(
        &*customizedCard, cardCustomizer.Get(), currentKELCard ? &*currentKELCard : nullptr,
        currentKELChemestryStyle ? &*currentKELChemestryStyle : nullptr);
    const int64_t id = customizedCard->id;

    // The pictures first and the record last: the record is what makes the card, so a save cut
    // short never leaves a card without its pictures.
    bool picturesWritten = true;
    if (!IsDraftGame()) {
        Task<bool> photoWritten = WriteShownPhoto(id);
        picturesWritten = co_await photoWritten;
    }

    // The writer switches the layouts itself; a switch the fan started must not run beside it.
    const int chosenSizeIndex = sizeIndex;
    if (sizeRoutine)
        StopRoutine(sizeRoutine);
    sizeRoutine = 0;
    if (pictureWriter) {
        Task<CardPictures> written = pictureWriter->WriteLayouts(
            cardCustomizer, {CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, draftTeamId),
                             CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, draftTeamId),
                             IsDraftGame() ? draftWriteGate : nullptr});
        const CardPictures pictures = co_await written;
        picturesWritten = picturesWritten && pictures.big && pictures.small;
    } else {
        Log::Error("No card frame to photograph card " + std::to_string(id));
        picturesWritten = false;
    }
    sizeIndex = 1;
    if (auto* text = sizeText.Get())
        text->text = SIZE_OPTIONS[static_cast<size_t>(sizeIndex)];
    if (IsDraftGame()) {
        UnloadScene();
        co_return;
    }

    bool saved = false;
    if (picturesWritten && CustomizedCardUtils::PutCustomizedCard(*customizedCard)) {
        Task<bool> write = Data()->SaveAndConfirm();
        saved = co_await write;
    }
    if (!saved) {
        // The card is kept as the fan left it, in the size they had chosen.
        sizeIndex = chosenSizeIndex;
        StartSizeSwitch();
        OnSaveFailed();
        co_return;
    }
    AchievementEvents::CardSaved();
    ReviewManager::ShowReview();
    ReturnToMainScene();
}

Task<bool> AddEditCardSceneManager::WriteShownPhoto(int64_t id) {
    // The stored photo is what the card shows: an imported photo (kept untrimmed), or the
    // picture a real player brought, never an earlier photo the card no longer shows.
    KELCardCustomizer* customizer = cardCustomizer.Get();
    std::shared_ptr<Texture> shown = customizer ? customizer->GetPlayerImageTexture() : nullptr;
    if (shown != photo->GetPlayerImageTexture())
        photo->SetPlayerImageTexture(shown ? TextureUtils::DuplicateTexture(*shown) : nullptr);
    const std::string path = CustomizedCardUtils::GetPlayerImagePNGPath(id);
    const std::shared_ptr<Texture> playerImageTexture = photo->GetPlayerImageTexture();
    const PhotoFraming framing = playerImageTexture ? ShownFraming() : PhotoFraming{};
    bool written = true;
    if (playerImageTexture) {
        Task<bool> write = CardPictureWriter::WritePNG(playerImageTexture, path);
        written = co_await write;
    } else {
        Task<> removed = FileUtils::DeleteAllFiles({path});
        co_await removed;
    }
    Task<> framed =
        PhotoFramingFile::Write(CustomizedCardUtils::GetPlayerImageFramingPath(id), framing);
    co_await framed;
    co_return written;
}

void AddEditCardSceneManager::OnSaveFailed() {
    // The fan's card stays as it is on screen, ready for another tap on Save.
    ShowToast(SAVE_FAILED_MESSAGE);
    isSaving = false;
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    if (auto* camera = cardCamera.Get())
        camera->SetEnabled(true);
}

void AddEditCardSceneManager::OnDeleteButtonClicked() {
    if (isSaving)
        return;
    if (!customizedCard) {
        ReturnToMainScene();
        return;
    }
    ConfirmWithDialog(DELETE_QUESTION, "Delete", [self = WeakRef<AddEditCardSceneManager>(*this)] {
        AddEditCardSceneManager* editor = self.Get();
        if (!editor || !editor->customizedCard)
            return;
        // Writes the record, then deletes the card's pictures once it is on disk.
        CustomizedCardUtils::DeleteCustomizedCard(editor->customizedCard->id);
        editor->ReturnToMainScene();
    });
}

void AddEditCardSceneManager::OnShareButtonClicked() {
    StartRoutine(ShareRoutine());
}

Routine AddEditCardSceneManager::ShareRoutine() {
    if (!pictureWriter)
        co_return;
    const std::string path = AppPaths::PersistentDataPath() + "/" + "tempShared.png";
    Task<bool> written = pictureWriter->WriteShownLayout(path);
    const bool shareable = co_await written;
    if (shareable && ShareSheet::Share("Tollavex", "Daduzave Zured", path))
        ShowToast(SHARED_MESSAGE);
}

}  // namespace tollavex
