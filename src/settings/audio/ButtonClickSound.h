#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

// The press sound of an interface control: played when the pointer goes down on it and again
// when the click completes.
class ButtonClickSound : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    // Set in the scene.
    std::shared_ptr<const AudioClip> buttonPressedAudioClip;
    // Set in the scene; not played.
    std::shared_ptr<const AudioClip> buttonUnpressedAudioClip;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

  private:
    void PlayPressed() const;
};

}  // namespace tollavex
