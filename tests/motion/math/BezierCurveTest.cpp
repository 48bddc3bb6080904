#include "motion/math/BezierCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

namespace tollavex {
namespace {

// A straight curve from 0 to 10 on x whose parameter runs slow at both ends
// (x = 10 · (3t² − 2t³)), so arc length and parameter differ.
BezierCurve SlowEndsLine(int segmentCount) {
    return BezierCurve({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, segmentCount);
}

TEST(BezierCurveTest, PointAtTimeFollowsTheCubicFormula) {
    BezierCurve curve({0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 2}, 8);
    EXPECT_EQ(curve.GetPointAtTime(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(curve.GetPointAtTime(1), (Vector3{4, 0, 2}));
    // 1/8·P0 + 3/8·P1 + 3/8·P2 + 1/8·P3
    EXPECT_EQ(curve.GetPointAtTime(0.5f), (Vector3{2, 3, 0.25f}));
}

TEST(BezierCurveTest, SamplesSpanTheWholeCurve) {
    BezierCurve curve = SlowEndsLine(5);
    const auto& points = curve.GetSegmentsPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(points[2], (Vector3{5, 0, 0}));
    EXPECT_EQ(points.back(), (Vector3{10, 0, 0}));

    const auto& lengths = curve.GetDistancesFromStartToPoint();
    ASSERT_EQ(lengths.size(), 5u);
    EXPECT_EQ(lengths[0], 0);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(lengths[i], points[i].x, 1e-5f);
    EXPECT_FLOAT_EQ(curve.GetTotalArcLength(), 10);
    EXPECT_FLOAT_EQ(curve.GetDistanceFromStartToPoint(2), 5);
    EXPECT_THROW(curve.GetDistanceFromStartToPoint(5), std::out_of_range);
}

TEST(BezierCurveTest, ParametricValueForTargetLength) {
    BezierCurve curve = SlowEndsLine(5);
    const auto& lengths = curve.GetDistancesFromStartToPoint();
    EXPECT_EQ(curve.GetParametricValueForTargetLength(0), 0);
    EXPECT_EQ(curve.GetParametricValueForTargetLength(curve.GetTotalArcLength()), 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(curve.GetParametricValueForTargetLength(lengths[i]), i / 4.0f);
    // Half way along the second segment.
    EXPECT_FLOAT_EQ(curve.GetParametricValueForTargetLength((lengths[1] + lengths[2]) / 2),
                    1.5f / 4);
    // Outside the curve it carries on along the end segments.
    EXPECT_LT(curve.GetParametricValueForTargetLength(-1), 0);
    EXPECT_GT(curve.GetParametricValueForTargetLength(11), 1);
}

TEST(BezierCurveTest, ParametricPointMovesAtConstantSpeed) {
    BezierCurve curve = SlowEndsLine(100);
    for (float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(curve.GetParametricPointAtTime(s).x, 10 * s, 0.01f) << "s = " << s;
}

TEST(BezierCurveTest, WritingPointsOrCountRecomputes) {
    BezierCurve curve = SlowEndsLine(5);
    curve.SetControlPoints({Vector3{0, 0, 0}, {0, 0, 0}, {0, 6, 0}, {0, 6, 0}});
    EXPECT_FLOAT_EQ(curve.GetTotalArcLength(), 6);
    EXPECT_EQ(curve.GetSegmentsPoints().back(), (Vector3{0, 6, 0}));

    curve.SetSegmentCount(9);
    EXPECT_EQ(curve.GetSegmentCount(), 9);
    EXPECT_EQ(curve.GetSegmentsPoints().size(), 9u);
    EXPECT_EQ(curve.GetDistancesFromStartToPoint().size(), 9u);

    curve.Initialize({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 4, 5}, 3);
    EXPECT_FLOAT_EQ(curve.GetTotalArcLength(), 5);
}

TEST(BezierCurveTest, TooFewSamplesAreRaisedToTwo) {
    for (int count : {1, 0, -4}) {
        LogCapture log;
        BezierCurve curve = SlowEndsLine(count);
        EXPECT_EQ(curve.GetSegmentCount(), BezierCurve::kMinSegmentCount);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "segment count"));
        EXPECT_FLOAT_EQ(curve.GetTotalArcLength(), 10);
        EXPECT_FLOAT_EQ(curve.GetParametricValueForTargetLength(5), 0.5f);
    }
}

TEST(BezierCurveTest, CurveWithoutLengthGivesFiniteParameters) {
    BezierCurve curve({}, {}, {}, {}, 6);
    EXPECT_EQ(curve.GetTotalArcLength(), 0);
    for (float length : {0.0f, 1.0f, -1.0f})
        EXPECT_TRUE(std::isfinite(curve.GetParametricValueForTargetLength(length)));
    EXPECT_EQ(curve.GetParametricPointAtTime(0.5f), (Vector3{}));
}

TEST(BezierCurveTest, DrawBezierSegmentsGivesTheLineEverySample) {
    struct RecordingLine {
        std::vector<Vector3> positions;
        void SetPositionCount(int count) { positions.assign(static_cast<size_t>(count), {}); }
        void SetPosition(int index, Vector3 p) { positions.at(static_cast<size_t>(index)) = p; }
    } line;
    BezierCurve curve = SlowEndsLine(7);
    curve.DrawBezierSegments(line);
    EXPECT_EQ(line.positions, curve.GetSegmentsPoints());
}

}  // namespace
}  // namespace tollavex
