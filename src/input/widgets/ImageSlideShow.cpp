#include "input/widgets/ImageSlideShow.h"

#include "core/utils/ListUtils.h"
#include "platform/engine/Log.h"

namespace tollavex {

void ImageSlideShow::OnSingletonReady(bool isActiveSingleton) {
    if (!isActiveSingleton)
        return;
    ListUtils::Shuffle(textures);
    currentIndex = 0;
    ShowImage(0);
}

void ImageSlideShow::ShowImage(float duration) {
    if (textures.empty())
        return;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(textures.size()))
        currentIndex = 0;
    const bool even = currentIndex % 2 == 0;
    RawImage* shown = (even ? image0 : image1).Get();
    AlphaModifierUI* fadeIn = (even ? alphaModifier0 : alphaModifier1).Get();
    AlphaModifierUI* fadeOut = (even ? alphaModifier1 : alphaModifier0).Get();
    if (shown)
        shown->texture = textures[static_cast<size_t>(currentIndex)];
    if (fadeIn)
        fadeIn->AlphaTo(1, duration);
    if (fadeOut)
        fadeOut->AlphaTo(0, duration);
    currentIndex = (currentIndex + 1) % static_cast<int>(textures.size());

    Delayer* timer = delayer.Get();
    if (!timer) {
        Log::Warning("ImageSlideShow has no delayer; the slide show stays on its first picture");
        return;
    }
    timer->AddDelay(changeImageDelayS, [self = WeakRef<ImageSlideShow>(*this)](Delayer::Delay&) {
        if (ImageSlideShow* show = self.Get())
            show->ShowImage(show->alphaDurationS);
    });
}

}  // namespace tollavex
