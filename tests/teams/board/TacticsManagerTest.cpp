#include "teams/board/TacticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "motion/animators/Moveable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "teams/board/BoardAssignment.h"
#include "teams/board/TacticCard.h"
#include "teams/formations/FormationBoardBuilder.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"
#include "teams/formations/TacticsCentralizer.h"

namespace tollavex {
namespace {

constexpr double FRAME = 0.1;

// A board of three holders and small formations: holders start on the slots of "wide", at
// (-2, 0), (0, 0) and (2, 0).
class TacticsManagerTest : public ::testing::Test, public TacticsManager::Listener {
  protected:
    TacticsManagerTest() {
        catalog.pitchWidth = 10;
        catalog.pitchHeight = 10;
        catalog.defaultTacticId = 1;
        catalog.formations = {
            {1, "wide", {{11, "L", -2, 0}, {12, "C", 0, 0}, {13, "R", 2, 0}}},
            // The right slot comes first and stands exactly between two holders.
            {2, "tilted", {{21, "A", 1, 3}, {22, "B", -2, 1}, {23, "C", 2, -1}}},
            {3, "pair", {{31, "A", 0, 5}, {32, "B", 0, -5}}},
        };
        Engine::ActivationScope scope(engine);
        SceneObject& formations =
            FormationBoardBuilder::Build(catalog, scene, &board.GetTransform());
        SceneObject& holders = scene.CreateObject("Holders", &board.GetTransform());
        const std::vector<Vector2> homes = BoardAssignment::HolderHomes(catalog, 3);
        for (size_t i = 0; i < homes.size(); ++i) {
            SceneObject& object =
                scene.CreateObject("Holder" + std::to_string(i), &holders.GetTransform());
            object.GetTransform().localPosition = {homes[i].x, homes[i].y, -1};
            auto& card = object.AddComponent<TacticCard>();
            card.moveable = object.AddComponent<Moveable>();
            manager.tacticCards.emplace_back(card);
        }
        manager.defaultTacticId = catalog.defaultTacticId;
        manager.slotsParent = board;
        for (const auto& tactic : formations.GetComponent<TacticsCentralizer>()->tactics)
            manager.allTactics.push_back(tactic);
    }

    void OnTacticChanged(Tactic& tactic) override { heard.push_back(tactic.Id()); }

    Tactic& Formation(int64_t id) { return *manager.GetTactic(id); }
    TacticCard& Holder(size_t i) { return *manager.tacticCards[i]; }
    // Which holder each slot of the formation has, -1 for none.
    std::vector<int> Standing(Tactic& tactic) {
        std::vector<int> standing;
        for (const auto& slot : tactic.Slots()) {
            int index = -1;
            for (size_t i = 0; i < manager.tacticCards.size(); ++i)
                if (slot->GetTacticCard().Get() == manager.tacticCards[i].Get())
                    index = static_cast<int>(i);
            standing.push_back(index);
        }
        return standing;
    }
    Vector3 Where(size_t i) { return Holder(i).GetTransform().GetPosition(); }
    void Initialize() {
        ASSERT_FALSE(manager.IsInitialized()) << "it waits at least a frame";
        ASSERT_TRUE(engine.RunUntil([&] { return manager.IsInitialized(); }, 10));
    }

