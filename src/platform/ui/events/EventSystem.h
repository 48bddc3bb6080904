#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/RaycastResult.h"

namespace tollavex {

class Engine;

// Turns the pointer of each frame into pointer events on the topmost raycast target: down
// and up to the pressed object, a click when the release lands over the object that took the
// press, and drag events to the nearest drag handler once the pointer has moved
// pixelDragThreshold pixels from the press. Every frame it reads the engine's InputState
// when there is one; tests and other sources may feed it PointerFrames instead.
class EventSystem : public Component {
  public:
    // The pointer in one frame, screen pixels with the origin bottom left.
    struct PointerFrame {
        Vector2 position{};
        bool pressedThisFrame = false;
        bool held = false;
        bool releasedThisFrame = false;
        Vector2 scrollDelta{};
    };

    int pixelDragThreshold = 10;

    // One frame of pointer input; ignored while the event system is off.
    void ProcessPointer(const PointerFrame& frame);

    // What the last processed frame's pointer was over; none when nothing.
    SceneObject* GetPointerOverObject() const { return data.pointerCurrentRaycast.object; }
    const PointerEventData& GetPointerEventData() const { return data; }

    // The raycast targets of every enabled raycaster on a root canvas under `screenPoint`,
    // topmost first: canvases from the highest sorting order down, each topmost first.
    static std::vector<RaycastResult> RaycastAll(Engine& engine, Vector2 screenPoint);
    // The first active and enabled event system of the loaded and kept scenes.
    static EventSystem* Find(Engine& engine);

  protected:
    void Update() override;
    // A press in progress ends without a click.
    void OnDisable() override;

  private:
    void Press(SceneObject* hit);
    void Drag();
    void Release(SceneObject* hit);
    void CancelPress();

    PointerEventData data;
    bool hasPosition = false;
};

}  // namespace tollavex
