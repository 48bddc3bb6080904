#include "teams/board/TacticCard.h"

#include "input/sceneutils/SceneObjectUtils.h"
#include "motion/aligner/Aligner.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "teams/board/CardPictureFiles.h"

namespace tollavex {

namespace {

// End-of-frame waits on each side of the fit: the renderer just shown reports its size only
// after it has been drawn.
constexpr int SETTLE_FRAMES = 3;

}  // namespace

void TacticCard::Bind(const std::optional<CustomizedCard>& card, int64_t draftTeamId) {
    customizedCard = card;
    if (!card)
        return;
    SceneObjectUtils::SetActive(plusObject, false);
    pictureRequest += 1;
    pictureDraftTeamId = draftTeamId;
    pendingPictures = 0;
    // The size not on show is read when it is first shown; until then it shows nothing, never
    // the card bound before.
    for (CardPictureSize size : {CardPictureSize::BIG, CardPictureSize::SMALL}) {
        PictureState(size) = LoadState::NONE;
        if (SpriteRenderer* renderer = RendererOf(size).Get();
            renderer && !renderer->GetSceneObject().ActiveSelf())
            renderer->sprite.reset();
    }
    LoadShownSize();
}

void TacticCard::LoadShownSize() {
    const CardPictureSize size = ShowsBig() ? CardPictureSize::BIG : CardPictureSize::SMALL;
    if (!customizedCard || PictureState(size) != LoadState::NONE)
        return;
    PictureState(size) = LoadState::LOADING;
    pendingPictures += 1;
    (void)ShowWhenLoaded(WeakRef<TacticCard>(*this), pictureRequest, size,
                         CardPictureFiles::Load(customizedCard->id, pictureDraftTeamId, size));
}

Task<> TacticCard::ShowWhenLoaded(WeakRef<TacticCard> self, uint64_t request, CardPictureSize size,
                                  Task<std::shared_ptr<Sprite>> loading) {
    std::shared_ptr<Sprite> picture = co_await loading;
    TacticCard* holder = self.Get();
    // A later bind owns the renderers now.
    if (!holder || holder->pictureRequest != request)
        co_return;
    holder->pendingPictures -= 1;
    holder->PictureState(size) = LoadState::LOADED;
    if (SpriteRenderer* renderer = holder->RendererOf(size).Get()) {
        renderer->sprite = std::move(picture);
        if (renderer->GetSceneObject().ActiveSelf())
            holder->Align();
    }
    holder->RefreshPlus();
}

const WeakRef<SpriteRenderer>& TacticCard::RendererOf(CardPictureSize size) const {
    return size == CardPictureSize::BIG ? bigCardRenderer : smallCardRenderer;
}

TacticCard::LoadState& TacticCard::PictureState(CardPictureSize size) {
    return size == CardPictureSize::BIG ? bigState : smallState;
}

bool TacticCard::ShowsBig() const {
    SpriteRenderer* big = bigCardRenderer.Get();
    return big && big->GetSceneObject().ActiveSelf();
}

void TacticCard::ShowSize(bool big) {
    if (SpriteRenderer* renderer = bigCardRenderer.Get())
        renderer->GetSceneObject().SetActive(big);
    if (SpriteRenderer* renderer = smallCardRenderer.Get())
        renderer->GetSceneObject().SetActive(!big);
    LoadShownSize();
    RefreshPlus();
}

void TacticCard::Align() {
    if (Aligner* aligner = imageContentAligner.Get())
        aligner->Align();
}

void TacticCard::RefreshPlus() {
    if (IsLoadingPictures())
        return;
    SpriteRenderer* shown = ShowsBig() ? bigCardRenderer.Get() : smallCardRenderer.Get();
    SceneObjectUtils::SetActive(plusObject, !shown || !shown->sprite);
}

void TacticCard::SetBigPart1() {
    ShowSize(true);
}

void TacticCard::SetSmallPart1() {
    ShowSize(false);
}

void TacticCard::SetBigPart2() {
    Align();
}

void TacticCard::SetSmallPart2() {
    Align();
}

Routine TacticCard::SetBigRoutine() {
    SetBigPart1();
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await EndOfFrame{};
    SetBigPart2();
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await EndOfFrame{};
}

Routine TacticCard::SetSmallRoutine() {
    SetSmallPart1();
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await EndOfFrame{};
    SetSmallPart2();
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        co_await EndOfFrame{};
}

}  // namespace tollavex
