#pragma once

#include <cstdint>
#include <optional>

#include "core/records/CustomizedCard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class Image;
class Sprite;
class UiText;

// One cell of the card chooser: a card's big picture, its name and what it plays, and the
// button that picks it. Cells are recycled, so a picture that arrives for a card the cell no
// longer shows is dropped.
class AddEditTeamCardItem : public Component {
  public:
    WeakRef<Image> cardImage;
    WeakRef<Button> button;
    WeakRef<UiText> nameText;
    // "ST · 84 · wales".
    WeakRef<UiText> detailText;

    const std::optional<CustomizedCard>& GetCustomizedCard() const { return customizedCard; }

    // Shows `card`; its picture from the collection, else from the draft team's folder
    // (-1: the collection only), read in the background.
    void Bind(const CustomizedCard& card, int64_t draftTeamId);
    bool IsLoadingPicture() const { return loading; }

  private:
    static Task<> ShowWhenLoaded(WeakRef<AddEditTeamCardItem> self, uint64_t request,
                                 Task<std::shared_ptr<Sprite>> loading);

    std::optional<CustomizedCard> customizedCard;
    uint64_t pictureRequest = 0;
    bool loading = false;
};

}  // namespace tollavex
