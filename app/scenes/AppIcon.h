#pragma once

#include <cairo.h>

#include <memory>

namespace tollavex {

class Texture;

// The app's icon: a gold player card, tilted, in front of a second card, with a ball at its
// corner, in the app's palette. The desktop program puts it on its window; the build writes it
// as the installed scalable and 256-pixel icons (tools/icon).
//
// Draws the icon into the square from (0, 0) to (size, size) of `cr`'s user space, leaving the
// rest transparent.
void PaintAppIcon(cairo_t* cr, double size);

// The icon as a picture `size` pixels square; none when the size is outside a texture's.
std::shared_ptr<Texture> DrawAppIcon(int size);

}  // namespace tollavex
