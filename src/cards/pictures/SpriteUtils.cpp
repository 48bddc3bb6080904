/*
 * Turns picture files into centred sprites, either at once or on a background thread. All file
 * loading goes through LoadPicture, which treats a missing file as an ordinary null, and
 * TrimmedSprite passes a null picture on as a null sprite. The background form does the reading,
 * decoding and trimming inside one lambda that owns its paths.
 */
#include "cards/pictures/SpriteUtils.h"

#include <filesystem>
#include <system_error>

#include "cards/pictures/TextureUtils.h"

namespace tollavex {

namespace {

constexpr Vector2 CENTRE_PIVOT{0.5f, 0.5f};

// None when there is nothing to load; an absent picture is an ordinary state, not an error.
std::shared_ptr<Texture> LoadPicture(const std::string& path, int maxSize = 0,
                                     int64_t maxPixels = ImageCodec::MAX_DECODED_PIXELS) {
    // With the error code a failed lookup counts as no file here, where the other overload would
    // throw.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    return TextureUtils::GetTexture2D(path, maxSize, maxPixels);
}

}  // namespace

std::shared_ptr<Sprite> SpriteUtils::LoadSprite(const std::string& path) {
    auto picture = LoadPicture(path);
    if (!picture)
        return nullptr;
    return Sprite::Create(std::move(picture), CENTRE_PIVOT);
}

std::shared_ptr<Sprite> SpriteUtils::LoadTrimmedSprite(const std::string& path, float minAlpha) {
    auto picture = LoadPicture(path);
    return TrimmedSprite(std::move(picture), minAlpha);
}

Task<std::shared_ptr<Sprite>> SpriteUtils::LoadFirstSpriteAsync(std::vector<std::string> paths,
                                                                BackgroundLoad how) {
    // Named before the co_await: GCC 12 destroys a capturing temporary there twice.
    RunInBackground decode([paths = std::move(paths), how]() -> std::shared_ptr<Sprite> {
        // Paths are tried in order, and a file that is there but gives no picture is passed over
        // just like a missing one.
        for (const std::string& path : paths) {
            auto picture = LoadPicture(path, how.maxSize, how.maxPixels);
            if (!picture)
                continue;
            // Tests whether a threshold was given, not its value, so a threshold of 0 still takes
            // the trimming branch.
            if (how.trimMinAlpha)
                return TrimmedSprite(std::move(picture), *how.trimMinAlpha);
            return Sprite::Create(std::move(picture), CENTRE_PIVOT);
        }
        return nullptr;
    });
    std::shared_ptr<Sprite> sprite = co_await decode;
    co_return sprite;
}

std::shared_ptr<Sprite> SpriteUtils::TrimmedSprite(std::shared_ptr<Texture> picture,
                                                   float minAlpha) {
    if (!picture)
        return nullptr;
    const RectInt trimmed = TextureUtils::GetTrimmedTextureRect(*picture, minAlpha);
    // The sprite shows only this part of the texture; the pixels themselves are not cropped. The
    // rectangle must be measured before the picture is moved away below.
    const Rect rect{static_cast<float>(trimmed.x), static_cast<float>(trimmed.y),
                    static_cast<float>(trimmed.width), static_cast<float>(trimmed.height)};
    return Sprite::Create(std::move(picture), rect, CENTRE_PIVOT);
}

Task<std::shared_ptr<Sprite>> SpriteUtils::LoadFirstSpriteAsync(std::vector<std::string> paths) {
    return LoadFirstSpriteAsync(std::move(paths), BackgroundLoad{});
}

}  // namespace tollavex
