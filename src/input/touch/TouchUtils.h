#pragma once

#include <vector>

#include "platform/engine/WeakRef.h"

namespace tollavex {

class GraphicRaycaster;
class Scene;
class Touchable;

// Every live touchable and every interface raycaster that joined the pointer switches, so a
// scene can silence its own input while an overlay scene stays responsive. Main thread only.
class TouchUtils {
  public:
    TouchUtils() = delete;

    // Entries are weak; destroyed ones read as none and are skipped.
    static std::vector<WeakRef<Touchable>> AllTouchables;
    static std::vector<WeakRef<GraphicRaycaster>> AllGraphicRaycasters;

    // Touchables first, then raycasters; objects of other scenes, the kept ones included,
    // stay as they are.
    static void SetInputEventsEnabled(const Scene& scene, bool enabled);
    static void SetTouchableInputEventsEnabled(const Scene& scene, bool enabled);
    static void SetGraphicRaycasterInputEventsEnabled(const Scene& scene, bool enabled);
};

}  // namespace tollavex
