#include "platform/ui/CanvasDrawing.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/CairoHandles.h"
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

}  // namespace tollavex
