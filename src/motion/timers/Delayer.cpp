#include "motion/timers/Delayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace tollavex {

namespace {

// Through a copy: the callback may replace the delay's own callback while it runs.
void Fire(Delayer::Delay& delay) {
    if (auto callBack = delay.DelayCallBack)
        callBack(delay);
}

}  // namespace

Delayer::DelayHandle Delayer::AddDelay(float time, Delay::CallBack callBack) {
    auto delay = std::make_shared<Delay>(time, std::move(callBack));
    if (time == 0) {
        Fire(*delay);
    } else {
        delaysList.push_back(delay);
    }
    return delay;
}

void Delayer::PauseDelay(const DelayHandle& delay) {
    if (delay)
        delay->ExecuteDelay = false;
}

void Delayer::ResumeDelay(const DelayHandle& delay) {
    if (delay)
        delay->ExecuteDelay = true;
}

void Delayer::PauseAllDelays() {
    for (auto& delay : delaysList)
        delay->ExecuteDelay = false;
}

void Delayer::ResumeAllDelays() {
    for (auto& delay : delaysList)
        delay->ExecuteDelay = true;
}

void Delayer::RemoveDelay(const DelayHandle& delay) {
    if (!delay)
        return;
    delay->ExecuteDelay = false;
    std::erase(delaysList, delay);
    std::erase(delaysToCallCallbacksList, delay);
}

void Delayer::RemoveAllDelays() {
    delaysList.clear();
}

void Delayer::Update() {
    delaysToCallCallbacksList.clear();
    const auto frameTime = static_cast<float>(GetEngine().Time().deltaTime);

    for (size_t i = delaysList.size(); i-- > 0;) {
        currentDelay = delaysList[i];
        if (!currentDelay->ExecuteDelay)
            continue;
        currentDelay->ElapsedTime += frameTime;
        if (currentDelay->DelayDuration <= currentDelay->ElapsedTime) {
            currentDelay->IsCompleted = true;
            delaysList.erase(delaysList.begin() + static_cast<std::ptrdiff_t>(i));
            delaysToCallCallbacksList.push_back(currentDelay);
        }
    }

    // Collected last to first, so walking back fires them in the order they were added. The
    // callbacks may add or remove delays: walk a copy and skip what a callback removed.
    const auto completed = delaysToCallCallbacksList;
    for (size_t i = completed.size(); i-- > 0;) {
        currentDelay = completed[i];
        bool stillDue =
            std::find(delaysToCallCallbacksList.begin(), delaysToCallCallbacksList.end(),
                      currentDelay) != delaysToCallCallbacksList.end();
        if (stillDue)
            Fire(*currentDelay);
    }
    currentDelay = nullptr;
}

}  // namespace tollavex
