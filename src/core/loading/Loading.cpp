#include "core/loading/Loading.h"

#include "platform/engine/Log.h"

namespace tollavex {

void Loading::Show() {
    Delayer* timer = delayer.Get();
    if (!timer) {
        Log::Warning("Loading has no delayer; showing the overlay at once");
        SetOverlayActive(true);
        return;
    }
    // The delayer may outlive this overlay: reach it through a weak reference.
    timer->AddDelay(minTimeS, [self = WeakRef<Loading>(*this)](Delayer::Delay&) {
        if (Loading* loading = self.Get())
            loading->SetOverlayActive(true);
    });
}

void Loading::Hide() {
    if (Delayer* timer = delayer.Get())
        timer->RemoveAllDelays();
    SetOverlayActive(false);
}

void Loading::SetOverlayActive(bool active) {
    if (SceneObject* overlay = loadingObject.Get())
        overlay->SetActive(active);
}

}  // namespace tollavex
