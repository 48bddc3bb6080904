#include "platform/render/Texture.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/Revision.h"

namespace tollavex {

namespace {

uint32_t* Row(cairo_surface_t* s, int height, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       (height - 1 - y) * cairo_image_surface_get_stride(s));
}

cv::Mat MatOf(cairo_surface_t* s) {
    return cv::Mat(cairo_image_surface_get_height(s), cairo_image_surface_get_width(s), CV_8UC4,
                   cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) {
        Log::Error("Texture size out of range: " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        Log::Error("Could not allocate a texture of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(surface), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels32(int width, int height,
                                               std::span<const Color32> pixels, std::string name) {
    if (static_cast<int64_t>(width) * height != static_cast<int64_t>(pixels.size())) {
        Log::Error("Texture pixel count does not match its size");
        return nullptr;
    }
    auto texture = Create(width, height, std::move(name));
    if (texture)
        texture->SetPixels32(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(CairoSurfacePtr surface, std::string name) {
    if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface.get()) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
        Log::Error("Texture needs an ARGB32 image surface");
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    return std::make_shared<Texture>(std::move(surface), std::move(name));
}

Texture::Texture(CairoSurfacePtr surface, std::string name)
    : name(std::move(name)),
      surface(std::move(surface)),
      width(cairo_image_surface_get_width(this->surface.get())),
      height(cairo_image_surface_get_height(this->surface.get())),
      revision(NextRevision()) {}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return StraightColor(GetRawPixel(x, y));
}

Color Texture::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = Row(surface.get(), height, y);
        for (int x = 0; x < width; ++x)
            out.push_back(StraightColor(row[x]));
    }
    return out;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    Row(surface.get(), height, y)[x] = PremultipliedPixel(Color32::FromColor(color));
    MarkDirty();
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<size_t>(width) * height) {
        Log::Error("SetPixels32: pixel count does not match the texture");
        return false;
    }
    cairo_surface_flush(surface.get());
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(surface.get(), height, y);
        const Color32* src = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = PremultipliedPixel(src[x]);
    }
    MarkDirty();
    return true;
}

void Texture::Fill(Color color) {
    cairo_surface_flush(surface.get());
    uint32_t value = PremultipliedPixel(Color32::FromColor(color));
    for (int y = 0; y < height; ++y)
        std::fill_n(Row(surface.get(), height, y), width, value);
    MarkDirty();
}

std::shared_ptr<Texture> Texture::Clone() const {
    return Crop({0, 0, width, height});
}

std::shared_ptr<Texture> Texture::Crop(RectInt rect) const {
    RectInt r = rect.Intersect({0, 0, width, height});
    if (r.IsEmpty()) {
        Log::Warning("Crop of a texture outside its pixels");
        return nullptr;
    }
    auto out = Create(r.width, r.height, name);
    if (out)
        out->CopyPixels(*this, r, 0, 0);
    return out;
}

void Texture::CopyPixels(const Texture& source, RectInt sourceRect, int destX, int destY) {
    RectInt src = sourceRect.Intersect({0, 0, source.width, source.height});
    // Shift the destination by what clipping took off the source, then clip to this texture.
    destX += src.x - sourceRect.x;
    destY += src.y - sourceRect.y;
    RectInt dst = RectInt{destX, destY, src.width, src.height}.Intersect({0, 0, width, height});
    if (src.IsEmpty() || dst.IsEmpty())
        return;
    int sx = src.x + (dst.x - destX), sy = src.y + (dst.y - destY);
    cairo_surface_flush(surface.get());
    cairo_surface_flush(source.surface.get());
    for (int row = 0; row < dst.height; ++row) {
        std::memcpy(Row(surface.get(), height, dst.y + row) + dst.x,
                    Row(source.surface.get(), source.height, sy + row) + sx,
                    static_cast<size_t>(dst.width) * 4);
    }
    MarkDirty();
}

void Texture::MarkDirty() {
    cairo_surface_mark_dirty(surface.get());
    revision = NextRevision();
}

cairo_surface_t* Texture::GetMipSurface(int level) const {
    if (level <= 0)
        return surface.get();
    if (mipsRevision != revision) {
        mips.clear();
        mipsRevision = revision;
    }
    while (static_cast<int>(mips.size()) < level) {
        cairo_surface_t* previous = mips.empty() ? surface.get() : mips.back().get();
        int w = cairo_image_surface_get_width(previous),
            h = cairo_image_surface_get_height(previous);
        if (w == 1 && h == 1)
            break;
        CairoSurfacePtr next(cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, std::max(1, (w + 1) / 2), std::max(1, (h + 1) / 2)));
        cairo_surface_flush(previous);
        // Premultiplied pixels average without colour fringes at transparent edges.
        cv::Mat to = MatOf(next.get());
        cv::resize(MatOf(previous), to, to.size(), 0, 0, cv::INTER_AREA);
        cairo_surface_mark_dirty(next.get());
        mips.push_back(std::move(next));
    }
    return mips.empty() ? surface.get() : mips[std::min<size_t>(level, mips.size()) - 1].get();
}

}  // namespace tollavex
