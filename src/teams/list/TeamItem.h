#pragma once

#include <cstdint>
#include <memory>

#include "core/records/CustomizedTeam.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Button;
class CanvasGroup;
class Image;
class Sprite;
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

    // None leaves the place empty. The picture is read from disk at every bind, in the
    // background so that a list scrolls on meanwhile; a missing one leaves the image empty.
    void Bind(const CustomizedTeam* team);
    void ShowStrength(const TeamStrength& strength);
    bool IsLoadingPicture() const { return loading; }

  private:
    static Task<> ShowWhenLoaded(WeakRef<TeamItem> self, uint64_t request,
                                 Task<std::shared_ptr<Sprite>> loading);

    // Rows are recycled: a picture for a team the item no longer shows is dropped.
    uint64_t pictureRequest = 0;
    bool loading = false;
};

}  // namespace tollavex
