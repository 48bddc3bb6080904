#pragma once

#include <functional>

#include "input/widgets/EventfulScrollRect.h"
#include "input/widgets/ScrollRectSnapper.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class SceneObject;
class Transform;

// A carousel that moves on by itself, one slide every timePerSlideS seconds, always forwards.
// A copy of the first slide closes the loop at the end: once it shows, the content jumps
// unseen back to the first slide and goes on to the second. A drag stops it; let go, it
// settles on the nearest slide and goes on from there. The slides are the children of the
// snapper's content; a layout group on the content places the copy like the others, without
// one the copy goes one step past the last slide.
class InfiniteSlideShow : public Component {
  public:
    using SlideCopier =
        std::function<SceneObject&(const SceneObject& firstSlide, Transform& content)>;

    // The one on this object when unset at creation.
    WeakRef<ScrollRectSnapper> scrollRectSnapper;
    // The one on this object when unset at creation, added when there is none.
    WeakRef<Delayer> delayer;
    float timePerSlideS = 3;
    // Makes the copy of the first slide; CopyUiObject when unset.
    SlideCopier copyFirstSlide;

    // After the slides changed: starts again from the first one.
    void OnDatachanged();

    int GetIndex() const { return index; }
    SceneObject* GetFirstItemLastInstance() const { return firstItemLastInstance.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    RectTransform* GetContent() const;
    int SlideCount() const;
    void StartScrolling();
    void ScheduleStep();
    void Step();
    void OnBeginDrag(PointerEventData& eventData);
    void OnEndDrag(PointerEventData& eventData);
    void DropPendingResume();

    int index = 0;
    WeakRef<SceneObject> firstItemLastInstance;
    WeakRef<EventfulScrollRect> eventfulScrollRect;
    EventfulScrollRect::PointerEvent::ListenerId beginDragId = 0, endDragId = 0;
    UiEvent<ScrollRectSnapper&>::ListenerId resumeId = 0;
    bool reportedNoTime = false;
};

}  // namespace tollavex
