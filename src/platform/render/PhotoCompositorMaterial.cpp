#include "platform/render/PhotoCompositorMaterial.h"

#include <opencv2/imgproc.hpp>

namespace tollavex {

void PhotoCompositorMaterial::SetMask(std::shared_ptr<Texture> newMask, MaskChannel newChannel) {
    mask = std::move(newMask);
    channel = newChannel;
    Touch();
}

std::shared_ptr<Texture> PhotoCompositorMaterial::Apply(const Texture& source) const {
    auto out = Material::Apply(source);
    if (!out || !mask)
        return out;

    // One straight 8-bit value per mask pixel; the mask's rows are top down like the source's.
    cv::Mat maskPixels(mask->GetHeight(), mask->GetWidth(), CV_8UC4,
                       const_cast<uint8_t*>(mask->GetData()), mask->GetStride());
    cv::Mat values(maskPixels.size(), CV_8UC1);
    for (int y = 0; y < maskPixels.rows; ++y) {
        const auto* row = maskPixels.ptr<uint32_t>(y);
        auto* to = values.ptr<uint8_t>(y);
        for (int x = 0; x < maskPixels.cols; ++x) {
            Color32 c = StraightColor(row[x]);
            to[x] = channel == MaskChannel::Red ? c.r : c.a;
        }
    }
    if (values.cols != out->GetWidth() || values.rows != out->GetHeight())
        cv::resize(values, values, cv::Size(out->GetWidth(), out->GetHeight()), 0, 0,
                   cv::INTER_LINEAR);

    // Premultiplied colour times the mask is the straight colour with the mask as alpha.
    for (int y = 0; y < out->GetHeight(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out->GetData() + y * out->GetStride());
        const auto* m = values.ptr<uint8_t>(y);
        for (int x = 0; x < out->GetWidth(); ++x) {
            uint32_t p = row[x], f = m[x];
            auto scale = [f](uint32_t v) { return (v * f + 127) / 255; };
            row[x] = (scale(p >> 24) << 24) | (scale((p >> 16) & 0xFF) << 16) |
                     (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
        }
    }
    out->MarkDirty();
    return out;
}

}  // namespace tollavex
