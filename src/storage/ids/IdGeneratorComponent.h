#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace tollavex {

// Gives its scene object a unique record id. An id set before the component wakes is kept;
// 0 or less means none yet, and one is generated at once and whenever it is found cleared.
class IdGeneratorComponent : public Component {
  public:
    std::int64_t id = 0;

    // The id, generated and stored first when there is none yet.
    std::int64_t GetId();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void AssignIdIfMissing();
};

}  // namespace tollavex
