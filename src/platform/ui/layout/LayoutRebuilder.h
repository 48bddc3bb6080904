#pragma once

namespace tollavex {

class RectTransform;

// Brings boxes and layout groups up to date. Canvases run a pass over their whole tree before
// each drawing and each raycast; these calls are for code that needs the result at once.
class LayoutRebuilder {
  public:
    LayoutRebuilder() = delete;

    // Places `rect` and everything below it now, running every layout group in that subtree
    // whether or not it saw a change.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The layout that places `rect` (its parent's group) runs again at the next pass.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Places `root` and its subtree, top down; layout groups run when something they depend
    // on changed, or all of them with `force`. Inactive objects are left as they are.
    static void UpdateLayout(RectTransform& root, bool force);
};

}  // namespace tollavex
