#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Image;
class SceneObject;
class UiText;

// The home screens as tabs along the bottom: one screen shows at a time, its tab lit.
class HomeTabs : public Component {
  public:
    struct Tab {
        WeakRef<SceneObject> screen;
        WeakRef<Image> highlight;
        WeakRef<UiText> label;
    };
    std::vector<Tab> tabs;

    void Select(size_t index);
    size_t GetSelected() const { return selected; }

  protected:
    void Start() override { Select(selected); }

  private:
    size_t selected = 0;
};

}  // namespace tollavex
