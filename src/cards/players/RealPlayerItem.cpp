#include "cards/players/RealPlayerItem.h"

#include <utility>

#include "cards/cache/VornPlayerUtils.h"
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
            [[maybe_unused]] auto showing = ShowPicture(self, playerId, path);
        },
        24);
}

Task<> RealPlayerItem::ShowPicture(WeakRef<RealPlayerItem> self, std::string playerId,
                                   std::optional<std::string> path) {
    std::shared_ptr<Sprite> picture;
    if (path) {
        Task<std::shared_ptr<Sprite>> load = VornPlayerUtils::LoadPicture(*path, std::nullopt);
        picture = co_await load;
    }
    if (RealPlayerItem* item = self.Get())
        item->OnPictureReady(playerId, std::move(picture));
}

void RealPlayerItem::OnPictureReady(const std::string& playerId, std::shared_ptr<Sprite> picture) {
    // The cell was reused for another player while this picture was on its way.
    if (!vornPlayer || vornPlayer->id != playerId)
        return;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    if (Image* shown = image.Get()) {
        shown->sprite = std::move(picture);
        shown->color = Color::White();
    }
}

}  // namespace tollavex
