#include "teams/list/TeamItem.h"

#include "cards/pictures/SpriteUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "teams/editor/CustomizedTeamUtils.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

void TeamItem::Bind(const CustomizedTeam* team) {
    // Whatever was on its way belongs to the team shown before.
    pictureRequest += 1;
    loading = false;
    if (CanvasGroup* group = canvasGroup.Get()) {
        // An empty place is neither seen nor tapped.
        group->alpha = team ? 1.0f : 0.0f;
        group->interactable = team != nullptr;
        group->blocksRaycasts = team != nullptr;
    }
    if (!team)
        return;
    if (UiText* name = nameText.Get())
        name->text = team->name && !team->name->empty() ? *team->name : UNNAMED_TEAM;
    if (Image* image = teamImage.Get()) {
        image->preserveAspect = true;
        image->sprite.reset();
        // An image without a picture would show a blank box: it shows once one is there.
        image->GetSceneObject().SetActive(false);
    }
    loading = true;
    (void)ShowWhenLoaded(WeakRef<TeamItem>(*this), pictureRequest,
                         SpriteUtils::LoadFirstSpriteAsync(
                             {CustomizedTeamUtils::GetCustomizedTeamPNGPath(team->id)}));
}

Task<> TeamItem::ShowWhenLoaded(WeakRef<TeamItem> self, uint64_t request,
                                Task<std::shared_ptr<Sprite>> loading) {
    std::shared_ptr<Sprite> picture = co_await loading;
    TeamItem* item = self.Get();
    if (!item || item->pictureRequest != request)
        co_return;
    item->loading = false;
    if (Image* image = item->teamImage.Get()) {
        image->GetSceneObject().SetActive(picture != nullptr);
        image->sprite = std::move(picture);
    }
}

void TeamItem::ShowStrength(const TeamStrength& strength) {
    if (UiText* text = strengthText.Get()) {
        text->text = strength.RatingText() + "  \xC2\xB7  " + strength.ChemistryText();
        if (!strength.IsFull())
            text->text += "  \xC2\xB7  " + strength.FilledText();
    }
}

}  // namespace tollavex
