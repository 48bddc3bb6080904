#include "teams/editor/AddEditTeamCardItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "teams/board/CardPictureFiles.h"

namespace tollavex {

namespace {

std::string Detail(const CustomizedCard& card) {
    std::string detail;
    for (const std::optional<std::string>& part :
         {card.position, card.overall, card.flagSpriteName}) {
        if (!part || part->empty())
            continue;
        if (!detail.empty())
            detail += " \xC2\xB7 ";
        detail += *part;
    }
    return detail;
}

}  // namespace

void AddEditTeamCardItem::Bind(const CustomizedCard& card, int64_t draftTeamId) {
    customizedCard = card;
    if (UiText* name = nameText.Get())
        name->text = card.name.value_or("");
    if (UiText* detail = detailText.Get())
        detail->text = Detail(card);
    if (Image* image = cardImage.Get()) {
        image->preserveAspect = true;
        // A recycled cell must not show the card it had before, nor a blank box meanwhile.
        image->sprite.reset();
        image->GetSceneObject().SetActive(false);
    }
    loading = true;
    (void)ShowWhenLoaded(WeakRef<AddEditTeamCardItem>(*this), ++pictureRequest,
                         CardPictureFiles::Load(card.id, draftTeamId, CardPictureSize::BIG));
}

Task<> AddEditTeamCardItem::ShowWhenLoaded(WeakRef<AddEditTeamCardItem> self, uint64_t request,
                                           Task<std::shared_ptr<Sprite>> loading) {
    std::shared_ptr<Sprite> picture = co_await loading;
    AddEditTeamCardItem* item = self.Get();
    if (!item || item->pictureRequest != request)
        co_return;
    item->loading = false;
    if (Image* image = item->cardImage.Get()) {
        image->GetSceneObject().SetActive(picture != nullptr);
        image->sprite = std::move(picture);
    }
}

}  // namespace tollavex
