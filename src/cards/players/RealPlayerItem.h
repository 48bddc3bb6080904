#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/records/VornPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class Image;
class Sprite;
class UiText;

// One cell of the real-player picker: the player's name, the rating, position, club and
// edition that tell one row of a player from another, and the face picture, which arrives from
// the picture cache. An answer for a player the cell no longer shows is dropped; without a
// picture (no server has one, or none answered within the download's time limit) the cell shows
// the player's drawn placeholder portrait, never "Loading…" for ever.
class RealPlayerItem : public Component {
  public:
    // The download's own time limit: a cell still waiting then shows the placeholder.
    static constexpr float PICTURE_WAIT_SECONDS = 10.0f;

    WeakRef<UiText> loadingText;
    WeakRef<Image> image;
    WeakRef<UiText> nameText;
    WeakRef<UiText> detailsText;
    WeakRef<Button> button;
    std::optional<VornPlayer> vornPlayer;

    void Bind(const VornPlayer& player);
    bool IsWaitingForPicture() const { return waitingS >= 0; }

    // "91 RW · Caelthorpe Borough · VORN 22": the club is left out when the tables lack it.
    static std::string Details(const VornPlayer& player, const std::optional<std::string>& club);

  protected:
    void Update() override;

  private:
    // The picture arrives decoded in the background; none when no server had one.
    static Task<> ShowPicture(WeakRef<RealPlayerItem> self, std::string playerId,
                              std::optional<std::string> path);
    // None when no server had a picture or it cannot be read.
    void OnPictureReady(const std::string& playerId, std::shared_ptr<Sprite> picture);
    void ShowPlaceholder();

    // Seconds since the picture was asked for; below 0 when it is not awaited.
    float waitingS = -1;
};

}  // namespace tollavex
