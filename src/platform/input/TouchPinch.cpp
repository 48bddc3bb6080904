#include "platform/input/TouchPinch.h"

#include <cmath>
#include <iterator>

namespace tollavex {

void TouchPinch::Down(int64_t finger, Vector2 at) {
    fingers[finger] = at;
}

void TouchPinch::Up(int64_t finger) {
    fingers.erase(finger);
}

std::optional<float> TouchPinch::Move(int64_t finger, Vector2 to) {
    auto moving = fingers.find(finger);
    if (moving == fingers.end())
        return std::nullopt;
    const float before = fingers.size() == 2 ? Distance() : 0;
    moving->second = to;
    if (fingers.size() != 2 || before <= 0)
        return std::nullopt;
    const float after = Distance();
    if (after <= 0)
        return std::nullopt;
    return after / before;
}

float TouchPinch::Distance() const {
    const Vector2 a = fingers.begin()->second;
    const Vector2 b = std::next(fingers.begin())->second;
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace tollavex
