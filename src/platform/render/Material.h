#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Revision.h"
#include "platform/render/Texture.h"

namespace tollavex {

// A pass over pixels that a renderer runs on its picture before drawing it (and that
// RenderTarget::Blit runs over a whole target). The base pass tints by `color`, alpha included.
class Material {
  public:
    Material() = default;
    explicit Material(Color color) : color(color) {}
    virtual ~Material() = default;

    Color color = Color::White();

    // A new premultiplied picture of the source's size; none when the pass cannot run.
    virtual std::shared_ptr<Texture> Apply(const Texture& source) const;

    // Changes when an input other than `color` does, so drawers can keep what Apply made; never
    // another material's (see Revision.h).
    uint64_t GetRevision() const { return revision; }

  protected:
    void Touch() { revision = NextRevision(); }

  private:
    uint64_t revision = NextRevision();
};

// Multiplies premultiplied pixels by a straight colour, in place.
void TintPremultiplied(uint8_t* data, int width, int height, int stride, Color tint);

}  // namespace tollavex
