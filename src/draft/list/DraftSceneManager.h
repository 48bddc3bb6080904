#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/records/CustomizedTeam.h"
#include "draft/game/DraftGameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"
#include "teams/list/TeamRows.h"

namespace tollavex {

class TeamItem;
struct FormationCatalog;

// The Draft tab: one entry a draft mode (play, leaderboard), then the fan's saved teams two a
// row as on the teams screen, a tap opening a team in the team editor.
class DraftSceneManager : public Component, public RecyclingListViewDataSource {
  public:
    static constexpr float ENTRY_HEIGHT = 700;
    static constexpr float ROW_HEIGHT = 500;

    using TeamPair = TeamRows::TeamPair;
    // A row: a mode's entry or a pair of teams.
    using Row = std::variant<DraftGameMode, TeamPair>;

    // Set by the draft game on its way back, so the home screens open on the Draft tab; the
    // home screens clear it.
    static bool showOnNextOpen;
    // A team just kept: the list opens scrolled to its row; the list clears it.
    static int64_t scrollToTeamOnNextOpen;

    WeakRef<RecyclingListView> scroller;
    // One template a mode, in the order of DraftModes::ALL; each carries a DraftItem.
    RecyclingListViewCellTemplate classicDraftItemTemplate;
    RecyclingListViewCellTemplate efigsDraftItemTemplate;
    RecyclingListViewCellTemplate topRatedDraftItemTemplate;
    RecyclingListViewCellTemplate menDraftItemTemplate;
    RecyclingListViewCellTemplate womenDraftItemTemplate;
    // A row of two teams: its first two children carry TeamItems.
    RecyclingListViewCellTemplate teamDraftItemTemplate;
    // How the editor lays teams out, for their rating and chemistry.
    std::shared_ptr<const FormationCatalog> formations;

    std::vector<TeamPair> customizedTeamsPairs;
    // The rows in order: the five modes, then the pairs.
    std::vector<Row> scrollViewOjects;

    void BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int dataIndex) override;
    SceneObject& GetCell(RecyclingListView& listView, int dataIndex) override;

    // True once the list has been filled from the saved record.
    bool IsListReady() const { return listReady; }

  protected:
    void Start() override;

  private:
    Routine InitScrollView();
    const RecyclingListViewCellTemplate& TemplateOf(DraftGameMode mode) const;

    bool listReady = false;
};

}  // namespace tollavex
