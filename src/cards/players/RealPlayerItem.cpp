#include "cards/players/RealPlayerItem.h"

#include <exception>

#include "cards/cache/VornPlayerUtils.h"
#include "cards/pictures/PlaceholderPortrait.h"
#include "cards/pictures/SpriteUtils.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "core/utils/EnumUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

constexpr const char* SEPARATOR = " · ";

}  // namespace

std::string RealPlayerItem::Details(const VornPlayer& player,
                                    const std::optional<std::string>& club) {
    std::string details(player.overall);
    const std::string position(player.position.substr(0, player.position.find(',')));
    if (!position.empty())
        details += (details.empty() ? "" : " ") + position;
    if (club && !club->empty())
        details += (details.empty() ? "" : SEPARATOR) + *club;
    const std::string edition = EnumUtils::GetDescriptionFromEnumValue(player.vornVersion);
    if (!edition.empty())
        details += (details.empty() ? "" : SEPARATOR) + edition;
    return details;
}

void RealPlayerItem::Bind(const VornPlayer& player) {
    vornPlayer = player;
    if (Image* picture = image.Get()) {
        picture->sprite.reset();
        picture->color = Color{0, 0, 0, 0};
    }
    if (UiText* label = nameText.Get())
        label->text = player.name;
    if (UiText* label = detailsText.Get()) {
        const auto* data = Singleton::GetFirst<DataController>();
        label->text = Details(player, data ? data->GetClubName(player.teamId) : std::nullopt);
    }
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(true);
    waitingS = 0;

    const std::string playerId(player.id);
    VornPlayerUtils::GetPlayerPictureCachedPath(
        playerId,
        [self = WeakRef<RealPlayerItem>(*this), playerId](const std::optional<std::string>& path) {
            if (RealPlayerItem* item = self.Get())
                item->OnPictureReady(playerId, path);
        },
        24);
}

void RealPlayerItem::Update() {
    if (waitingS < 0)
        return;
    waitingS += static_cast<float>(GetEngine().Time().deltaTime);
    if (waitingS >= PICTURE_WAIT_SECONDS)
        ShowPlaceholder();  // a picture arriving later still replaces it
}

void RealPlayerItem::ShowPlaceholder() {
    waitingS = -1;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    if (Image* picture = image.Get(); picture && vornPlayer) {
        picture->sprite = PlaceholderPortrait::ForPlayer(*vornPlayer);
        picture->color = Color::White();
    }
}

void RealPlayerItem::OnPictureReady(const std::string& playerId,
                                    const std::optional<std::string>& path) {
    // The cell was reused for another player while this picture was on its way.
    if (!vornPlayer || vornPlayer->id != playerId)
        return;
    if (!path) {
        ShowPlaceholder();
        return;
    }
    waitingS = -1;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    Image* picture = image.Get();
    if (!picture)
        return;
    try {
        std::shared_ptr<Sprite> loaded = SpriteUtils::LoadSprite(*path);
        picture->sprite = loaded ? loaded : PlaceholderPortrait::ForPlayer(*vornPlayer);
        picture->color = Color::White();
    } catch (const std::exception& error) {
        Log::Error(std::string("Couldn't show the player picture: ") + error.what());
    }
}

}  // namespace tollavex
