#include "settings/audio/BackgroundSound.h"

#include <algorithm>
#include <limits>

#include "core/singleton/Singleton.h"
#include "core/utils/ListUtils.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "settings/audio/AudioManager.h"

namespace tollavex {

namespace {

// The shortest wait the delayer lists: it ends in the next frame. A wait of 0 would call back
// at once, and a playlist of clips shorter than the cross-fade would then never return.
constexpr float kNextFrame = std::numeric_limits<float>::min();

}  // namespace

void BackgroundSound::OnSingletonReady(bool isActiveSingleton) {
    if (!isActiveSingleton || started)
        return;
    started = true;
    StartRoutine(StartWhenAudioManagerIsReady());
}

Routine BackgroundSound::StartWhenAudioManagerIsReady() {
    co_await Until{[this] { return FindAudioManager() != nullptr; }};
    ListUtils::Shuffle(audioClips);
    Play();
}

AudioManager* BackgroundSound::FindAudioManager() {
    try {
        return Singleton::Get<AudioManager>(audioManagerSingletonName);
    } catch (const SingletonTypeError& e) {
        if (!reportedWrongType)
            Log::Error(e.what());
        reportedWrongType = true;
        return nullptr;
    }
}

void BackgroundSound::Play() {
    AudioManager* manager = FindAudioManager();
    if (!manager) {
        Log::Warning("Music stopped: no audio manager under " + audioManagerSingletonName);
        return;
    }
    if (audioClips.empty()) {
        Log::Warning("Music playlist is empty");
        return;
    }
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= audioClips.size())
        currentIndex = 0;
    if (!delayer)
        delayer = GetSceneObject().AddComponent<Delayer>();

    auto clip = audioClips[static_cast<size_t>(currentIndex)];
    manager->PlayBackgroundSound(clip);
    const double length = clip ? clip->Length() : 0.0;
    const float wait = static_cast<float>(std::max(0.0, length - manager->MixTimeS()));
    WeakRef<BackgroundSound> self(*this);
    delayer->AddDelay(wait > 0 ? wait : kNextFrame, [self, clip](Delayer::Delay&) {
        if (self)
            self->PlayNext(clip);
    });
}

void BackgroundSound::PlayNext(const std::shared_ptr<const AudioClip>& justPlayed) {
    ++currentIndex;
    if (static_cast<size_t>(currentIndex) >= audioClips.size()) {
        currentIndex = 0;
        ListUtils::Shuffle(audioClips);
        if (!audioClips.empty() && audioClips.front() == justPlayed) {
            audioClips.erase(audioClips.begin());
            audioClips.push_back(justPlayed);
        }
    }
    Play();
}

}  // namespace tollavex
