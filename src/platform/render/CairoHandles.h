#pragma once

#include <cairo.h>

#include <memory>

namespace tollavex {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

// Owning handles; each holds one cairo reference.
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// A second owner of a surface someone else holds.
inline CairoSurfacePtr ShareSurface(cairo_surface_t* surface) {
    return CairoSurfacePtr(cairo_surface_reference(surface));
}

}  // namespace tollavex
