#pragma once

#include "core/records/CustomizedTeam.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class CanvasGroup;
class Image;
class UiText;
struct TeamStrength;

// One team of a teams-list row (the teams screen's, the draft list's): its saved picture, its
// name, and under it how strong it is.
class TeamItem : public Component {
  public:
    static constexpr const char* UNNAMED_TEAM = "Unnamed Team";

    WeakRef<UiText> nameText;
    WeakRef<UiText> strengthText;
    WeakRef<Image> teamImage;
    WeakRef<Button> button;
    WeakRef<CanvasGroup> canvasGroup;

    // None leaves the place empty. The picture is read from disk at every bind; a missing one
    // leaves the image empty.
    void Bind(const CustomizedTeam* team);
    void ShowStrength(const TeamStrength& strength);
};

}  // namespace tollavex
