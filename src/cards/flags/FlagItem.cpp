#include "cards/flags/FlagItem.h"

#include "cards/flags/CountryUtils.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void FlagItem::Bind(const std::shared_ptr<Sprite>& flag) {
    if (Image* shown = image.Get())
        shown->sprite = flag;
    if (UiText* label = nameText.Get())
        label->text = flag ? CountryUtils::GetCountryNameFromFlagFile(flag->name).value_or("") : "";
}

}  // namespace tollavex
