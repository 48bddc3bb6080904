#include "cards/players/RealPlayerItem.h"

#include <exception>

#include "cards/cache/VornPlayerUtils.h"
#include "cards/pictures/SpriteUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void RealPlayerItem::Bind(const VornPlayer& player) {
    vornPlayer = player;
    if (Image* picture = image.Get()) {
        picture->sprite.reset();
        picture->color = Color{0, 0, 0, 0};
    }
    if (UiText* label = nameText.Get())
        label->text = player.name;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(true);

    const std::string playerId = player.id;
    VornPlayerUtils::GetPlayerPictureCachedPath(
        playerId,
        [self = WeakRef<RealPlayerItem>(*this), playerId](const std::optional<std::string>& path) {
            if (RealPlayerItem* item = self.Get())
                item->OnPictureReady(playerId, path);
        },
        24);
}

void RealPlayerItem::OnPictureReady(const std::string& playerId,
                                    const std::optional<std::string>& path) {
    // The cell was reused for another player while this picture was on its way.
    if (!vornPlayer || vornPlayer->id != playerId)
        return;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    Image* picture = image.Get();
    if (!picture)
        return;
    try {
        picture->sprite = path ? SpriteUtils::LoadSprite(*path) : nullptr;
        picture->color = Color::White();
    } catch (const std::exception& error) {
        Log::Error(std::string("Couldn't show the player picture: ") + error.what());
    }
}

}  // namespace tollavex
