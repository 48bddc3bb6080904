#include "motion/aligner/Aligner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace tollavex {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(MathUtils::EqualsApproximately(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // q and -q are the same rotation.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                      actual.w * expected.w;
    EXPECT_NEAR(std::abs(dot), 1, 1e-5f);
}

struct Flags {
    bool left = false, right = false, centerX = false;
    bool top = false, bottom = false, centerY = false;
};

// Measures like a mesh until it is told to fail.
class FailingRenderer : public LocalBoundsRenderer {
  public:
    bool failing = true;
    Bounds GetBounds() const override {
        if (failing)
            throw std::runtime_error("bounds unavailable");
        return LocalBoundsRenderer::GetBounds();
    }
};

// A photo of 2 × 1 units and a square frame of 4 × 4 around (10, 5) at z 3: the frame's
// edges are left 8, right 12, bottom 3, top 7.
class AlignerTest : public ::testing::Test {
  protected:
    AlignerTest() {
        frame.GetTransform().localPosition = {10, 5, 3};
        frame.AddComponent<MeshRenderer>().localBounds = {{}, {2, 2, 0}};
        photoMesh.localBounds = {{}, {1, 0.5f, 0}};
        aligner.reference = &frame;
    }

    void SetFlags(const Flags& flags) {
        aligner.alignLeft = flags.left;
        aligner.alignRight = flags.right;
        aligner.alignCenterX = flags.centerX;
        aligner.alignTop = flags.top;
        aligner.alignBottom = flags.bottom;
        aligner.alignCenterY = flags.centerY;
    }
    Vector3 PhotoPosition() const { return photo.GetTransform().GetPosition(); }
    Vector3 PhotoScale() const { return photo.GetTransform().localScale; }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& frame = scene.CreateObject("Frame");
    SceneObject& photo = scene.CreateObject("Photo");
    MeshRenderer& photoMesh = photo.AddComponent<MeshRenderer>();
    Aligner& aligner = photo.AddComponent<Aligner>();
};

