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

// One cell of the real-player picker: the player's name and face picture, which arrives from
// the picture cache; an answer for a player the cell no longer shows is dropped.
class RealPlayerItem : public Component {
  public:
    WeakRef<UiText> loadingText;
    WeakRef<Image> image;
    WeakRef<UiText> nameText;
    WeakRef<Button> button;
    std::optional<VornPlayer> vornPlayer;

    void Bind(const VornPlayer& player);

  private:
    // The picture arrives decoded in the background; none when no server had one.
    static Task<> ShowPicture(WeakRef<RealPlayerItem> self, std::string playerId,
                              std::optional<std::string> path);
    void OnPictureReady(const std::string& playerId, std::shared_ptr<Sprite> picture);
};

}  // namespace tollavex
