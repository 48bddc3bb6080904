#include "cards/photo/PlayerPhotoPipeline.h"

#include "cards/renderer/CustomizedCardUtils.h"

#include <exception>
#include <stdexcept>

#include "cards/photo/BackgroundRemoval.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/pictures/TextureUtils.h"
#include "input/widgets/Toast.h"
#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/SynchronizationContext.h"
#include "platform/media/MediaPicture.h"
#include "services/social/AchievementEvents.h"

namespace tollavex {

namespace {

constexpr const char* IMAGE_MIME_TYPE = "image/*";

template <typename Plugin>
void HandlePermission(Plugin& plugin, MediaPermission permission) {
    if (permission == MediaPermission::Denied)
        plugin.OpenSettings();
    else if (permission == MediaPermission::ShouldAsk)
        plugin.RequestPermission();
}

}  // namespace

PlayerPhotoPipeline::PlayerPhotoPipeline(PlayerPhotoView* view)
    : PlayerPhotoPipeline(view, Options{}) {}

PlayerPhotoPipeline::PlayerPhotoPipeline(PlayerPhotoView* newView, Options newOptions)
    : view(newView), options(std::move(newOptions)) {
    if (!options.draftMode) {
        // Cheap: the network itself is read at the first photo.
        segmentation = std::make_shared<PersonSegmentation>(options.modelPath);
        compositorMaterial = std::make_unique<PhotoCompositorMaterial>();
    }
}

PlayerPhotoPipeline::~PlayerPhotoPipeline() {
    ReleaseCompositeRenderTexture();
    DisposeSegmentation();
    // The card's renderers go with the editor's scene; only the photo is left to drop.
    view = nullptr;
    DestroyPlayerTexture();
}

MediaPermission PlayerPhotoPipeline::OnAddCameraImageClicked(CameraCapture& camera) {
    std::weak_ptr<Liveness> weak = alive;
    const MediaPermission permission = camera.TakePicture(
        MAX_PLAYER_TEXTURE_SIZE,
        [weak, this](std::optional<std::string> path) {
            if (weak.lock())
                OnPicture(path);
        },
        /*preferFrontCamera=*/true);
    HandlePermission(camera, permission);
    return permission;
}

MediaPermission PlayerPhotoPipeline::OnAddGalleryImageClicked(GalleryPicker& gallery) {
    std::weak_ptr<Liveness> weak = alive;
    const MediaPermission permission =
        gallery.PickImage("", IMAGE_MIME_TYPE, [weak, this](std::optional<std::string> path) {
            if (weak.lock())
                OnPicture(path);
        });
    HandlePermission(gallery, permission);
    return permission;
}

void PlayerPhotoPipeline::OnPicture(const std::optional<std::string>& path) {
    if (!path)
        return;
    auto loaded = MediaPicture::LoadPicture(*path, MAX_PLAYER_TEXTURE_SIZE);
    if (!loaded) {
        // The card keeps the photo it has: a broken file must not cost the user the old one.
        Log::Error("Couldn't load player texture from " + *path);
        ShowToast(UNREADABLE_MESSAGE);
        return;
    }
    auto photo = TextureUtils::DuplicateTexture(*loaded);
    loaded.reset();

    const uint64_t import = ++lastImport;
    if (options.segmentInBackground && segmentation && compositorMaterial &&
        SynchronizationContext::Current()) {
        pendingImport = import;
        RemoveBackgroundInBackground(std::move(photo));
        return;
    }
    pendingImport = 0;
    DestroyPlayerTexture();
    playerImageTexture = std::move(photo);
    ShowOnCard(GetSpriteWithoutBackground());
}

std::shared_ptr<Sprite> PlayerPhotoPipeline::GetSpriteWithoutBackground() {
    if (!playerImageTexture)
        return nullptr;
    try {
        if (!segmentation || !compositorMaterial)
            throw std::runtime_error("this editor has no person segmentation");
        playerImageTexture = KeepPersonOrPhoto(
            BackgroundRemoval::RemoveBackground(*playerImageTexture, *segmentation,
                                                *compositorMaterial, compositorRenderTexture),
            playerImageTexture);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Could not remove background. ") + e.what());
    }
    return SpriteUtils::TrimmedSprite(playerImageTexture, CustomizedCardUtils::TRIM_MIN_ALPHA);
}

void PlayerPhotoPipeline::RemoveBackgroundInBackground(std::shared_ptr<Texture> photo) {
    std::weak_ptr<Liveness> weak = alive;
    auto context = SynchronizationContext::Current();
    const uint64_t import = lastImport;
    // The photo is this job's own copy and the runner is shared, so neither changes under it.
    BackgroundPool::Instance().Run([runner = segmentation, photo, context, weak, this, import] {
        std::shared_ptr<Texture> mask;
        std::string failure;
        try {
            mask = runner->Process(*photo);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        context->Post([weak, this, import, photo, mask, failure] {
            if (weak.lock())
                FinishImport(import, photo, mask, failure);
        });
    });
}

void PlayerPhotoPipeline::FinishImport(uint64_t import, std::shared_ptr<Texture> photo,
                                       std::shared_ptr<Texture> mask, const std::string& failure) {
    if (import != lastImport)
        return;  // a later photo replaces this one
    pendingImport = 0;
    DestroyPlayerTexture();
    playerImageTexture = std::move(photo);
    std::string why = failure;
    if (why.empty()) {
        try {
            if (!compositorMaterial)
                throw std::runtime_error("this editor has no compositor");
            playerImageTexture = KeepPersonOrPhoto(
                BackgroundRemoval::Composite(*playerImageTexture, std::move(mask),
                                             *compositorMaterial, compositorRenderTexture),
                playerImageTexture);
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    if (!why.empty())
        Log::Warning("Could not remove background. " + why);
    ShowOnCard(SpriteUtils::TrimmedSprite(playerImageTexture, CustomizedCardUtils::TRIM_MIN_ALPHA));
}

void PlayerPhotoPipeline::CancelImport() {
    ++lastImport;
    pendingImport = 0;
}

std::shared_ptr<Texture> PlayerPhotoPipeline::KeepPersonOrPhoto(std::shared_ptr<Texture> composite,
                                                                std::shared_ptr<Texture> photo) {
    if (BackgroundRemoval::VisibleShare(*composite, CustomizedCardUtils::TRIM_MIN_ALPHA) >=
        MIN_PERSON_SHARE) {
        AchievementEvents::PhotoCutOut();
        return composite;
    }
    ShowToast(NO_PERSON_MESSAGE);
    return photo;
}

void PlayerPhotoPipeline::ShowOnCard(const std::shared_ptr<Sprite>& sprite) {
    if (view && sprite)
        view->ShowPlayerPhoto(sprite);
}

void PlayerPhotoPipeline::DestroyPlayerTexture() {
    try {
        playerImageTexture.reset();
        if (view)
            view->ClearPlayerPhoto();
    } catch (const std::exception&) {
        Log::Error("Couldn't destroy player old texture");
    }
}

void PlayerPhotoPipeline::ReleaseCompositeRenderTexture() {
    if (compositorRenderTexture) {
        compositorRenderTexture->Release();
        compositorRenderTexture.reset();
    }
}

void PlayerPhotoPipeline::DisposeSegmentation() {
    if (!segmentation)
        return;
    try {
        // A background run still holding the runner frees it when it ends; waiting for it
        // here would stall the main thread.
        if (segmentation.use_count() == 1)
            segmentation->Dispose();
    } catch (...) {
    }
    segmentation.reset();
}

}  // namespace tollavex
