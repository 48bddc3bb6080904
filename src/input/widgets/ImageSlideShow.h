#pragma once

#include <memory>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "motion/fading/AlphaModifierUI.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace tollavex {

// A cross-fading slide show of pictures on two stacked raw images. Once its singleton entry
// says it is the active one, it shuffles the pictures and shows the first at once; every
// changeImageDelayS seconds the next one fades in over alphaDurationS on the other image
// while the shown one fades out, round and round.
class ImageSlideShow : public Component, public SingletonEntry::Listener {
  public:
    WeakRef<SingletonEntry> singletonEntry;
    WeakRef<Canvas> canvas;
    WeakRef<RawImage> image0;
    WeakRef<RawImage> image1;
    WeakRef<AlphaModifierUI> alphaModifier0;
    WeakRef<AlphaModifierUI> alphaModifier1;
    std::vector<std::shared_ptr<Texture>> textures;
    WeakRef<Delayer> delayer;
    float changeImageDelayS = 5;
    float alphaDurationS = 0.5f;

    void OnSingletonReady(bool isActiveSingleton) override;

    // The index of the picture shown next.
    int GetCurrentIndex() const { return currentIndex; }

  private:
    // Puts picture currentIndex on its image, fades it in over `duration` and the other out,
    // and schedules the next one.
    void ShowImage(float duration);

    int currentIndex = 0;
};

}  // namespace tollavex
