/*
 * Photographs a card frame with a camera of its own that stays disabled and renders only when
 * asked. Each Capture measures the frame afresh, sizes the render target to its proportions,
 * centres the camera on it, and reads the pixels back. The frame, the camera and its object are
 * held by weak references, so a capture after either the frame or the camera is gone gives null.
 */
#include "cards/renderer/CardFrameCamera.h"

#include <cmath>
#include <vector>

#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

// The add-picture badge is an editing control: switched off for the photograph of every card
// in the scene and put back as it was right after, so no saved or shared picture shows it.
class EditingControlsHidden {
  public:
    // Only badges that are active now are switched off and remembered, so one that was already off
    // stays off afterwards.
    explicit EditingControlsHidden(Scene& scene) {
        for (KELCardCustomizer* card :
             ComponentUtils::FindComponentsOfTypeInScene<KELCardCustomizer>(scene, true))
            for (const auto& button : card->addImageButtons)
                if (SceneObject* object = button ? &button->GetSceneObject() : nullptr;
                    object && object->ActiveSelf()) {
                    object->SetActive(false);
                    hidden.emplace_back(*object);
                }
    }
    ~EditingControlsHidden() {
        // A badge destroyed in the meantime is skipped through its weak reference.
        for (const auto& object : hidden)
            if (SceneObject* shown = object.Get())
                shown->SetActive(true);
    }
    // Not copyable, since the destructor of a copy would switch the badges back on too early.
    EditingControlsHidden(const EditingControlsHidden&) = delete;
    EditingControlsHidden& operator=(const EditingControlsHidden&) = delete;

  private:
    std::vector<WeakRef<SceneObject>> hidden;
};

}  // namespace

CardFrameCamera::CardFrameCamera(SceneObject& frameObject, int height)
    : frame(frameObject), pictureHeight(height) {
    auto& object = frameObject.GetScene().CreateObject("CardFrameCamera");
    cameraObject = WeakRef<SceneObject>(object);
    auto& component = object.AddComponent<Camera>();
    component.SetEnabled(false);  // renders only on demand
    component.orthographic = true;
    component.backgroundColor = Color::Clear();
    camera = WeakRef<Camera>(component);
}

CardFrameCamera::~CardFrameCamera() {
    // The object may already be gone, for example if something else destroyed it first.
    if (SceneObject* object = cameraObject.Get())
        object->GetEngine().Destroy(*object);
}

std::shared_ptr<Texture> CardFrameCamera::Capture() {
    SceneObject* frameObject = frame.Get();
    Camera* view = camera.Get();
    if (!frameObject || !view)
        return nullptr;
    const Transform& frameTransform = frameObject->GetTransform();
    const TransformLimits limits = MathUtils::GetLimitsOfTransform(frameTransform, true, false, 0);
    const float width = limits.right - limits.left, height = limits.top - limits.bottom;
    // Written as a negated test so that a size that is not a number is refused too, before it is
    // used as a divisor.
    if (!(width > 0 && height > 0)) {
        Log::Warning("Card frame measures nothing; no picture taken");
        return nullptr;
    }
    // The height is fixed and the width follows the frame: at 1024 pixels high, a frame 3 wide and
    // 4 high gives 768. A very narrow frame still gets one pixel, as a target of no width could
    // hold nothing.
    const int pixelWidth =
        std::max(1, static_cast<int>(std::lround(pictureHeight * width / height)));
    // The target is kept between captures and replaced only when the wanted size changes.
    if (!target || target->GetWidth() != pixelWidth || target->GetHeight() != pictureHeight)
        target = RenderTarget::Create(pixelWidth, pictureHeight, "card-frame");
    if (!target)
        return nullptr;
    const Vector3 z = frameTransform.GetPosition();
    // Centred on the measured rectangle rather than on the frame's own position, which need not be
    // its middle. Only the depth comes from the frame, with the camera set 10 units off along z.
    view->GetTransform().SetPosition(
        {(limits.left + limits.right) / 2, (limits.top + limits.bottom) / 2, z.z - 10});
    view->orthographicSize = height / 2;
    view->targetTexture = target;
    // Must stand before Render. It lives until the function returns, so the badges come back after
    // the pixels have been read, and on every way out.
    EditingControlsHidden controlsHidden(frameObject->GetScene());
    view->Render();
    return target->ReadPixels();
}

}  // namespace tollavex
