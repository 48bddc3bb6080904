#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Collider2D;

// Makes the 2D colliders of a hierarchy ignore one another (or stop ignoring), applied on
// the first frame and again whenever `ignore` changes.
class IgnoreChildrenCollision2D : public Component {
  public:
    bool ignore = true;

    // Collects the colliders of the object and its active descendants again. The current
    // setting is applied to the new set on the next frame.
    void RefreshColliders();

    const std::vector<WeakRef<Collider2D>>& Colliders() const { return colliders; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<WeakRef<Collider2D>> colliders;
    // None until applied, so the first frame applies the setting.
    std::optional<bool> appliedIgnore;
};

}  // namespace tollavex
