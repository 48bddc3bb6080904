#pragma once

// How the fan framed a card's photo in its window: zoomed and moved. The card customizer shows
// it, the card editor's photo gestures change it, and it is kept beside the card's stored photo
// (PlayerImages/<id>.json), so every later picture of the card shows the photo as framed.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"

namespace tollavex {

struct PhotoFraming {
    static constexpr float MIN_ZOOM = 0.5f;
    static constexpr float MAX_ZOOM = 4.0f;
    // How far past the window's edge the photo may be pushed before it stops, in window sizes:
    // some of it always stays in the window to be dragged back.
    static constexpr float KEPT_IN_WINDOW = 0.3f;

    float zoom = 1;
    // In window widths and heights, to the right and up.
    float shiftX = 0;
    float shiftY = 0;

    bool IsDefault() const { return *this == PhotoFraming{}; }
    // Moved by a part of the window's size.
    PhotoFraming Moved(float dx, float dy) const;
    // Zoomed by `factor` about a point of the window (from its centre, in window sizes), which
    // stays where it is on the card.
    PhotoFraming Zoomed(float factor, float aroundX, float aroundY) const;
    // The zoom within its limits and the photo within reach of the window.
    PhotoFraming Clamped() const;

    friend bool operator==(const PhotoFraming&, const PhotoFraming&) = default;
};

// The framing file beside a stored photo.
class PhotoFramingFile {
  public:
    PhotoFramingFile() = delete;

    static std::string Encode(const PhotoFraming& framing);
    // None when the text is not a framing; values out of reach are brought within it.
    static std::optional<PhotoFraming> Decode(std::string_view text);

    // The framing stored at `path`: the default one when there is no file, and (logged) when
    // the file cannot be read or is not a framing.
    static PhotoFraming Read(const std::string& path);
    // Replaces the file with `framing`, whole; the default framing removes it, as there is
    // nothing to keep. Errors are logged by the file layer.
    static Task<> Write(std::string path, PhotoFraming framing);
};

}  // namespace tollavex
