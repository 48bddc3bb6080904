#pragma once

namespace tollavex {

class Scene;
class SceneObject;
class Transform;
struct FormationCatalog;

// Lays every formation of a catalogue out as scene objects: one object per formation, named by
// its label, with a Tactic and its stored id, and one child per position, named by its role,
// with a Slot and its stored id at the position's place. All formations stand at once; the
// tactics manager decides which one the cards follow.
class FormationBoardBuilder {
  public:
    FormationBoardBuilder() = delete;

    static constexpr const char* BOARD_OBJECT_NAME = "Formations";

    // A new object "Formations" under `parent` (the board's slots parent) holding the
    // formations as children and a TacticsCentralizer listing them in catalogue order. The
    // Tactics have their slots when this returns.
    static SceneObject& Build(const FormationCatalog& catalog, Scene& scene,
                              Transform* parent = nullptr);
};

}  // namespace tollavex
