#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cards/photo/PlayerPhotoView.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/GalleryPicker.h"
#include "platform/media/MediaPermission.h"
#include "platform/media/PersonSegmentation.h"
#include "platform/render/PhotoCompositorMaterial.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {

// The card editor's player photo: taken with the camera or picked from the gallery, capped at
// 512 pixels, cut out of its background and trimmed before it goes on the card. The editor
// owns one per instance and hands it the card through PlayerPhotoView.
class PlayerPhotoPipeline {
  public:
    static constexpr int MAX_PLAYER_TEXTURE_SIZE = 512;

    struct Options {
        // Draft renders never import photos: no runner and no compositor then.
        bool draftMode = false;
        std::string modelPath = PersonSegmentation::DefaultModelPath();
        // Runs the network off the main thread when the caller has a main-thread context,
        // so the editor keeps drawing frames meanwhile; the card keeps its current photo
        // until the new one is ready.
        bool segmentInBackground = true;
    };

    explicit PlayerPhotoPipeline(PlayerPhotoView* view);
    PlayerPhotoPipeline(PlayerPhotoView* view, Options options);
    // Releases the composite target, disposes the runner and destroys the photo, in that order.
    ~PlayerPhotoPipeline();
    PlayerPhotoPipeline(const PlayerPhotoPipeline&) = delete;
    PlayerPhotoPipeline& operator=(const PlayerPhotoPipeline&) = delete;

    void SetView(PlayerPhotoView* newView) { view = newView; }

    // Ask the plug-in for a photo (512 pixels at most, JPEG, front camera / "image/*"); a
    // denied permission opens the settings page, an unasked one is requested. The editor
    // closes its picture panel at once; the photo arrives later through OnPicture.
    MediaPermission OnAddCameraImageClicked(CameraCapture& camera);
    MediaPermission OnAddGalleryImageClicked(GalleryPicker& gallery);

    // The picture callback of both sources. No path (cancelled) changes nothing; a file that
    // cannot be loaded is logged and leaves the current photo as it is.
    void OnPicture(const std::optional<std::string>& path);

    // The current photo cut out of its background: it becomes the composite, and the answer
    // is a sprite of its trimmed rectangle. When removal fails the photo keeps its background
    // (logged as a warning). None when there is no photo.
    std::shared_ptr<Sprite> GetSpriteWithoutBackground();

    // Drops the current photo and the pictures the card shows.
    void DestroyPlayerTexture();
    void ReleaseCompositeRenderTexture();
    void DisposeSegmentation();

    // The photo the editor saves as the card's player picture.
    const std::shared_ptr<Texture>& GetPlayerImageTexture() const { return playerImageTexture; }
    // On a design switch the editor keeps the picture the card shows.
    void SetPlayerImageTexture(std::shared_ptr<Texture> picture) {
        playerImageTexture = std::move(picture);
    }

    const std::shared_ptr<RenderTarget>& GetCompositorRenderTexture() const {
        return compositorRenderTexture;
    }
    const std::shared_ptr<PersonSegmentation>& GetSegmentation() const { return segmentation; }
    // True from a background import's start until its photo is on the card.
    bool IsRemovingBackground() const { return pendingImport != 0; }
    // A background import under way puts nothing on the card when it ends.
    void CancelImport();

    // Below this share of the picture the cut-out found no person: the photo is used whole.
    static constexpr float MIN_PERSON_SHARE = 0.02f;
    static constexpr const char* UNREADABLE_MESSAGE = "This file is not a picture we can read";
    static constexpr const char* NO_PERSON_MESSAGE = "No person found — the photo is used as it is";

  private:
    struct Liveness {};

    void RemoveBackgroundInBackground(std::shared_ptr<Texture> photo);
    void FinishImport(uint64_t import, std::shared_ptr<Texture> photo,
                      std::shared_ptr<Texture> mask, const std::string& failure);
    void ShowOnCard(const std::shared_ptr<Sprite>& sprite);
    // The composite, or `photo` itself (said on screen) when the cut-out kept almost nothing.
    std::shared_ptr<Texture> KeepPersonOrPhoto(std::shared_ptr<Texture> composite,
                                               std::shared_ptr<Texture> photo);

    PlayerPhotoView* view;
    Options options;
    std::shared_ptr<Texture> playerImageTexture;
    std::shared_ptr<PersonSegmentation> segmentation;
    std::unique_ptr<PhotoCompositorMaterial> compositorMaterial;
    std::shared_ptr<RenderTarget> compositorRenderTexture;
    std::shared_ptr<Liveness> alive = std::make_shared<Liveness>();
    uint64_t lastImport = 0;
    uint64_t pendingImport = 0;
};

}  // namespace tollavex
