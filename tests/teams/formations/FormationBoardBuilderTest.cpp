#include "teams/formations/FormationBoardBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "storage/ids/IdGeneratorComponent.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"
#include "teams/formations/TacticsCentralizer.h"

namespace tollavex {
namespace {

std::vector<int64_t> SlotIds(const Tactic& tactic) {
    std::vector<int64_t> ids;
    for (const WeakRef<Slot>& slot : tactic.Slots())
        ids.push_back(slot ? slot->Id() : -1);
    return ids;
}

class FormationBoardBuilderTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
};

TEST_F(FormationBoardBuilderTest, EachFormationBecomesATacticWithItsSlotsInPlace) {
    FormationCatalog catalog;
    catalog.formations = {
        {7, "2-1", {{71, "GK", 0, -6}, {72, "LB", -2, -3}, {73, "RB", 2, -3}, {74, "ST", 0, 4}}},
        {8, "1-1", {{81, "GK", 0, -6}, {82, "CB", 0, -3}, {83, "ST", 0.5f, 4}}},
    };
    SceneObject& pitch = scene.CreateObject("Pitch");
    pitch.GetTransform().localPosition = {1, 2, 0};
    SceneObject& board = FormationBoardBuilder::Build(catalog, scene, &pitch.GetTransform());

    EXPECT_EQ(board.name, FormationBoardBuilder::BOARD_OBJECT_NAME);
    auto* centralizer = board.GetComponent<TacticsCentralizer>();
    ASSERT_NE(centralizer, nullptr);
    ASSERT_EQ(centralizer->tactics.size(), 2u);

    const Tactic& first = *centralizer->tactics[0];
    EXPECT_EQ(first.GetSceneObject().name, "2-1");
    EXPECT_EQ(first.Id(), 7);
    EXPECT_TRUE(first.IsInitialized()) << "slots are there as soon as the board is built";
    EXPECT_EQ(SlotIds(first), (std::vector<int64_t>{71, 72, 73, 74}));
    const Slot& leftBack = *first.Slots()[1];
    EXPECT_EQ(leftBack.GetSceneObject().name, "LB");
    EXPECT_FLOAT_EQ(leftBack.Position().x, -1);  // on the board, which follows its parent
    EXPECT_FLOAT_EQ(leftBack.Position().y, -1);
    EXPECT_FALSE(leftBack.GetTacticCard());

    const Tactic& second = *centralizer->tactics[1];
    EXPECT_EQ(second.Id(), 8);
    EXPECT_EQ(SlotIds(second), (std::vector<int64_t>{81, 82, 83}));

    // The stored ids survive the frames in which the id components check them.
    engine.RunFrames(2);
    EXPECT_EQ(first.Id(), 7);
    EXPECT_EQ(first.Slots()[3]->Id(), 74);
}

TEST_F(FormationBoardBuilderTest, TheShippedFormationsAllStandOnTheBoard) {
    const FormationCatalog catalog = FormationCatalog::LoadShipped();
    SceneObject& board = FormationBoardBuilder::Build(catalog, scene);
    const auto& tactics = board.GetComponent<TacticsCentralizer>()->tactics;
    ASSERT_EQ(tactics.size(), catalog.formations.size());
    for (size_t i = 0; i < tactics.size(); ++i) {
        EXPECT_EQ(tactics[i]->GetSceneObject().name, catalog.formations[i].label);
        EXPECT_EQ(tactics[i]->Slots().size(), 11u) << catalog.formations[i].label;
    }
}

TEST_F(FormationBoardBuilderTest, ATacticTakesItsActiveDescendantsDepthFirst) {
    // Formation ├ A(slot) ├ B(inactive, slot) │ └ B1(slot) ├ C(no slot) │ └ C1(slot) └ D(slot)
    std::vector<std::string> order;
    Tactic* tactic = nullptr;
    {
        Engine::ActivationScope scope(engine);
        SceneObject& formation = scene.CreateObject("Formation");
        formation.AddComponent<IdGeneratorComponent>().id = 3;
        tactic = &formation.AddComponent<Tactic>();
        auto slot = [&](const char* name, Transform& parent, bool withSlot = true) -> SceneObject& {
            SceneObject& object = scene.CreateObject(name, &parent);
            if (withSlot)
                object.AddComponent<Slot>();
            return object;
        };
        slot("A", formation.GetTransform());
        SceneObject& inactive = slot("B", formation.GetTransform());
        slot("B1", inactive.GetTransform());
        inactive.SetActive(false);
        SceneObject& carrier = slot("C", formation.GetTransform(), false);
        slot("C1", carrier.GetTransform());
        slot("D", formation.GetTransform());
    }
    ASSERT_TRUE(tactic->IsInitialized());
    for (const WeakRef<Slot>& slot : tactic->Slots())
        order.push_back(slot->GetSceneObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C1", "D"}));
    // A slot without an id component reads 0 instead of inventing one.
    EXPECT_EQ(tactic->Slots()[0]->Id(), 0);
}

}  // namespace
}  // namespace tollavex
