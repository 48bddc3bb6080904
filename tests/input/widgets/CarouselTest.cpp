#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/widgets/EventfulScrollRect.h"
#include "input/widgets/InfiniteSlideShow.h"
#include "input/widgets/ScrollRectSnapper.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {
namespace {

using namespace uitest;

// A 100 x 100 carousel in the middle of a 300 x 100 screen: slides 100 wide in a row, slide
// i centred in the view when the content's left edge is at -50 - 100 i.
class CarouselTest : public ::testing::Test {
  protected:
    UiScene scene{300, 100};
    InputState input{scene.engine};
    EventfulScrollRect& view = CreateScrollView<EventfulScrollRect>(
        scene.Kept(), "Carousel", &scene.CanvasRect().GetTransform());
    RectTransform& content = *view.content;
    ScrollRectSnapper* snapper = nullptr;
    InfiniteSlideShow* show = nullptr;
    const Color colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

    void SetUp() override {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& box = *view.GetSceneObject().GetComponent<RectTransform>();
        box.SetSizeDelta({100, 100});
        view.vertical = false;
        view.viewport->SetPivot({0.5f, 0.5f});
        content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({400, 100});
        content.SetAnchoredPosition({-50, 0});
    }

    void AddSlides(int count) {
        for (int i = 0; i < count; ++i) {
            Image& slide = scene.Fill("Slide" + std::to_string(i), {50.0f + 100 * i, 0}, {100, 100},
                                      colors[i], &content);
            slide.GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
            slide.GetRectTransform()->SetPivot({0.5f, 0.5f});
        }
    }

    void MakeSnapper() {
        snapper = &view.GetSceneObject().AddComponent<ScrollRectSnapper>();
        snapper->scrollRect = view;
    }

    void MakeShow() {
        Engine::ActivationScope scope(scene.engine);
        MakeSnapper();
        show = &view.GetSceneObject().AddComponent<InfiniteSlideShow>();
        show->scrollRectSnapper = *snapper;
        show->timePerSlideS = 1;
    }

