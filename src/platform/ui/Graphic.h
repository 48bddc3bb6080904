#pragma once

#include <cairo.h>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace tollavex {

class Canvas;
class DrawState;
class RectTransform;

// Something a canvas draws inside its object's box: in hierarchy order (parents under their
// children, earlier siblings under later ones), faded by the canvas groups above it and
// clipped by the rect masks above it.
class Graphic : public Component {
  public:
    // Tint; its alpha fades the graphic.
    Color color = Color::White();
    // Whether raycasts (and so the pointer) can hit it.
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The root canvas that draws it; none outside a canvas.
    Canvas* GetCanvas() const;

    // Adds what decides the graphic's pixels besides where the canvas puts it: its colour, its
    // box and its kind's own values (see DrawState).
    void AddDrawState(DrawState& state) const;
    // Whether drawn through `localToDevice` it paints every pixel of a `width` x `height`
    // device opaquely, so that nothing under it needs drawing.
    virtual bool CoversOpaquely(const cairo_matrix_t& localToDevice, int width, int height) const;

  protected:
    friend class CanvasDrawing;

    // The kind's own values; a kind that does not say is drawn again every frame.
    virtual void AddOwnDrawState(DrawState& state) const;

    void Awake() override;
    // Draws into `cr`, whose user space is device pixels; `localToDevice` maps this box's
    // local space there. `alpha` is the canvas groups' product, to apply over color.a.
    virtual void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) = 0;
};

}  // namespace tollavex
