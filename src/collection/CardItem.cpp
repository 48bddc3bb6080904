#include "collection/CardItem.h"

#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void CardItem::Bind(const CustomizedCard* card) {
    if (CanvasGroup* group = canvasGroup.Get())
        group->alpha = card ? 1.0f : 0.0f;
    if (!card)
        return;
    if (UiText* name = nameText.Get())
        name->text = card->name.value_or("");
    if (Image* image = cardImage.Get()) {
        image->preserveAspect = true;
        image->sprite =
            SpriteUtils::LoadSprite(CustomizedCardUtils::GetCustomizedCardBigPNGPath(card->id, -1));
        // A picture still being drawn again shows as nothing, not as a filled box.
        image->SetEnabled(image->sprite != nullptr);
    }
}

}  // namespace tollavex
