#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace tollavex {

// What the photo pipeline needs of the card it dresses.
class PlayerPhotoView {
  public:
    virtual ~PlayerPhotoView() = default;

    // Puts `photo` on every player renderer of the card, then realigns the player images and
    // the add-image button.
    virtual void ShowPlayerPhoto(std::shared_ptr<Sprite> photo) = 0;
    // Drops the pictures every player renderer of the card shows.
    virtual void ClearPlayerPhoto() = 0;
};

}  // namespace tollavex
