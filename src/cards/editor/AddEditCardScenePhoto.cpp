// The card editor's photo: the picture choices (camera, gallery, a dropped file), the photo on
// the card and the fan's framing of it.
#include "cards/editor/AddEditCardSceneManager.h"

#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "input/widgets/GalleryPanel.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/GalleryPicker.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {

// Swaps the menu for the picture panel and stops the card taking touches. An empty photo window
// brings the fan here at once, a tap on a photo only after the double-tap wait in
// UpdatePhotoGestures.
void AddEditCardSceneManager::OnAddPlayerPictureClicked() {
    if (KELCardCustomizer* customizer = cardCustomizer.Get())
        customizer->ManageAddImageButton();
    SceneObjectUtils::SetActive(addImagePanelObject, true);
    SceneObjectUtils::SetActive(cancelAddImageObject, true);
    SceneObjectUtils::SetActive(menuObject, false);
    SetCardTouchInput(false);
}

// The program's camera and gallery when it set them up, otherwise ones of this editor.
void AddEditCardSceneManager::OnAddCameraImageClicked() {
    CameraCapture* source = GetEngine().GetService<CameraCapture>();
    if (!source) {
        // Made on the first click that finds no service and kept in the editor, so later clicks
        // reuse it.
        if (!camera)
            camera = std::make_unique<CameraCapture>();
        source = camera.get();
    }
    if (!source->FindDevice()) {
        // The panel stays: the gallery or a real player are still there to choose.
        ShowToast(NO_CAMERA_MESSAGE);
        return;
    }
    photo->OnAddCameraImageClicked(*source);
    OnCancelAddImageClicked();
}

// The engine's service wins, as with the camera. The reference points either to that service or to
// the editor's own member, so callers ask again later instead of storing it.
GalleryPicker& AddEditCardSceneManager::Gallery() {
    if (GalleryPicker* source = GetEngine().GetService<GalleryPicker>())
        return *source;
    if (!gallery)
        gallery = std::make_unique<GalleryPicker>();
    return *gallery;
}

void AddEditCardSceneManager::OnAddGalleryImageClicked() {
    GalleryPicker& source = Gallery();
    GalleryPanel* grid = galleryPanel.Get();
    // With a configured path, or with no grid to show, the pipeline takes the source directly and
    // the grid is never opened.
    if (source.HasConfiguredPath() || !grid) {
        photo->OnAddGalleryImageClicked(source);
        OnCancelAddImageClicked();
        return;
    }
    // Both callbacks run later, when the editor may be gone, so they hold it weakly and do nothing
    // once it is.
    WeakRef<AddEditCardSceneManager> self(*this);
    // Stays empty when the source has no chooser, and is handed to the grid that way.
    std::function<void()> otherFiles;
    if (source.HasChooser())
        otherFiles = [self] {
            if (AddEditCardSceneManager* editor = self.Get()) {
                editor->photo->OnAddGalleryImageClicked(editor->Gallery());
                editor->OnCancelAddImageClicked();
            }
        };
    SceneObjectUtils::SetActive(addImagePanelObject, false);
    grid->Open(
        [self](const std::string& path) {
            if (AddEditCardSceneManager* editor = self.Get())
                editor->OnPictureChosen(path);
        },
        std::move(otherFiles));
}

void AddEditCardSceneManager::OnPictureChosen(const std::string& path) {
    // SaveRoutine reads the photo over several frames. A picture accepted meanwhile could leave
    // the stored photo and the card pictures showing different photos.
    if (isSaving)
        return;
    photo->OnPicture(path);
    OnCancelAddImageClicked();
}

void AddEditCardSceneManager::OnPhotoWindowTapped() {
    // Comes before the tap logic, or letting go of a dragged photo would count as a tap on it.
    if (const InputState* input = InputState::Find(GetEngine());
        input && photoGesture.PressWasDrag(input->GetPointerPosition()))
        return;
    KELCardCustomizer* customizer = cardCustomizer.Get();
    // Without a photo there is no framing for a double tap to reset, so the panel opens without
    // the wait.
    if (!customizer || !customizer->GetPlayerImageTexture()) {
        OnAddPlayerPictureClicked();
        return;
    }
    // The first tap is only noted. With taps at 10.0 and 10.2 seconds, the second falls within 0.3
    // and puts the framing back to the default.
    if (photoGesture.OnTapped(GetEngine().Time().time) == PhotoFramingGesture::Tap::Double)
        customizer->SetPhotoFraming({});
}

void AddEditCardSceneManager::ShowPlayerPhoto(std::shared_ptr<Sprite> picture) {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        return;
    ++photoChanges;
    // Copied before the move below, which leaves `picture` empty. No picture gives an empty name.
    const std::string name = picture ? picture->name : std::string();
    CustomizedCardUtils::SetPlayerImage(*customizer, std::move(picture), name);
    // A new photo comes as it is.
    customizer->SetPhotoFraming({});
    customizer->ManageAddImageButton();
}

void AddEditCardSceneManager::ClearPlayerPhoto() {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        return;
    // Clears the listed renderers one by one, skipping those already gone. The framing and
    // `photoChanges` stay as they are.
    for (const auto& renderer : customizer->playerImageRenderers)
        if (SpriteRenderer* r = renderer.Get())
            r->sprite.reset();
}

// Falls back to the default framing without a customizer. WriteShownPhoto stores this value beside
// the photo.
PhotoFraming AddEditCardSceneManager::ShownFraming() const {
    const KELCardCustomizer* customizer = cardCustomizer.Get();
    return customizer ? customizer->GetPhotoFraming() : PhotoFraming{};
}

void AddEditCardSceneManager::UpdatePhotoGestures() {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    const ModalDialog* dialog = FindModalDialog();
    const bool cardFree = initialized && !isSaving && customizer && !IsAnyPanelOpen() &&
                          !(dialog && dialog->IsOpen());
    if (!cardFree) {
        // A tap still waiting would otherwise open the picture panel later, over whatever covers
        // the card now.
        photoGesture.CancelPendingTap();
        // Passing false forgets the pressed window, so a pointer held down all along does not
        // resume its drag when the card is free again.
        if (customizer)
            photoGesture.Update(GetEngine(), *customizer, false);
        return;
    }
    photoGesture.Update(GetEngine(), *customizer, true);
    // The wait is cleared as it is reported, so one tap opens the panel once: a tap at 10.0
    // seconds does so on the first frame past 10.3.
    if (photoGesture.TakeDueSingleTap(GetEngine().Time().time))
        OnAddPlayerPictureClicked();
}

}  // namespace tollavex
