// tollavex-icon: writes the app's icon as the scalable SVG and the PNG that are installed into
// the icon theme. The build runs it; the drawing is the one the window shows.
#include <cairo-svg.h>

#include <charconv>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/files/AtomicFile.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "scenes/AppIcon.h"

namespace {

// The SVG's own size in pixels; it scales to any size.
constexpr double SVG_SIZE = 256;

bool WriteSvg(const std::string& path) {
    tollavex::CairoSurfacePtr surface(cairo_svg_surface_create(path.c_str(), SVG_SIZE, SVG_SIZE));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    tollavex::CairoContextPtr cr(cairo_create(surface.get()));
    tollavex::PaintAppIcon(cr.get(), SVG_SIZE);
    cr.reset();
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

bool WritePng(const std::string& path, int size) {
    auto icon = tollavex::DrawAppIcon(size);
    if (!icon)
        return false;
    const auto bytes = tollavex::ImageCodec::EncodePNG(*icon);
    if (bytes.empty())
        return false;
    tollavex::AtomicFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 4 ? argv[3] : "";
    const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || parsed.ec != std::errc() || size < 16 || size > 1024) {
        std::cerr << "usage: tollavex-icon ICON.svg ICON.png SIZE (16 to 1024)\n";
        return 2;
    }
    try {
        if (!WriteSvg(argv[1])) {
            std::cerr << "tollavex-icon: cannot write " << argv[1] << "\n";
            return 1;
        }
        if (!WritePng(argv[2], size)) {
            std::cerr << "tollavex-icon: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "tollavex-icon: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
