#include "platform/render/text/AlphaBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tollavex {
namespace {

constexpr int kPasses = 3;

// Radii of three boxes whose repeated application has the variance of the Gaussian.
std::array<int, kPasses> BoxRadii(double sigma) {
    const double idealWidth = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
    int lower = static_cast<int>(std::floor(idealWidth));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double idealLowerCount =
        (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
        (-4.0 * lower - 4.0);
    const int lowerCount = static_cast<int>(std::lround(idealLowerCount));
    std::array<int, kPasses> radii{};
    for (int i = 0; i < kPasses; ++i)
        radii[i] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// Divides a window's sum by its size with a multiply: a division per pixel dominates
// the blur otherwise.
// (Exact, rounded to nearest, for every sum of 8-bit values.)
struct WindowAverage {
    int window;
    uint64_t multiplier;
    explicit WindowAverage(int radius)
        : window(2 * radius + 1), multiplier(((uint64_t{1} << 32) + window - 1) / window) {}
    uint8_t operator()(int sum) const {
        return static_cast<uint8_t>(((uint64_t(sum) + window / 2) * multiplier) >> 32);
    }
};

// A plain copy of the pixels, so that every pass reads unblurred input.
struct AlphaPlane {
    int width, height;
    std::vector<uint8_t> values;
    uint8_t* Row(int y) { return values.data() + size_t(y) * width; }
};

void BoxRows(AlphaPlane& plane, int radius, std::vector<uint8_t>& line) {
    const WindowAverage average(radius);
    line.resize(plane.width);
    for (int y = 0; y < plane.height; ++y) {
        uint8_t* row = plane.Row(y);
        std::copy(row, row + plane.width, line.begin());
        int sum = 0;
        for (int x = 0; x < radius && x < plane.width; ++x)
            sum += line[x];
        for (int x = 0; x < plane.width; ++x) {
            if (x + radius < plane.width)
                sum += line[x + radius];
            if (x - radius - 1 >= 0)
                sum -= line[x - radius - 1];
            row[x] = average(sum);
        }
    }
}

// Row by row with a running sum per column, which reads memory in order.
void BoxColumns(AlphaPlane& plane, int radius, std::vector<uint8_t>& source,
                std::vector<int>& sums) {
    const WindowAverage average(radius);
    source = plane.values;
    sums.assign(plane.width, 0);
    const auto sourceRow = [&](int y) { return source.data() + size_t(y) * plane.width; };
    for (int y = 0; y < radius && y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            sums[x] += sourceRow(y)[x];
    for (int y = 0; y < plane.height; ++y) {
        if (y + radius < plane.height) {
            const uint8_t* entering = sourceRow(y + radius);
            for (int x = 0; x < plane.width; ++x)
                sums[x] += entering[x];
        }
        if (y - radius - 1 >= 0) {
            const uint8_t* leaving = sourceRow(y - radius - 1);
            for (int x = 0; x < plane.width; ++x)
                sums[x] -= leaving[x];
        }
        uint8_t* row = plane.Row(y);
        for (int x = 0; x < plane.width; ++x)
            row[x] = average(sums[x]);
    }
}

}  // namespace

void BlurAlphaSurface(cairo_surface_t* surface, double sigmaPx) {
    if (!(sigmaPx > 0) || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_A8)
        return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data == nullptr || width == 0 || height == 0)
        return;

    AlphaPlane plane{width, height, std::vector<uint8_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        std::copy(data + y * stride, data + y * stride + width, plane.Row(y));
    std::vector<uint8_t> line, source;
    std::vector<int> sums;
    for (int radius : BoxRadii(sigmaPx)) {
        if (radius <= 0)
            continue;
        BoxRows(plane, radius, line);
        BoxColumns(plane, radius, source, sums);
    }
    for (int y = 0; y < height; ++y)
        std::copy(plane.Row(y), plane.Row(y) + width, data + y * stride);
    cairo_surface_mark_dirty(surface);
}

}  // namespace tollavex
