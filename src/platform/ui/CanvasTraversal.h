#pragma once

#include <functional>
#include <vector>

namespace tollavex {

class Graphic;
class RectTransform;
class SceneObject;

// One graphic met on a walk of a canvas tree, with what the tree above says about it.
struct GraphicVisit {
    Graphic& graphic;
    // Product of the canvas groups' alphas (the graphic's own colour not included).
    float groupAlpha;
    bool blocksRaycasts;
    // The boxes of the rect masks above it, outermost first.
    const std::vector<RectTransform*>& masks;
};

// Every enabled graphic on the active objects of `root`'s subtree in drawing order: an
// object's graphics, then its children in sibling order.
void VisitCanvasGraphics(SceneObject& root, const std::function<void(const GraphicVisit&)>& visit);

}  // namespace tollavex
