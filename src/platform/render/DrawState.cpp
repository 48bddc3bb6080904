#include "platform/render/DrawState.h"

#include <cstring>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {

void DrawState::AddBytes(const void* data, size_t size) {
    // FNV-1a over 8-byte words: the inputs are a few kilobytes a frame.
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (; size >= 8; size -= 8, bytes += 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        value = (value ^ word) * 0x100000001b3ull;
        value ^= value >> 29;
    }
    for (; size > 0; --size, ++bytes)
        value = (value ^ *bytes) * 0x100000001b3ull;
}

void DrawState::Add(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
}

void DrawState::Add(const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a})
        Add(v);
}

void DrawState::Add(const Vector2& v) {
    Add(v.x), Add(v.y);
}

void DrawState::Add(const Vector3& v) {
    Add(v.x), Add(v.y), Add(v.z);
}

void DrawState::Add(const Rect& r) {
    for (float v : {r.x, r.y, r.width, r.height})
        Add(v);
}

void DrawState::Add(const RectInt& r) {
    for (int v : {r.x, r.y, r.width, r.height})
        Add(v);
}

void DrawState::Add(const Matrix4x4& m) {
    for (const auto& row : m.m)
        for (float v : row)
            Add(v);
}

void DrawState::Add(const TextStyle& s) {
    Add(std::string_view(s.fontFamily));
    Add(s.weight), Add(s.fontSizePx), Add(s.autoSize), Add(s.minSizePx), Add(s.maxSizePx);
    Add(s.alignH), Add(s.alignV), Add(s.color), Add(s.wrap), Add(s.markup);
    Add(s.outline.has_value());
    if (s.outline)
        Add(s.outline->color), Add(s.outline->widthPx);
    Add(s.shadow.has_value());
    if (s.shadow) {
        Add(s.shadow->color);
        Add(s.shadow->offsetXPx), Add(s.shadow->offsetYPx), Add(s.shadow->blurPx);
    }
}

void DrawState::Add(const Texture* texture) {
    Add(texture ? texture->GetRevision() : uint64_t{0});
}

void DrawState::Add(const Sprite* sprite) {
    Add(sprite ? sprite->GetTexture().get() : nullptr);
    if (sprite)
        Add(sprite->GetRect()), Add(sprite->GetPivot()), Add(sprite->GetPixelsPerUnit());
}

}  // namespace tollavex