TEST_F(AlignerTest, EdgeAndCentreFlagsPlaceEachAxis) {
    struct Case {
        const char* name;
        Flags flags;
        AlignMode mode;
        float x, y;
    };
    const Case cases[] = {
        {"left inside", {.left = true}, AlignMode::INSIDE, 9, 0},
        {"left outside", {.left = true}, AlignMode::OUTSIDE, 13, 0},
        {"right inside", {.right = true}, AlignMode::INSIDE, 11, 0},
        {"right outside touches from the left", {.right = true}, AlignMode::OUTSIDE, 7, 0},
        {"top inside", {.top = true}, AlignMode::INSIDE, 0, 6.5f},
        {"top outside", {.top = true}, AlignMode::OUTSIDE, 0, 2.5f},
        {"bottom inside", {.bottom = true}, AlignMode::INSIDE, 0, 3.5f},
        {"bottom outside", {.bottom = true}, AlignMode::OUTSIDE, 0, 7.5f},
        {"both centres", {.centerX = true, .centerY = true}, AlignMode::INSIDE, 10, 5},
        {"centre before edge", {.left = true, .centerX = true}, AlignMode::INSIDE, 10, 0},
        {"left and bottom outside", {.left = true, .bottom = true}, AlignMode::OUTSIDE, 13, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photo.GetTransform().localPosition = {};
        SetFlags(c.flags);
        aligner.alignMode = c.mode;
        aligner.Align();
        ExpectNear(PhotoPosition(), {c.x, c.y, 3});
        ExpectNear(PhotoScale(), Vector3::One());
        EXPECT_TRUE(aligner.GetIsInitialized());
    }
}

TEST_F(AlignerTest, AllFourEdgesFitCoverOrStretch) {
    struct Case {
        const char* name;
        Vector2 photoHalf;
        bool preserveAspectRatio;
        AlignMode mode;
        Vector3 scale;
    };
    // The photo starts at scale (0.5, 0.5, 7), so the factors multiply the old scale.
    const Case cases[] = {
        {"wide fits to the width", {1, 0.5f}, true, AlignMode::INSIDE, {1, 1, 7}},
        {"wide covers with the height", {1, 0.5f}, true, AlignMode::OUTSIDE, {2, 2, 7}},
        {"tall fits to the height", {0.5f, 1}, true, AlignMode::INSIDE, {1, 1, 7}},
        {"tall covers with the width", {0.5f, 1}, true, AlignMode::OUTSIDE, {2, 2, 7}},
        {"stretch", {1, 0.5f}, false, AlignMode::INSIDE, {1, 2, 7}},
        {"stretch ignores the mode", {1, 0.5f}, false, AlignMode::OUTSIDE, {1, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photo.GetTransform().localPosition = {};
        photo.GetTransform().localScale = {0.5f, 0.5f, 7};
        photoMesh.localBounds = {{}, {c.photoHalf.x * 2, c.photoHalf.y * 2, 0}};
        // The centre flags do not count when all four edges are set.
        SetFlags({.left = true, .right = true, .centerX = true, .top = true, .bottom = true});
        aligner.preserveAspectRatio = c.preserveAspectRatio;
        aligner.alignMode = c.mode;
        aligner.Align();
        ExpectNear(PhotoScale(), c.scale);
        ExpectNear(PhotoPosition(), {10, 5, 3});
    }
}

TEST_F(AlignerTest, EdgeAfterScalingUsesTheHalfHeightMeasuredBefore) {
    SetFlags({.left = true, .right = true, .top = true});
    aligner.Align();
    ExpectNear(PhotoScale(), {2, 2, 1});
    // Top 7 minus the half height before scaling (0.5), not after (1).
    ExpectNear(PhotoPosition(), {10, 6.5f, 3});
}

TEST_F(AlignerTest, FramingZoomsAboutTheReferenceCentreAndShiftsWithoutDriftingOverFrames) {
    // As a card photo stands: as wide as its window, on the window's bottom edge.
    SetFlags({.left = true, .right = true, .bottom = true});
    aligner.checkEveryFrame = true;
    engine.RunFrames(3);
    ExpectNear(PhotoPosition(), {10, 4, 3});
    ExpectNear(PhotoScale(), {2, 2, 1});

    struct Case {
        const char* name;
        float zoom;
        Vector2 shift;
        Vector3 position, scale;
    };
    const Case cases[] = {
        // 1 below the window's centre, zoomed by 1.5: 1.5 below it.
        {"zoomed", 1.5f, {}, {10, 3.5f, 3}, {3, 3, 1}},
        // A quarter of the 4-unit window to the right, half of it down.
        {"zoomed and shifted", 1.5f, {0.25f, -0.5f}, {11, 1.5f, 3}, {3, 3, 1}},
        {"shifted only", 1, {-0.5f, 0}, {8, 4, 3}, {2, 2, 1}},
        {"unframed again", 1, {}, {10, 4, 3}, {2, 2, 1}},
        {"no zoom of 0", 0, {}, {10, 4, 3}, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aligner.zoom = c.zoom;
        aligner.shift = c.shift;
        aligner.Align();
        ExpectNear(PhotoPosition(), c.position);
        ExpectNear(PhotoScale(), c.scale);
        engine.RunFrames(3);  // every frame measures the unframed photo again
        ExpectNear(PhotoPosition(), c.position);
        ExpectNear(PhotoScale(), c.scale);
    }
}

TEST_F(AlignerTest, SomethingWithoutHeightIsNotScaledToAHeight) {
    photoMesh.localBounds = {{}, {1, 0, 0}};  // a line 2 units wide
    struct Case {
        const char* name;
        Flags flags;
        bool preserveAspectRatio;
        AlignMode mode;
        Vector3 scale;
    };
    const Flags allFour{.left = true, .right = true, .top = true, .bottom = true};
    const Case cases[] = {
        {"stretch", allFour, false, AlignMode::INSIDE, {2, 1, 1}},
        {"fit inside", allFour, true, AlignMode::INSIDE, {2, 2, 1}},
        {"cover", allFour, true, AlignMode::OUTSIDE, {1, 1, 1}},
        {"top and bottom", {.top = true, .bottom = true}, true, AlignMode::INSIDE, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photo.GetTransform().localPosition = {};
        photo.GetTransform().localScale = Vector3::One();
        SetFlags(c.flags);
        aligner.preserveAspectRatio = c.preserveAspectRatio;
        aligner.alignMode = c.mode;
        aligner.Align();
        ExpectNear(PhotoScale(), c.scale);
        EXPECT_NEAR(PhotoPosition().y, 5, 1e-5f);
    }
}

TEST_F(AlignerTest, NothingToAlignWithLeavesThePlacement) {
    SceneObject& empty = scene.CreateObject("Empty");
    empty.GetTransform().localPosition = {4, 4, 4};
    struct Case {
        const char* name;
        SceneObject* reference;
        Bounds photoBounds;
        bool rotationReset;
    };
    const Case cases[] = {
        {"no reference", nullptr, photoMesh.localBounds, false},
        {"reference draws nothing", &empty, photoMesh.localBounds, true},
        {"photo draws nothing", &frame, Bounds{}, true},
    };
    const Quaternion tilted = Quaternion::Euler(0, 0, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photo.GetTransform().localPosition = {1, 2, 0};
        photo.GetTransform().localRotation = tilted;
        photoMesh.localBounds = c.photoBounds;
        aligner.reference = c.reference;
        SetFlags({.centerX = true, .centerY = true});
        aligner.Align();
        ExpectNear(PhotoPosition(), {1, 2, 0});
        ExpectNear(PhotoScale(), Vector3::One());
        ExpectSameRotation(photo.GetTransform().GetRotation(),
                           c.rotationReset ? Quaternion::Identity() : tilted);
        EXPECT_FALSE(aligner.GetIsInitialized());
    }
}

TEST_F(AlignerTest, MeasuresItselfUnrotatedAndThenTakesTheReferenceRotation) {
    photo.GetTransform().localRotation = Quaternion::Euler(0, 0, 45);
    const Quaternion frameRotation = Quaternion::Euler(0, 0, 90);
    frame.GetTransform().localRotation = frameRotation;
    SetFlags({.centerX = true});
    aligner.Align();
    EXPECT_NEAR(aligner.GetHalfDimension().x, 1, 1e-5f);
    EXPECT_NEAR(aligner.GetHalfDimension().y, 0.5f, 1e-5f);
    ExpectSameRotation(photo.GetTransform().GetRotation(), frameRotation);
}

TEST_F(AlignerTest, AlignZTakesTheReferenceDepthOrKeepsItsOwn) {
    for (const bool alignZ : {false, true}) {
        SCOPED_TRACE(alignZ);
        photo.GetTransform().localPosition = {0, 0, -2};
        aligner.alignZ = alignZ;
        SetFlags({.centerX = true});
        aligner.Align();
        EXPECT_EQ(PhotoPosition().z, alignZ ? 3 : -2);
    }
}

TEST_F(AlignerTest, TheFlagSwitchedOnLastWinsItsAxis) {
    struct Axis {
        const char* name;
        bool Aligner::*edge;
        bool Aligner::*center;
        float Vector3::*coordinate;
        float atEdge, centred;
    };
    const Axis axes[] = {
        {"horizontal", &Aligner::alignLeft, &Aligner::alignCenterX, &Vector3::x, 9, 10},
        {"vertical", &Aligner::alignTop, &Aligner::alignCenterY, &Vector3::y, 6.5f, 5},
    };
    for (const Axis& axis : axes) {
        SCOPED_TRACE(axis.name);
        aligner.*axis.center = true;
        engine.Step();
        EXPECT_FLOAT_EQ(PhotoPosition().*axis.coordinate, axis.centred);

        aligner.*axis.edge = true;
        engine.Step();
        EXPECT_FALSE(aligner.*axis.center);
        EXPECT_TRUE(aligner.*axis.edge);
        EXPECT_FLOAT_EQ(PhotoPosition().*axis.coordinate, axis.atEdge);

        aligner.*axis.center = true;
        engine.Step();
        EXPECT_FALSE(aligner.*axis.edge);
        EXPECT_TRUE(aligner.*axis.center);
        EXPECT_FLOAT_EQ(PhotoPosition().*axis.coordinate, axis.centred);
    }
}

TEST_F(AlignerTest, FramesRealignOnlyOnAFlagChangeUnlessCheckingEveryFrame) {
    SetFlags({.centerX = true});
    engine.Step();
    EXPECT_FLOAT_EQ(PhotoPosition().x, 10);

    frame.GetTransform().localPosition = {20, 5, 3};
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(PhotoPosition().x, 10);

    aligner.checkEveryFrame = true;
    engine.Step();
    EXPECT_FLOAT_EQ(PhotoPosition().x, 20);
}

TEST_F(AlignerTest, SettingTheReferenceAlignsAtOnce) {
    SceneObject& slot = scene.CreateObject("Slot");
    slot.GetTransform().localPosition = {-10, 0, 0};
    slot.AddComponent<MeshRenderer>().localBounds = {{}, {1, 1, 0}};
    SetFlags({.centerX = true});
    aligner.SetReference(&slot);
    EXPECT_EQ(aligner.GetReference(), &slot);
    EXPECT_FLOAT_EQ(PhotoPosition().x, -10);
}

TEST_F(AlignerTest, AFailingFramePassIsLoggedAndRetriedOnTheNextChange) {
    auto& failing = frame.AddComponent<FailingRenderer>();
    failing.localBounds = {{}, {2, 2, 0}};
    SetFlags({.centerX = true});
    EXPECT_THROW(aligner.Align(), std::runtime_error);

    LogCapture log;
    EXPECT_NO_THROW(engine.Step());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bounds unavailable"));
    EXPECT_FLOAT_EQ(PhotoPosition().x, 0);

    failing.failing = false;
    engine.Step();
    EXPECT_FLOAT_EQ(PhotoPosition().x, 0);
    aligner.alignCenterY = true;
    engine.Step();
    ExpectNear(PhotoPosition(), {10, 5, 3});
}

TEST_F(AlignerTest, FrustumDistanceFollowsTheDefaultCamera) {
    SceneObject& rig = scene.CreateObject("Rig");
    rig.GetTransform().localPosition = {0, 0, -10};
    auto& camera = rig.AddComponent<Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 90;
    aligner.reference = &rig;
    aligner.defaultFrustumCamera = &camera;
    SetFlags({.centerX = true});
    engine.Step();
    // The camera looks at z = 0 from 10 units away; the default screen's aspect is 0.5625.
    EXPECT_FLOAT_EQ(aligner.frustumDistance, 10);
    EXPECT_NEAR(aligner.GetReferenceHalfDimension().x, 5.625f, 1e-4f);
    EXPECT_NEAR(aligner.GetReferenceHalfDimension().y, 10, 1e-4f);
}

TEST_F(AlignerTest, TheCreationPassMeasuresItsOwnObjectAsInactive) {
    for (const bool includeInactive : {false, true}) {
        SCOPED_TRACE(includeInactive);
        SceneObject& badge = scene.CreateObject("Badge");
        badge.GetTransform().localRotation = Quaternion::Euler(0, 0, 20);
        Aligner* badgeAligner = nullptr;
        {
            Engine::ActivationScope scope(engine);
            badge.AddComponent<MeshRenderer>().localBounds = {{}, {1, 1, 0}};
            badgeAligner = &badge.AddComponent<Aligner>();
            badgeAligner->reference = &frame;
            badgeAligner->alignCenterX = badgeAligner->alignCenterY = true;
            badgeAligner->includeInactive = includeInactive;
        }
        EXPECT_TRUE(badge.ActiveSelf());
        EXPECT_EQ(badgeAligner->GetIsInitialized(), includeInactive);
        ExpectNear(badge.GetTransform().GetPosition(),
                   includeInactive ? Vector3{10, 5, 3} : Vector3{});
        ExpectSameRotation(badge.GetTransform().GetRotation(), Quaternion::Identity());
    }
}

}  // namespace
}  // namespace tollavex
