#pragma once

#include <optional>

#include "core/records/VornPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class Image;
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
    void OnPictureReady(const std::string& playerId, const std::optional<std::string>& path);
};

}  // namespace tollavex
