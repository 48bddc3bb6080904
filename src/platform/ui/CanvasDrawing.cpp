#include "platform/ui/CanvasDrawing.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/DrawState.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace tollavex {

bool CanvasDrawing::Draw(Canvas& canvas, Texture& screen) {
    canvas.UpdateLayout();
    int height = screen.GetHeight();
    CairoContextPtr context(cairo_create(screen.GetSurface()));
    cairo_t* cr = context.get();

    VisitCanvasGraphics(canvas.GetSceneObject(), [&](const GraphicVisit& visit) {
        if (!(visit.groupAlpha > 0) || !(visit.graphic.color.a > 0))
            return;
        cairo_save(cr);
        for (RectTransform* mask : visit.masks) {
            cairo_matrix_t maskToDevice =
                RectTransformUtility::LocalToDevice(mask->GetTransform(), height);
            Rect r = mask->GetRect();
            cairo_save(cr);
            cairo_transform(cr, &maskToDevice);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_restore(cr);
            cairo_clip(cr);
        }
        cairo_matrix_t localToDevice =
            RectTransformUtility::LocalToDevice(visit.graphic.GetTransform(), height);
        visit.graphic.Draw(cr, localToDevice, visit.groupAlpha);
        cairo_restore(cr);
    });

    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    context.reset();
    screen.MarkDirty();
    return ok;
}

bool CanvasDrawing::AddDrawState(Canvas& canvas, const Texture& screen, DrawState& state) {
    canvas.UpdateLayout();
    const int height = screen.GetHeight();
    auto addMatrix = [&state](const cairo_matrix_t& m) {
        for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
            state.Add(v);
    };
    bool first = true, covers = false;
    VisitCanvasGraphics(canvas.GetSceneObject(), [&](const GraphicVisit& visit) {
        const cairo_matrix_t localToDevice =
            RectTransformUtility::LocalToDevice(visit.graphic.GetTransform(), height);
        addMatrix(localToDevice);
        state.Add(visit.groupAlpha);
        state.Add(visit.masks.size());
        for (RectTransform* mask : visit.masks) {
            addMatrix(RectTransformUtility::LocalToDevice(mask->GetTransform(), height));
            state.Add(mask->GetRect());
        }
        visit.graphic.AddDrawState(state);
        if (first && visit.groupAlpha > 0 && visit.graphic.color.a > 0) {
            first = false;
            covers = visit.groupAlpha >= 1 && visit.masks.empty() &&
                     visit.graphic.CoversOpaquely(localToDevice, screen.GetWidth(), height);
        }
    });
    return covers;
}

}  // namespace tollavex
