#include "motion/math/BezierCurve.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace tollavex {

BezierCurve::BezierCurve() {
    CalculateParameters();
}

BezierCurve::BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentCount) {
    Initialize(p0, p1, p2, p3, segmentCount);
}

void BezierCurve::Initialize(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int count) {
    controlPoints = {p0, p1, p2, p3};
    segmentCount = ValidSegmentCount(count);
    CalculateParameters();
}

void BezierCurve::SetControlPoints(const std::array<Vector3, 4>& points) {
    controlPoints = points;
    CalculateParameters();
}

void BezierCurve::SetSegmentCount(int count) {
    segmentCount = ValidSegmentCount(count);
    CalculateParameters();
}

int BezierCurve::ValidSegmentCount(int count) {
    if (count >= kMinSegmentCount)
        return count;
    Log::Warning("Bezier curve segment count raised to " + std::to_string(kMinSegmentCount) +
                 " from " + std::to_string(count));
    return kMinSegmentCount;
}

void BezierCurve::CalculateParameters() {
    CalculateBezierSegmentsPoints();
    CalculateBezierSegmentsLength();
}

void BezierCurve::CalculateBezierSegmentsPoints() {
    // The samples span the whole curve, so sample i sits at the parameter i / (n - 1) that the
    // arc-length lookup gives back for it.
    segmentsPoints.resize(static_cast<size_t>(segmentCount));
    const float last = static_cast<float>(segmentCount - 1);
    for (int i = 0; i < segmentCount; ++i)
        segmentsPoints[static_cast<size_t>(i)] = GetPointAtTime(static_cast<float>(i) / last);
}

void BezierCurve::CalculateBezierSegmentsLength() {
    arcLengths.assign(segmentsPoints.size(), 0.0f);
    for (size_t i = 1; i < segmentsPoints.size(); ++i)
        arcLengths[i] = arcLengths[i - 1] + (segmentsPoints[i] - segmentsPoints[i - 1]).Magnitude();
    length = arcLengths.back();
}

Vector3 BezierCurve::GetPointAtTime(float t) const {
    const float s = 1 - t;
    const auto& p = controlPoints;
    return p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) +
           p[3] * (t * t * t);
}

float BezierCurve::GetParametricValueForTargetLength(float targetLength) const {
    const int n = static_cast<int>(arcLengths.size());
    int lo = 0;
    int hi = n - 1;
    int mid = 0;
    while (lo < hi) {
        mid = lo + (hi - lo) / 2;
        if (arcLengths[static_cast<size_t>(mid)] < targetLength)
            lo = mid + 1;
        else
            hi = mid;
    }
    int index = mid;
    if (arcLengths[static_cast<size_t>(index)] > targetLength)
        --index;
    // The last mid is below n - 1, so index + 1 is always a sample.
    index = std::clamp(index, 0, n - 2);

    const float before = arcLengths[static_cast<size_t>(index)];
    const float segment = arcLengths[static_cast<size_t>(index) + 1] - before;
    const float last = static_cast<float>(n - 1);
    // Coinciding samples have no length to interpolate over.
    if (before == targetLength || segment == 0)
        return static_cast<float>(index) / last;
    return ((targetLength - before) / segment + static_cast<float>(index)) / last;
}

Vector3 BezierCurve::GetParametricPointAtTime(float s) const {
    return GetPointAtTime(GetParametricValueForTargetLength(length * s));
}

float BezierCurve::GetDistanceFromStartToPoint(int index) const {
    return arcLengths.at(static_cast<size_t>(index));
}

}  // namespace tollavex
