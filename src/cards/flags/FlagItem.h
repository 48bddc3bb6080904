#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class Image;
class Sprite;
class UiText;

// One cell of the flag picker: the flag and its country name.
class FlagItem : public Component {
  public:
    WeakRef<Image> image;
    WeakRef<UiText> nameText;
    WeakRef<Button> button;

    void Bind(const std::shared_ptr<Sprite>& flag);
};

}  // namespace tollavex
