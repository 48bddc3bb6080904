#include "input/widgets/InfiniteSlideShow.h"

#include <memory>

#include "input/widgets/UiObjectCopy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tollavex {

void InfiniteSlideShow::Awake() {
    if (!scrollRectSnapper)
        scrollRectSnapper = GetSceneObject().GetComponent<ScrollRectSnapper>();
    if (!delayer) {
        Delayer* own = GetSceneObject().GetComponent<Delayer>();
        delayer = own ? own : &GetSceneObject().AddComponent<Delayer>();
    }
    OnDatachanged();

    ScrollRectSnapper* snapper = scrollRectSnapper.Get();
    eventfulScrollRect =
        snapper ? dynamic_cast<EventfulScrollRect*>(snapper->scrollRect.Get()) : nullptr;
    if (EventfulScrollRect* view = eventfulScrollRect.Get()) {
        WeakRef<InfiniteSlideShow> self(*this);
        beginDragId = view->OnBeginDragEvent.AddListener([self](PointerEventData& data) {
            if (InfiniteSlideShow* show = self.Get())
                show->OnBeginDrag(data);
        });
        endDragId = view->OnEndDragEvent.AddListener([self](PointerEventData& data) {
            if (InfiniteSlideShow* show = self.Get())
                show->OnEndDrag(data);
        });
    }
}

void InfiniteSlideShow::OnDestroy() {
    if (EventfulScrollRect* view = eventfulScrollRect.Get()) {
        view->OnBeginDragEvent.RemoveListener(beginDragId);
        view->OnEndDragEvent.RemoveListener(endDragId);
    }
    DropPendingResume();
}

RectTransform* InfiniteSlideShow::GetContent() const {
    ScrollRectSnapper* snapper = scrollRectSnapper.Get();
    return snapper ? snapper->GetContent() : nullptr;
}

int InfiniteSlideShow::SlideCount() const {
    RectTransform* content = GetContent();
    return content ? static_cast<int>(content->GetTransform().GetChildCount()) : 0;
}

void InfiniteSlideShow::OnDatachanged() {
    if (Delayer* timer = delayer.Get())
        timer->RemoveAllDelays();
    DropPendingResume();
    index = 0;
    if (SceneObject* oldCopy = firstItemLastInstance.Get()) {
        // Out of the content now, so the slides are counted without it at once.
        oldCopy->SetActive(false);
        oldCopy->GetTransform().SetParent(nullptr, false);
        Destroy(*oldCopy);
    }
    firstItemLastInstance = nullptr;

    RectTransform* content = GetContent();
    if (!content || SlideCount() <= 1)
        return;
    Transform& slides = content->GetTransform();
    const SceneObject& first = slides.GetChild(0)->GetSceneObject();
    const Transform& last = *slides.GetChild(slides.GetChildCount() - 1);
    const Transform& beforeLast = *slides.GetChild(slides.GetChildCount() - 2);
    SceneObject& copy =
        copyFirstSlide ? copyFirstSlide(first, slides) : CopyUiObject(first, slides);
    if (copy.GetTransform().GetParent() != &slides)
        copy.GetTransform().SetParent(&slides, false);
    copy.GetTransform().SetSiblingIndex(static_cast<int>(slides.GetChildCount()) - 1);
    if (!content->GetSceneObject().GetComponent<LayoutGroup>()) {
        // One more step along the row of slides.
        copy.GetTransform().localPosition =
            last.localPosition + (last.localPosition - beforeLast.localPosition);
    }
    firstItemLastInstance = copy;
    StartScrolling();
}

void InfiniteSlideShow::StartScrolling() {
    ScrollRectSnapper* snapper = scrollRectSnapper.Get();
    if (!snapper || SlideCount() <= 1)
        return;
    index = snapper->Index;
    ScheduleStep();
}

void InfiniteSlideShow::ScheduleStep() {
    Delayer* timer = delayer.Get();
    if (!timer)
        return;
    if (!(timePerSlideS > 0)) {
        // A zero delay would run the next step at once, and that one the next, without end.
        if (!reportedNoTime)
            Log::Warning("Slide show without a time per slide does not move on");
        reportedNoTime = true;
        return;
    }
    WeakRef<InfiniteSlideShow> self(*this);
    timer->AddDelay(timePerSlideS, [self](Delayer::Delay&) {
        if (InfiniteSlideShow* show = self.Get())
            show->Step();
    });
}

void InfiniteSlideShow::Step() {
    ScrollRectSnapper* snapper = scrollRectSnapper.Get();
    if (!snapper)
        return;
    index += 1;
    if (index >= SlideCount()) {
        snapper->SnapTo(0, true);
        index = 1;
    }
    snapper->SnapTo(index, false);
    ScheduleStep();
}

void InfiniteSlideShow::OnBeginDrag(PointerEventData&) {
    if (Delayer* timer = delayer.Get())
        timer->RemoveAllDelays();
    if (ScrollRectSnapper* snapper = scrollRectSnapper.Get())
        snapper->ExecuteSnap = false;
    // A snap that was to resume the show will not end now.
    DropPendingResume();
}

void InfiniteSlideShow::OnEndDrag(PointerEventData&) {
    ScrollRectSnapper* snapper = scrollRectSnapper.Get();
    if (!snapper)
        return;
    DropPendingResume();
    WeakRef<InfiniteSlideShow> self(*this);
    auto id = std::make_shared<UiEvent<ScrollRectSnapper&>::ListenerId>(0);
    *id = resumeId = snapper->OnSnappedEvent.AddListener([self, id](ScrollRectSnapper& snapped) {
        // Once only.
        snapped.OnSnappedEvent.RemoveListener(*id);
        InfiniteSlideShow* show = self.Get();
        if (!show)
            return;
        if (show->resumeId == *id)
            show->resumeId = 0;
        show->StartScrolling();
    });
    snapper->SnapToClosest();
}

void InfiniteSlideShow::DropPendingResume() {
    if (resumeId == 0)
        return;
    if (ScrollRectSnapper* snapper = scrollRectSnapper.Get())
        snapper->OnSnappedEvent.RemoveListener(resumeId);
    resumeId = 0;
}

}  // namespace tollavex
