#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/records/CustomizedTeam.h"
#include "core/utils/Pair.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class SceneObject;
class TeamItem;
struct FormationCatalog;

// The teams screen: every saved team as its picture, name, rating and chemistry, two a row,
// in the order they were first saved; a tap opens the team in the editor, the add button a
// new one.
class TeamsSceneManager : public Component, public RecyclingListViewDataSource {
  public:
    static constexpr float ROW_HEIGHT = 500;

    using TeamPair = Pair<std::optional<CustomizedTeam>, std::optional<CustomizedTeam>>;

    // Set by the team editor on its way back, so the home screens open on the teams; the home
    // screens clear it.
    static bool showOnNextOpen;

    WeakRef<RecyclingListView> scroller;
    // One row; its first two children each carry a TeamItem.
    RecyclingListViewCellTemplate teamRowItemTemplate;
    WeakRef<SceneObject> noDataContainer;
    // How the editor lays teams out, for their rating and chemistry.
    std::shared_ptr<const FormationCatalog> formations;

    std::vector<TeamPair> customizedTeamsPairs;
    std::vector<TeamPair*> scrollViewOjects;

    void OnAddButtonClicked();
    void OnBackButtonClicked();
    void BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int dataIndex) override;
    SceneObject& GetCell(RecyclingListView& listView, int dataIndex) override;

    // True once the list has been filled from the saved record.
    bool IsListReady() const { return listReady; }

  protected:
    void Start() override;

  private:
    Routine WaitForDataController();
    Routine InitScrollView();

    bool listReady = false;
};

}  // namespace tollavex
