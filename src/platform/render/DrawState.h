#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/render/Rect.h"

namespace tollavex {

class Sprite;
class Texture;
struct TextStyle;

// A fingerprint of what a frame would draw. Cameras, renderers and interface graphics add the
// values that decide their pixels; when a frame's fingerprint equals the last drawn one the
// frame would come out the same, and the drawing service keeps the picture it has. Pictures
// count by their revision, which is unique in the process, so a new picture never passes for
// an old one that happened to live at the same address.
class DrawState {
  public:
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Add(T value) { AddBytes(&value, sizeof value); }
    void Add(std::string_view text);
    void Add(const char* text) { Add(std::string_view(text)); }
    void Add(const Color& c);
    void Add(const Vector2& v);
    void Add(const Vector3& v);
    void Add(const Rect& r);
    void Add(const RectInt& r);
    void Add(const Matrix4x4& m);
    void Add(const TextStyle& style);
    // A picture by its revision; none adds a zero.
    void Add(const Texture* texture);
    void Add(const Sprite* sprite);
    void AddBytes(const void* data, size_t size);

    // For what values cannot tell (a drawer that adds none, a picture still settling): the
    // frame is drawn again whatever the fingerprint says.
    void MarkUnsettled() { unsettled = true; }
    bool IsUnsettled() const { return unsettled; }
    uint64_t GetValue() const { return value; }

  private:
    uint64_t value = 0xcbf29ce484222325ull;
    bool unsettled = false;
};

}  // namespace tollavex
