#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tollavex {

// Keeps its whole hierarchy on the layer named `layerName`: at creation, and again whenever
// the name changes or the object's own layer has been changed by someone else.
class ChangeLayerInChildren : public Component {
  public:
    std::string layerName;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void LookUpLayer();

    std::string lookedUpName;
    // -1 while the name is empty or unknown: nothing is applied then.
    int layer = -1;
};

}  // namespace tollavex
