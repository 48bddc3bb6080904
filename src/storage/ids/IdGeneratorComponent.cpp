#include "storage/ids/IdGeneratorComponent.h"

#include "storage/ids/IdGenerator.h"

namespace tollavex {

std::int64_t IdGeneratorComponent::GetId() {
    AssignIdIfMissing();
    return id;
}

void IdGeneratorComponent::Awake() {
    AssignIdIfMissing();
}

void IdGeneratorComponent::Update() {
    AssignIdIfMissing();
}

void IdGeneratorComponent::AssignIdIfMissing() {
    if (id <= 0)
        id = IdGenerator::GenerateUniqueId();
}

}  // namespace tollavex
