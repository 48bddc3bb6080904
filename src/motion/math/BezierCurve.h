#pragma once

#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace tollavex {

// A cubic Bézier curve sampled into a polyline, so that points can be found by arc length and
// an object can travel it at constant speed.
class BezierCurve {
  public:
    // Fewer samples cannot measure a length.
    static constexpr int kMinSegmentCount = 2;

    BezierCurve();
    BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentCount);

    void Initialize(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentCount);

    const std::array<Vector3, 4>& GetControlPoints() const { return controlPoints; }
    void SetControlPoints(const std::array<Vector3, 4>& points);
    // Samples from the first control point to the last, both included.
    const std::vector<Vector3>& GetSegmentsPoints() const { return segmentsPoints; }
    int GetSegmentCount() const { return segmentCount; }
    // Counts below kMinSegmentCount are raised to it.
    void SetSegmentCount(int count);
    float GetTotalArcLength() const { return length; }

    // Samples the curve again and measures it.
    void CalculateParameters();

    Vector3 GetPointAtTime(float t) const;
    // The curve parameter at which the sampled polyline is `targetLength` long: 0 at the start,
    // 1 at GetTotalArcLength(), extrapolated along the end segments outside that range.
    float GetParametricValueForTargetLength(float targetLength) const;
    // The point at fraction `s` of the arc length.
    Vector3 GetParametricPointAtTime(float s) const;

    // Arc length from the first sample to sample `index`; throws std::out_of_range past the
    // samples.
    float GetDistanceFromStartToPoint(int index) const;
    const std::vector<float>& GetDistancesFromStartToPoint() const { return arcLengths; }

    // Gives `line` one position per sample, in order. Any type with SetPositionCount(int) and
    // SetPosition(int, Vector3) will do.
    template <typename Line>
    void DrawBezierSegments(Line& line) const {
        line.SetPositionCount(static_cast<int>(segmentsPoints.size()));
        for (size_t i = 0; i < segmentsPoints.size(); ++i)
            line.SetPosition(static_cast<int>(i), segmentsPoints[i]);
    }

  private:
    void CalculateBezierSegmentsPoints();
    void CalculateBezierSegmentsLength();
    static int ValidSegmentCount(int count);

    std::array<Vector3, 4> controlPoints{};
    int segmentCount = kMinSegmentCount;
    std::vector<Vector3> segmentsPoints;
    std::vector<float> arcLengths;
    float length = 0;
};

}  // namespace tollavex
