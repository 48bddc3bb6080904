#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/records/CustomizedCard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Aligner;
class BaseButton;
class Moveable;
class SceneObject;
class Slot;
class Sprite;
class SpriteRenderer;
enum class CardPictureSize;

// One of the eleven card holders of a team board (the team editor's, the draft game's). It
// shows the picture the card editor wrote for its card, big or small, glides between the
// slots the tactics manager gives it, and takes taps through its button, whose callback the
// scene installs. It never draws a card itself.
class TacticCard : public Component {
  public:
    WeakRef<SpriteRenderer> bigCardRenderer;
    WeakRef<SpriteRenderer> smallCardRenderer;
    // Marks a place the fan can fill: shown while the holder has no picture to show.
    WeakRef<SceneObject> plusObject;
    WeakRef<Moveable> moveable;
    WeakRef<BaseButton> button;
    // Fits the shown picture into the holder's frame.
    WeakRef<Aligner> imageContentAligner;

    // The slot the holder stands on; set by the tactics manager.
    const WeakRef<Slot>& GetSlot() const { return slot; }
    void SetSlot(WeakRef<Slot> value) { slot = std::move(value); }

    // The card shown; none for an empty holder.
    const std::optional<CustomizedCard>& GetCustomizedCard() const { return customizedCard; }

    // Shows `card`: its pictures from the collection, else from the draft team's folder
    // (`draftTeamId`, -1 for the collection only), read in the background. The size on show is
    // read at once and replaces what was shown when it arrives; the other one is read when it is
    // first shown (a board of eleven opens in half the time) and shows nothing of the card
    // before. A picture that exists in neither place leaves that size blank and the plus
    // marker up. None only clears the card: whatever was shown stays.
    void Bind(const std::optional<CustomizedCard>& card, int64_t draftTeamId);
    // True while a picture of the last bind is on its way.
    bool IsLoadingPictures() const { return pendingPictures > 0; }

    // The two halves of a size switch: Part1 shows the size's renderer, Part2 fits it once
    // the renderer has had frames to report its size.
    void SetBigPart1();
    void SetBigPart2();
    void SetSmallPart1();
    void SetSmallPart2();
    // A whole size switch of this holder: Part1, three frames, fit, three frames.
    Routine SetBigRoutine();
    Routine SetSmallRoutine();
    bool ShowsBig() const;

  private:
    enum class LoadState { NONE, LOADING, LOADED };

    static Task<> ShowWhenLoaded(WeakRef<TacticCard> self, uint64_t request, CardPictureSize size,
                                 Task<std::shared_ptr<Sprite>> loading);
    void LoadShownSize();
    const WeakRef<SpriteRenderer>& RendererOf(CardPictureSize size) const;
    LoadState& PictureState(CardPictureSize size);
    void ShowSize(bool big);
    void Align();
    void RefreshPlus();

    WeakRef<Slot> slot;
    std::optional<CustomizedCard> customizedCard;
    // Of the last bind.
    uint64_t pictureRequest = 0;
    int64_t pictureDraftTeamId = -1;
    LoadState bigState = LoadState::NONE;
    LoadState smallState = LoadState::NONE;
    int pendingPictures = 0;
};

}  // namespace tollavex
