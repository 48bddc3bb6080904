#pragma once

#include <memory>
#include <string>

#include "core/records/VornCoach.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class Image;
class Sprite;
class UiText;

// One cell of the draft's manager chooser: a coach's nation flag, name and nation, and the
// button that picks him.
class CoachItem : public Component {
  public:
    WeakRef<Image> flagImage;
    WeakRef<UiText> nameText;
    WeakRef<UiText> nationText;
    WeakRef<Button> button;

    // None for the flag hides the flag; `detail` goes under the name.
    void Bind(const VornCoach& coach, std::shared_ptr<Sprite> flag, const std::string& detail);
};

}  // namespace tollavex
