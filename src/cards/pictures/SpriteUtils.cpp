#include "cards/pictures/SpriteUtils.h"

#include <filesystem>
#include <system_error>

#include "cards/pictures/TextureUtils.h"

namespace tollavex {

namespace {

constexpr Vector2 CENTRE_PIVOT{0.5f, 0.5f};

// None when there is nothing to load; an absent picture is an ordinary state, not an error.
std::shared_ptr<Texture> LoadPicture(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    return TextureUtils::GetTexture2D(path);
}

}  // namespace

std::shared_ptr<Sprite> SpriteUtils::LoadSprite(const std::string& path) {
    auto picture = LoadPicture(path);
    if (!picture)
        return nullptr;
    return Sprite::Create(std::move(picture), CENTRE_PIVOT);
}

std::shared_ptr<Sprite> SpriteUtils::LoadTrimmedSprite(const std::string& path, float minAlpha) {
    return TrimmedSprite(LoadPicture(path), minAlpha);
}

std::shared_ptr<Sprite> SpriteUtils::TrimmedSprite(std::shared_ptr<Texture> picture,
                                                   float minAlpha) {
    if (!picture)
        return nullptr;
    const RectInt trimmed = TextureUtils::GetTrimmedTextureRect(*picture, minAlpha);
    const Rect rect{static_cast<float>(trimmed.x), static_cast<float>(trimmed.y),
                    static_cast<float>(trimmed.width), static_cast<float>(trimmed.height)};
    return Sprite::Create(std::move(picture), rect, CENTRE_PIVOT);
}

}  // namespace tollavex
