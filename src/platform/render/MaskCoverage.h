#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/CairoHandles.h"
#include "platform/render/Rect.h"

namespace tollavex {

class CameraView;
class DrawItem;
class SpriteMask;

// The alpha surfaces that clip masked renderers during one camera render: the union of the
// masks that cover a sorting position (or everything outside it), one surface the size of the
// camera's pixel rectangle per distinct set of masks, built when first asked for.
class MaskCoverage {
  public:
    MaskCoverage(const CameraView& view, const std::vector<const SpriteMask*>& masks);
    ~MaskCoverage();

    // None when no mask covers the position. The surface's (0, 0) is the device rectangle's
    // top-left corner.
    cairo_surface_t* Get(int sortingLayerID, int sortingOrder, bool inside);
    RectInt GetDeviceRect() const { return deviceRect; }

  private:
    RectInt deviceRect;
    std::vector<const SpriteMask*> masks;
    std::vector<std::unique_ptr<DrawItem>> coverage;  // per mask, none when it shows nothing
    std::map<std::pair<std::vector<int>, bool>, CairoSurfacePtr> surfaces;
};

}  // namespace tollavex
