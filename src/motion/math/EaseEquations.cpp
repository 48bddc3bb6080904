#include "motion/math/EaseEquations.h"

#include <cmath>

namespace tollavex {

namespace {

// Fraction of the duration that has passed; a zero duration is already over.
float Progress(float elapsedTime, float duration) {
    return duration == 0 ? 1.0f : elapsedTime / duration;
}

}  // namespace

float EaseEquations::EaseIn(float c, float t, float d, float b) {
    const float u = Progress(t, d);
    return c * u * u + b;
}

float EaseEquations::EaseOut(float c, float t, float d, float b) {
    const float u = Progress(t, d);
    return b - c * u * (u - 2);
}

float EaseEquations::EaseInExponential(float c, float t, float d, float b) {
    const float u = Progress(t, d);
    return c * std::pow(2.0f, 10 * (u - 1)) + b;
}

float EaseEquations::EaseOutExponential(float c, float t, float d, float b) {
    const float u = Progress(t, d);
    // The curve only nears its end (2^-10 short of it); the last moment lands on it.
    if (u == 1)
        return c + b;
    return c * (1 - std::pow(2.0f, -10 * u)) + b;
}

float EaseEquations::EaseOutCubic(float c, float t, float d, float b) {
    const float v = Progress(t, d) - 1;
    return c * (v * v * v + 1) + b;
}

float EaseEquations::EaseOutBack(float c, float t, float d, float b) {
    const float u = Progress(t, d);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return c * (6.0975f * u - 9.195f * u2 - 2.2f * u3 + 12.6425f * u2 * u2 - 6.345f * u3 * u2) + b;
}

float EaseEquations::NoEase(float c, float t, float d, float b) {
    return d == 0 ? c + b : c * t / d + b;
}

EaseEquations::EaseFunctionDelegate EaseEquations::OrNoEase(EaseFunctionDelegate ease) {
    if (!ease)
        return noEaseFunction;
    return ease;
}

Vector3 EaseEquations::EaseVector(const EaseFunctionDelegate& ease, Vector3 c, float t, float d,
                                  Vector3 b) {
    return {ease(c.x, t, d, b.x), ease(c.y, t, d, b.y), ease(c.z, t, d, b.z)};
}

}  // namespace tollavex
