/*
 * Fills a picker cell with a player's texts and then waits for a face picture that arrives later.
 * Bind starts the wait and the request; after that, either the answer reaches OnPictureReady
 * through ShowPicture, or Update runs out of time and shows the placeholder. The sign of waitingS
 * is the state they share: from 0 up the cell is waiting, below 0 it is settled. Cells are reused,
 * so an answer is matched against the player now bound.
 */
#include "cards/players/RealPlayerItem.h"

#include <utility>

#include "cards/cache/VornPlayerUtils.h"
#include "cards/pictures/PlaceholderPortrait.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "core/utils/EnumUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

constexpr const char* SEPARATOR = " · ";

}  // namespace

// Each part brings its own separator only when something stands before it, so a missing rating or
// club leaves no stray dot. Only the first of several positions is kept: "RW, ST" gives "RW".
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
    // Clears the previous player's face at once, so a reused cell does not show it beside the new
    // name.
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
    // Set before the request, so that an answer given during the call itself could still end the
    // wait.
    waitingS = 0;

    const std::string playerId(player.id);
    VornPlayerUtils::GetPlayerPictureCachedPath(
        playerId,
        [self = WeakRef<RealPlayerItem>(*this), playerId](const std::optional<std::string>& path) {
            [[maybe_unused]] auto showing = ShowPicture(self, playerId, path);
        },
        24);
}

void RealPlayerItem::Update() {
    // A settled cell does no timing.
    if (waitingS < 0)
        return;
    waitingS += static_cast<float>(GetEngine().Time().deltaTime);
    if (waitingS >= PICTURE_WAIT_SECONDS)
        ShowPlaceholder();  // a picture arriving later still replaces it
}

void RealPlayerItem::ShowPlaceholder() {
    // Ends the wait; otherwise Update would draw a new placeholder on every later frame.
    waitingS = -1;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    if (Image* picture = image.Get(); picture && vornPlayer) {
        picture->sprite = PlaceholderPortrait::ForPlayer(*vornPlayer);
        picture->color = Color::White();
    }
}

// The arguments are taken by value because the coroutine outlives the callback that starts it;
// references could dangle after the co_await.
Task<> RealPlayerItem::ShowPicture(WeakRef<RealPlayerItem> self, std::string playerId,
                                   std::optional<std::string> path) {
    std::shared_ptr<Sprite> picture;
    if (path) {
        Task<std::shared_ptr<Sprite>> load = VornPlayerUtils::LoadPicture(*path, std::nullopt);
        picture = co_await load;
    }
    // Looked up only after the wait, since the cell may have been destroyed in the meantime.
    if (RealPlayerItem* item = self.Get())
        item->OnPictureReady(playerId, std::move(picture));
}

void RealPlayerItem::OnPictureReady(const std::string& playerId, std::shared_ptr<Sprite> picture) {
    // The cell was reused for another player while this picture was on its way.
    if (!vornPlayer || vornPlayer->id != playerId)
        return;
    // No server had one, or it could not be read (logged by the loader).
    if (!picture) {
        ShowPlaceholder();
        return;
    }
    // Stops the clock, so the time limit cannot put a placeholder over the picture that has just
    // arrived.
    waitingS = -1;
    if (UiText* loading = loadingText.Get())
        loading->GetSceneObject().SetActive(false);
    if (Image* shown = image.Get()) {
        shown->sprite = std::move(picture);
        shown->color = Color::White();
    }
}

}  // namespace tollavex
