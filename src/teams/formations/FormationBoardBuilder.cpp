#include "teams/formations/FormationBoardBuilder.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "storage/ids/IdGeneratorComponent.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"
#include "teams/formations/TacticsCentralizer.h"

namespace tollavex {

namespace {

constexpr size_t SLOTS_PER_FORMATION = 11;

}  // namespace

SceneObject& FormationBoardBuilder::Build(const FormationCatalog& catalog, Scene& scene,
                                          Transform* parent) {
    // The Tactics collect their slots when they wake, so every object is in place first.
    Engine::ActivationScope scope(scene.GetEngine());
    SceneObject& board = scene.CreateObject(BOARD_OBJECT_NAME, parent);
    auto& centralizer = board.AddComponent<TacticsCentralizer>();
    for (const FormationData& formation : catalog.formations) {
        if (formation.slots.size() != SLOTS_PER_FORMATION)
            Log::Warning("Formations: " + formation.label + " has " +
                         std::to_string(formation.slots.size()) + " slots, not 11");
        SceneObject& object = scene.CreateObject(formation.label, &board.GetTransform());
        object.AddComponent<IdGeneratorComponent>().id = formation.id;
        auto& tactic = object.AddComponent<Tactic>();
        for (const FormationSlotData& position : formation.slots) {
            SceneObject& slotObject = scene.CreateObject(position.role, &object.GetTransform());
            slotObject.GetTransform().localPosition = {position.x, position.y, 0};
            slotObject.AddComponent<IdGeneratorComponent>().id = position.id;
            slotObject.AddComponent<Slot>();
        }
        centralizer.tactics.emplace_back(tactic);
    }
    return board;
}

}  // namespace tollavex
