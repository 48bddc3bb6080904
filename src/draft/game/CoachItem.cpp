#include "draft/game/CoachItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void CoachItem::Bind(const VornCoach& coach, std::shared_ptr<Sprite> flag,
                     const std::string& detail) {
    if (UiText* name = nameText.Get())
        name->text = coach.name;
    if (UiText* nation = nationText.Get())
        nation->text = detail;
    if (Image* image = flagImage.Get()) {
        image->preserveAspect = true;
        image->GetSceneObject().SetActive(flag != nullptr);
        image->sprite = std::move(flag);
    }
}

}  // namespace tollavex
