#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/services/gameservices/GameServices.h"

namespace tollavex {

class RectTransform;
class Scene;
class SceneObject;
class ScrollRect;
class Transform;
class UiText;

// The game services' own windows inside the app, for a platform that draws none: the
// sign-in question (through the app's dialog), the achievements screen and the leaderboard
// screens, over everything but the dialog and the toast. Close (or Escape) shuts a screen;
// Back returns from a board to the list of boards. SocialWrapper hands it to the platform.
class GameServicesOverlay : public Component, public GameServicesScreens {
  public:
    // Above the screens and the loading overlay, below the dialog.
    static constexpr int SORTING_ORDER = 1040;

    WeakRef<SceneObject> screenObject;
    WeakRef<UiText> titleText;
    WeakRef<UiText> emptyText;
    WeakRef<SceneObject> backButton;
    WeakRef<ScrollRect> list;
    WeakRef<RectTransform> listContent;

    void AskPlayerName(std::function<void(std::optional<std::string>)> answer) override;
    void ShowAchievements(std::optional<std::vector<AchievementView>> achievements) override;
    void ShowLeaderboards(std::optional<std::vector<LeaderboardView>> boards,
                          std::optional<std::string> openBoardId) override;

    bool IsOpen() const { return open; }
    // The id of the board on screen; none on the other screens.
    const std::optional<std::string>& ShownBoardId() const { return shownBoardId; }
    void OnCloseButtonClicked();
    void OnBackButtonClicked();

    // An overlay with its own canvas under `parent`, hidden.
    static GameServicesOverlay& Build(Scene& scene, Transform* parent = nullptr);

  protected:
    void Update() override;

  private:
    void Open(const std::string& title, bool canGoBack);
    void ShowBoardList();
    void ShowBoard(size_t index, bool fromList);
    // Empties the list; `message` shows when nothing is added to it.
    void ClearRows(const std::string& message);
    RectTransform& AddRow(const std::string& name, float height);

    bool open = false;
    float rowsHeight = 0;
    std::vector<LeaderboardView> boards;
    std::optional<std::string> shownBoardId;
    bool boardOpenedFromList = false;
};

}  // namespace tollavex