    float ContentX() { return content.GetTransform().localPosition.x; }
    // The child whose centre is nearest the carousel's centre.
    int Showing() {
        float center = view.GetTransform().GetPosition().x, best = 1e9f;
        int nearest = -1;
        const auto& slides = content.GetTransform().GetChildren();
        for (size_t i = 0; i < slides.size(); ++i)
            if (float d = std::abs(slides[i]->GetPosition().x - center); d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        return nearest;
    }
    // The slides shown, frame by frame, without repeats.
    std::vector<int> Watch(double seconds) {
        std::vector<int> seen;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            scene.engine.Step();
            if (int now = Showing(); seen.empty() || seen.back() != now)
                seen.push_back(now);
        }
        return seen;
    }
    void Finger(void (InputState::*what)(Vector2), float x, int frames = 1) {
        (input.*what)({x, 50});
        scene.engine.RunFrames(frames);
    }
};

TEST_F(CarouselTest, SnapToAChildGlidesThereOrJumpsAndIndexesPastTheLastChangeNothing) {
    AddSlides(3);
    MakeSnapper();
    int snapped = 0;
    snapper->OnSnappedEvent.AddListener([&](ScrollRectSnapper&) { ++snapped; });
    scene.engine.Step();

    snapper->SnapTo(2, true);
    EXPECT_NEAR(ContentX(), -250, 1e-3);
    EXPECT_EQ(snapper->Index, 2);
    EXPECT_FALSE(snapper->ExecuteSnap);

    for (int index : {3, 99, -1}) {
        snapper->SnapTo(index, false);
        EXPECT_EQ(snapper->Index, 2) << index;
        EXPECT_FALSE(snapper->ExecuteSnap) << index;
        scene.engine.RunFrames(30);
        EXPECT_NEAR(ContentX(), -250, 1e-3) << index;
    }

    // 0.3 s of straight glide from -250 to -50, then one report.
    snapper->SnapTo(0, false);
    scene.engine.RunFrames(10);
    EXPECT_NEAR(ContentX(), -250 + 200 * (9 / 60.0f) / 0.3f, 1);
    scene.engine.RunFrames(20);
    EXPECT_NEAR(ContentX(), -50, 1e-3);
    EXPECT_EQ(snapped, 1);
    scene.engine.RunFrames(30);
    EXPECT_EQ(snapped, 1);

    // Nearest: 40 units off slide 1 towards slide 0 still is slide 1.
    content.GetTransform().localPosition.x = -110;
    snapper->SnapToClosest();
    scene.engine.RunFrames(30);
    EXPECT_EQ(snapper->Index, 1);
    EXPECT_NEAR(ContentX(), -150, 1e-3);
}

TEST_F(CarouselTest, ThreeSlidesRunOneTwoThreeTheCopyThenJumpBackAndGoOn) {
    AddSlides(3);
    MakeShow();
    ASSERT_EQ(content.GetTransform().GetChildCount(), 4u);
    SceneObject* copy = show->GetFirstItemLastInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(content.GetTransform().GetChild(3), &copy->GetTransform());
    EXPECT_TRUE(Near(copy->GetComponent<Image>()->color, colors[0]));
    EXPECT_NEAR(WorldRect(*copy->GetComponent<RectTransform>()).x - WorldRect(content).x, 300,
                1e-3);

    // The copy (3) shows at 3 s; at 4 s the content is back on slide 0 at once, then glides on.
    EXPECT_EQ(Watch(5.5), (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(show->GetIndex(), 2);

    // New slides: the old copy goes at once and a new one closes the loop.
    show->OnDatachanged();
    EXPECT_EQ(content.GetTransform().GetChildCount(), 4u);
    EXPECT_NE(show->GetFirstItemLastInstance(), copy);
    scene.engine.Step();
    EXPECT_EQ(content.GetTransform().GetChildCount(), 4u);
}

TEST_F(CarouselTest, OneSlideStaysStill) {
    AddSlides(1);
    MakeShow();
    EXPECT_EQ(show->GetFirstItemLastInstance(), nullptr);
    EXPECT_EQ(Watch(5), (std::vector<int>{0}));
    EXPECT_NEAR(ContentX(), -50, 1e-3);
    EXPECT_EQ(content.GetTransform().GetChildCount(), 1u);
    EXPECT_EQ(view.GetSceneObject().GetComponent<Delayer>()->GetDelaysCount(), 0);
}

TEST_F(CarouselTest, DraggingStopsTheShowAndLettingGoSettlesOnTheNearestSlideAndGoesOn) {
    AddSlides(3);
    MakeShow();
    Delayer& timer = *view.GetSceneObject().GetComponent<Delayer>();
    scene.engine.RunFrames(30);

    // Left by 15 (the drag begins) and 70 more: most of the way to slide 1.
    Finger(&InputState::InjectPointerDown, 150);
    Finger(&InputState::InjectPointerMove, 135);
    Finger(&InputState::InjectPointerMove, 100);
    Finger(&InputState::InjectPointerMove, 65);
    EXPECT_EQ(timer.GetDelaysCount(), 0);
    EXPECT_NEAR(ContentX(), -120, 1e-3);
    Finger(&InputState::InjectPointerMove, 65, 120);
    EXPECT_NEAR(ContentX(), -120, 1e-3) << "held: nothing moves on";

    // Let go at speed: it settles exactly on slide 1, and a second later moves on to 2.
    Finger(&InputState::InjectPointerMove, 55);
    Finger(&InputState::InjectPointerUp, 55, 30);
    EXPECT_NEAR(ContentX(), -150, 1e-3);
    EXPECT_EQ(timer.GetDelaysCount(), 1);
    EXPECT_EQ(Watch(1.5), (std::vector<int>{1, 2}));

    // Caught again while settling: still only one timer once it settles.
    Finger(&InputState::InjectPointerDown, 150);
    Finger(&InputState::InjectPointerMove, 170);
    Finger(&InputState::InjectPointerUp, 190, 3);
    Finger(&InputState::InjectPointerDown, 150);
    Finger(&InputState::InjectPointerMove, 130);
    Finger(&InputState::InjectPointerUp, 110, 40);
    EXPECT_EQ(timer.GetDelaysCount(), 1);
    // And one slide a second from there on, through the jump back.
    EXPECT_EQ(Watch(3.2), (std::vector<int>{2, 3, 0, 1, 2}));
    EXPECT_EQ(timer.GetDelaysCount(), 1);
}

TEST_F(CarouselTest, TheEventfulScrollViewReportsEachEventAfterHandlingIt) {
    AddSlides(3);
    std::vector<std::string> log;
    view.OnInitializePotentialDragEvent.AddListener([&](PointerEventData&) {
        log.push_back(view.GetVelocity().x == 0 ? "may drag, stopped" : "may drag");
    });
    view.OnBeginDragEvent.AddListener(
        [&](PointerEventData&) { log.push_back(view.IsDragging() ? "begin, dragging" : "begin"); });
    view.OnDragEvent.AddListener([&](PointerEventData&) {
        log.push_back("drag " + std::to_string(std::lround(ContentX())));
    });
    view.OnEndDragEvent.AddListener(
        [&](PointerEventData&) { log.push_back(view.IsDragging() ? "end, dragging" : "end"); });
    view.OnScrollEvent.AddListener([&](PointerEventData&) {
        log.push_back("wheel " + std::to_string(std::lround(ContentX())));
    });
    view.inertia = false;
    scene.engine.Step();
    view.SetVelocity({300, 0});

    Finger(&InputState::InjectPointerDown, 150);
    Finger(&InputState::InjectPointerMove, 135);
    Finger(&InputState::InjectPointerMove, 115);
    Finger(&InputState::InjectPointerUp, 115);
    view.scrollSensitivity = 10;
    input.InjectScroll({1, 0});
    scene.engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"may drag, stopped", "begin, dragging", "drag -50",
                                             "drag -70", "end", "wheel -80"}));
}

}  // namespace
}  // namespace tollavex