    FormationCatalog catalog;
    Engine engine{EngineOptions{.fixedDeltaTime = FRAME}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& board = scene.CreateObject("Board");
    TacticsManager& manager = scene.CreateObject("Tactics").AddComponent<TacticsManager>();
    std::vector<int64_t> heard;
};

void ExpectAt(Vector3 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST_F(TacticsManagerTest, EachSlotTakesTheNearestFreeHolderAndTiesGoToTheEarlierOne) {
    Initialize();
    manager.AddListener(this);
    manager.ChangeCurrentTactic(Formation(2), 0);
    // Slot A (1, 3) is as far from holders 1 and 2; holder 1 is earlier. B then takes holder 0.
    EXPECT_EQ(Standing(Formation(2)), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Holder(1).GetSlot().Get(), Formation(2).Slots()[0].Get());
    ExpectAt(Where(1), 1, 3);
    EXPECT_FLOAT_EQ(Where(1).z, -1) << "holders keep their own depth";
    EXPECT_EQ(heard, std::vector<int64_t>{2});

    // Always from the holders' first places, whatever was shown before.
    manager.ChangeCurrentTactic(Formation(1), 0);
    EXPECT_EQ(Standing(Formation(1)), (std::vector<int>{0, 1, 2}));
    manager.ChangeCurrentTactic(Formation(2), 0);
    EXPECT_EQ(Standing(Formation(2)), (std::vector<int>{1, 0, 2}));
    for (const auto& slot : Formation(1).Slots())
        EXPECT_TRUE(slot->GetTacticCard()) << "a formation not shown keeps its last holders";
    EXPECT_EQ(heard, (std::vector<int64_t>{2, 1, 2}));
}

TEST_F(TacticsManagerTest, AnUnknownIdShowsTheDefaultElseTheFirstFormation) {
    Initialize();
    EXPECT_EQ(manager.GetTactic(3)->Id(), 3);
    manager.ChangeCurrentTactic(999, 0);
    EXPECT_EQ(manager.CurrentTactic()->Id(), 1);
    manager.defaultTacticId = 777;
    EXPECT_EQ(manager.GetTactic(999)->Id(), 1) << "no default either: the first formation";
    manager.allTactics.clear();
    EXPECT_EQ(manager.GetTactic(1), nullptr);
    manager.ChangeCurrentTactic(1, 0);  // nothing to show: nothing happens
    EXPECT_EQ(manager.CurrentTactic()->Id(), 1);
}

TEST_F(TacticsManagerTest, AHolderWithoutASlotStepsOffAndComesBackWithTheNextFormation) {
    Initialize();
    manager.ChangeCurrentTactic(Formation(3), 0);
    EXPECT_EQ(Standing(Formation(3)), (std::vector<int>{1, 0}));
    EXPECT_FALSE(Holder(2).GetSlot());
    EXPECT_FALSE(Holder(2).GetSceneObject().ActiveSelf());
    EXPECT_EQ(manager.FindPlayerCardForSlot(*Formation(1).Slots()[0]), &Holder(2));
    manager.ChangeCurrentTactic(Formation(1), 0);
    EXPECT_TRUE(Holder(2).GetSceneObject().ActiveSelf());
    EXPECT_EQ(manager.FindPlayerCardForSlot(*Formation(1).Slots()[0]), nullptr)
        << "every holder has a slot";
}

TEST_F(TacticsManagerTest, HoldersGlideLinearlyAndANewChangeStartsFromWhereTheyAre) {
    Initialize();
    manager.ChangeCurrentTactic(Formation(1), 0);
    manager.ChangeCurrentTactic(Formation(3), 0.3f);  // holder 0: (-2, 0) → (0, -5)
    engine.Step();
    ExpectAt(Where(0), -2.0f + 2.0f / 3, -5.0f / 3);
    // Back to "wide" halfway: the glide starts from the holder's place now.
    const Vector3 midway = Where(0);
    manager.ChangeCurrentTactic(Formation(1), 0.3f);
    engine.Step();
    ExpectAt(Where(0), midway.x + (-2 - midway.x) / 3, midway.y - midway.y / 3);
    engine.RunFrames(3);
    ExpectAt(Where(0), -2, 0);
    // The same formation again moves nobody.
    manager.ChangeCurrentTactic(Formation(1), 0.3f);
    engine.RunFrames(1);
    ExpectAt(Where(0), -2, 0);
    EXPECT_EQ(Standing(Formation(1)), (std::vector<int>{0, 1, 2}));
}

TEST_F(TacticsManagerTest, HoldersFollowAMovedBoardAtOnceAndTheNextChangeAnimatesFromThere) {
    Initialize();
    manager.ChangeCurrentTactic(Formation(1), 0);
    // The holders are not children of the board here, so only following keeps them on it.
    for (size_t i = 0; i < 3; ++i)
        Holder(i).GetTransform().SetParent(nullptr);
    board.GetTransform().localPosition = {0, 4, 0};
    board.GetTransform().localScale = {0.5f, 0.5f, 1};
    engine.Step();
    ExpectAt(Where(0), -1, 4);
    ExpectAt(Where(2), 1, 4);
    engine.Step();
    ExpectAt(Where(0), -1, 4);

    // A scaled board puts the same holders on the same slots, and glides again.
    manager.ChangeCurrentTactic(Formation(2), 0.3f);
    EXPECT_EQ(Standing(Formation(2)), (std::vector<int>{1, 0, 2}));
    engine.Step();
    ExpectAt(Where(0), -1.0f + (-1.0f - -1.0f) / 3, 4.0f + (4.5f - 4.0f) / 3);
    engine.RunFrames(3);
    ExpectAt(Where(1), 0.5f, 5.5f);
}

TEST_F(TacticsManagerTest, ListenersHearChangesInOrderAndAThrowReachesTheCaller) {
    struct Thrower : TacticsManager::Listener {
        void OnTacticChanged(Tactic&) override { throw std::runtime_error("listener failed"); }
    } thrower;
    Initialize();
    manager.AddListener(this);
    manager.AddListener(this);
    manager.ChangeCurrentTactic(Formation(1), 0);
    EXPECT_EQ(heard, (std::vector<int64_t>{1, 1}));
    manager.RemoveListener(this);
    manager.ChangeCurrentTactic(Formation(2), 0);
    EXPECT_EQ(heard, (std::vector<int64_t>{1, 1, 2}));
    manager.ClearListeners();
    manager.AddListener(&thrower);
    manager.AddListener(this);
    EXPECT_THROW(manager.ChangeCurrentTactic(Formation(3), 0), std::runtime_error);
    EXPECT_EQ(heard.size(), 3u) << "the notification stopped at the throw";
    EXPECT_EQ(manager.CurrentTactic()->Id(), 3);
}

TEST(BoardAssignment, HomesAreTheDefaultFormationsPlacesAndSpareHoldersWaitUnderThePitch) {
    FormationCatalog catalog;
    catalog.pitchHeight = 10;
    catalog.defaultTacticId = 9;
    catalog.formations = {{5, "one", {{51, "GK", 0, -4}}},
                          {9, "two", {{91, "A", 1, 2}, {92, "B", 3, 4}}}};
    const std::vector<Vector2> homes = BoardAssignment::HolderHomes(catalog, 4);
    EXPECT_EQ(homes, (std::vector<Vector2>{{1, 2}, {3, 4}, {-0.5f, -6.5f}, {0.5f, -6.5f}}));
    catalog.defaultTacticId = 1;
    EXPECT_EQ(BoardAssignment::HolderHomes(catalog, 1), (std::vector<Vector2>{{0, -4}}));
    EXPECT_EQ(BoardAssignment::Assign({{0, 0}}, {{5, 5}, {1, 1}}), (std::vector<int>{0, -1}));
}

}  // namespace
}  // namespace tollavex
