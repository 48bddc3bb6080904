/*
 * Works out how a photo is zoomed and shifted in its window and keeps the result as a small JSON
 * object. New framings made by Moved, Zoomed and Decode go through Clamped, so gestures and files
 * are held to the same limits. A missing file and the default framing mean the same thing, which
 * is why Write deletes the file for a default framing and Read answers its absence with one.
 */
#include "cards/renderer/PhotoFraming.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "storage/FileUtils.h"

namespace tollavex {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* ZOOM_KEY = "zoom";
constexpr const char* SHIFT_X_KEY = "shiftX";
constexpr const char* SHIFT_Y_KEY = "shiftY";

// Needed before std::clamp, which lets NaN through because every comparison with it is false.
// Infinity also becomes the fallback, not the nearest limit.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

PhotoFraming PhotoFraming::Moved(float dx, float dy) const {
    PhotoFraming moved = *this;
    moved.shiftX += dx;
    moved.shiftY += dy;
    return moved.Clamped();
}

PhotoFraming PhotoFraming::Zoomed(float factor, float aroundX, float aroundY) const {
    if (!std::isfinite(factor) || factor <= 0)
        return *this;
    // Stop at the limit rather than let the point run away as the zoom stops changing.
    const float newZoom = std::clamp(zoom * factor, MIN_ZOOM, MAX_ZOOM);
    // The factor that really took effect. Zoom 3 times 2 stops at 4, so 1.33 is applied, and a
    // shift of 0 around 0.3 becomes 0.3 * (1 - 1.33) = -0.1. The current zoom must not be 0.
    const float applied = newZoom / zoom;
    PhotoFraming zoomed;
    zoomed.zoom = newZoom;
    // A point p of the framed photo goes to around + (p - around) * applied.
    zoomed.shiftX = shiftX * applied + aroundX * (1 - applied);
    zoomed.shiftY = shiftY * applied + aroundY * (1 - applied);
    return zoomed.Clamped();
}

PhotoFraming PhotoFraming::Clamped() const {
    PhotoFraming clamped;
    clamped.zoom = std::clamp(Finite(zoom, 1), MIN_ZOOM, MAX_ZOOM);
    // Uses the clamped zoom, so the zoom has to be settled first. The reach is 0.8 at zoom 1 and
    // 2.3 at zoom 4.
    const float reach = clamped.zoom / 2 + KEPT_IN_WINDOW;
    clamped.shiftX = std::clamp(Finite(shiftX, 0), -reach, reach);
    clamped.shiftY = std::clamp(Finite(shiftY, 0), -reach, reach);
    return clamped;
}

std::string PhotoFramingFile::Encode(const PhotoFraming& framing) {
    // Four decimals are far finer than a finger: the file reads 0.75, not 0.7513147592544556.
    auto Rounded = [](float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; };
    json document;
    document[ZOOM_KEY] = Rounded(framing.zoom);
    document[SHIFT_X_KEY] = Rounded(framing.shiftX);
    document[SHIFT_Y_KEY] = Rounded(framing.shiftY);
    return document.dump();
}

std::optional<PhotoFraming> PhotoFramingFile::Decode(std::string_view text) {
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object and fails the next check.
    const json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (!document.is_object())
        return std::nullopt;
    PhotoFraming framing;
    for (auto [key, field] :
         {std::pair{ZOOM_KEY, &framing.zoom}, std::pair{SHIFT_X_KEY, &framing.shiftX},
          std::pair{SHIFT_Y_KEY, &framing.shiftY}}) {
        auto value = document.find(key);
        // A missing key keeps its default, so {"zoom": 2} is a valid framing without shift, while
        // a key holding something other than a number rejects the whole text.
        if (value == document.end())
            continue;
        if (!value->is_number())
            return std::nullopt;
        // Brought into float range first: a larger number would not convert.
        *field = static_cast<float>(std::clamp(value->get<double>(), -1e6, 1e6));
    }
    return framing.Clamped();
}

PhotoFraming PhotoFramingFile::Read(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = AtomicFile::ReadIfExists(path);
    } catch (const std::exception& error) {
        Log::Warning("Photo framing could not be read from " + path + ": " + error.what());
        return {};
    }
    if (!text)
        return {};
    if (auto framing = Decode(*text))
        return *framing;
    Log::Warning("Photo framing in " + path + " is not a framing; the photo is shown unframed");
    return {};
}

// Both parameters are taken by value because the coroutine may still need them after the caller's
// own are gone.
Task<> PhotoFramingFile::Write(std::string path, PhotoFraming framing) {
    if (framing.IsDefault()) {
        Task<> removed = FileUtils::DeleteFile(std::move(path));
        co_await removed;
        co_return;
    }
    Task<> written = FileUtils::WriteAllText(std::move(path), Encode(framing));
    co_await written;
}

}  // namespace tollavex
