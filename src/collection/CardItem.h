#pragma once

#include "core/records/CustomizedCard.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class CanvasGroup;
class Image;
class UiText;

// One card slot of a cards-list row: the card's big picture and the player's name.
class CardItem : public Component {
  public:
    WeakRef<UiText> nameText;
    WeakRef<Button> button;
    WeakRef<Image> cardImage;
    WeakRef<CanvasGroup> canvasGroup;

    // None makes the slot invisible. The picture is read from disk at every bind.
    void Bind(const CustomizedCard* card);
};

}  // namespace tollavex
