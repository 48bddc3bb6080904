#include "services/social/GameServicesOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "input/widgets/ModalDialog.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/services/gameservices/PlayerName.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "services/screen/PinToSafeArea.h"

namespace tollavex {

namespace {

constexpr float HEADER_HEIGHT = 220;
constexpr float MARGIN = 30;
constexpr float ROW_GAP = 16;
constexpr float ACHIEVEMENT_ROW_HEIGHT = 260;
constexpr float BOARD_ROW_HEIGHT = 210;
constexpr float SCORE_ROW_HEIGHT = 140;

const char* const SIGN_IN_TITLE = "Sign in to game services: choose a player name";

UiText& Label(RectTransform& box, const std::string& text, double size, ui::UiColor color,
              int weight = 400, TextAlignH align = TextAlignH::Left) {
    UiText& label = ui::Text(box, text, size, color, weight);
    label.style.alignH = align;
    label.raycastTarget = false;
    return label;
}

std::string Percent(double progress) {
    if (progress >= 100)
        return "Unlocked";
    return std::to_string(static_cast<int>(std::floor(std::clamp(progress, 0.0, 100.0)))) + "%";
}

// "Your best: 180, rank 2 of 5", or what stands instead.
std::string BoardSummary(const LeaderboardView& board) {
    const auto mine = std::find_if(board.rows.begin(), board.rows.end(),
                                   [](const LeaderboardRow& row) { return row.isLocalPlayer; });
    if (board.rows.empty())
        return "No scores yet";
    const std::string players =
        std::to_string(board.rows.size()) + (board.rows.size() == 1 ? " player" : " players");
    if (mine == board.rows.end())
        return "No score of yours yet, " + players;
    return "Your best: " + std::to_string(mine->score) + ", rank " + std::to_string(mine->rank) +
           " of " + std::to_string(board.rows.size());
}

}  // namespace

void GameServicesOverlay::AskPlayerName(std::function<void(std::optional<std::string>)> answer) {
    ModalDialog* dialog = FindModalDialog();
    if (!dialog || dialog->IsOpen()) {
        Log::Warning("No dialog free to ask for a player name");
        answer(std::nullopt);
        return;
    }
    auto shared =
        std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(answer));
    dialog->AskText(
        SIGN_IN_TITLE, "", MAX_PLAYER_NAME_CHARACTERS, "Sign in",
        [shared](const std::string& name) { (*shared)(name); },
        [shared] { (*shared)(std::nullopt); });
}

void GameServicesOverlay::Open(const std::string& title, bool canGoBack) {
    open = true;
    if (SceneObject* screen = screenObject.Get())
        screen->SetActive(true);
    if (UiText* text = titleText.Get())
        text->text = title;
    if (SceneObject* back = backButton.Get())
        back->SetActive(canGoBack);
}

void GameServicesOverlay::ClearRows(const std::string& message) {
    if (RectTransform* content = listContent.Get()) {
        for (Transform* child : std::vector(content->GetTransform().GetChildren())) {
            // Hidden now, gone at the frame's destruction point.
            child->GetSceneObject().SetActive(false);
            GetEngine().Destroy(child->GetSceneObject());
        }
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
    }
    if (ScrollRect* scroll = list.Get())
        scroll->StopMovement();
    rowsHeight = 0;
    if (UiText* empty = emptyText.Get()) {
        empty->text = message;
        empty->GetSceneObject().SetActive(!message.empty());
    }
}

RectTransform& GameServicesOverlay::AddRow(const std::string& name, float height) {
    RectTransform& content = *listContent.Get();
    if (UiText* empty = emptyText.Get())
        empty->GetSceneObject().SetActive(false);
    RectTransform& row = ui::Box(GetSceneObject().GetScene(), name, content, {0, 1}, {1, 1},
                                 {0, -rowsHeight - height}, {0, -rowsHeight});
    rowsHeight += height + ROW_GAP;
    content.SetSizeDelta({0, rowsHeight});
    return row;
}

void GameServicesOverlay::ShowAchievements(std::optional<std::vector<AchievementView>> list) {
    shownBoardId.reset();
    Open("Achievements", false);
    if (!list) {
        ClearRows("Achievements could not be loaded. Try again later.");
        return;
    }
    ClearRows(list->empty() ? "No achievements yet." : "");
    Scene& scene = GetSceneObject().GetScene();
    for (const AchievementView& achievement : *list) {
        RectTransform& row = AddRow("Achievement", ACHIEVEMENT_ROW_HEIGHT);
        const bool unlocked = achievement.progress >= 100;
        ui::Fill(row, ui::PANEL_LIGHT);
        RectTransform& title = ui::Box(scene, "Title", row, {0, 1}, {1, 1}, {40, -96}, {-260, -20});
        Label(title, achievement.title, 56, unlocked ? ui::ACCENT : ui::TEXT, 700);
        RectTransform& percent =
            ui::Box(scene, "Progress", row, {1, 1}, {1, 1}, {-260, -96}, {-40, -20});
        Label(percent, Percent(achievement.progress), 46, unlocked ? ui::ACCENT : ui::TEXT_MUTED,
              700, TextAlignH::Right);
        RectTransform& description =
            ui::Box(scene, "Description", row, {0, 0}, {1, 1}, {40, 64}, {-40, -100});
        UiText& text = Label(description, achievement.description, 42, ui::TEXT_MUTED);
        text.style.wrap = true;
        RectTransform& bar = ui::Box(scene, "Bar", row, {0, 0}, {1, 0}, {40, 28}, {-40, 44});
        ui::Fill(bar, ui::INK).raycastTarget = false;
        const float share = static_cast<float>(std::clamp(achievement.progress, 0.0, 100.0) / 100);
        if (share > 0)
            ui::Fill(ui::Box(scene, "Done", bar, {0, 0}, {share, 1}), ui::ACCENT).raycastTarget =
                false;
    }
}

void GameServicesOverlay::ShowLeaderboards(std::optional<std::vector<LeaderboardView>> list,
                                           std::optional<std::string> openBoardId) {
    boards = list.value_or(std::vector<LeaderboardView>{});
    if (!list) {
        shownBoardId.reset();
        Open("Leaderboards", false);
        ClearRows("Leaderboards could not be loaded. Try again later.");
        return;
    }
    const auto board = std::find_if(boards.begin(), boards.end(), [&](const LeaderboardView& b) {
        return openBoardId && b.id == *openBoardId;
    });
    if (board != boards.end())
        ShowBoard(static_cast<size_t>(board - boards.begin()), false);
    else
        ShowBoardList();
}

void GameServicesOverlay::ShowBoardList() {
    shownBoardId.reset();
    Open("Leaderboards", false);
    ClearRows(boards.empty() ? "No leaderboards yet." : "");
    Scene& scene = GetSceneObject().GetScene();
    for (size_t i = 0; i < boards.size(); ++i) {
        RectTransform& row = AddRow("Board", BOARD_ROW_HEIGHT);
        ui::Fill(row, ui::PANEL_LIGHT);
        Button& button = row.GetSceneObject().AddComponent<Button>();
        button.AddOnClickListener([self = WeakRef<GameServicesOverlay>(*this), i] {
            if (GameServicesOverlay* overlay = self.Get())
                overlay->ShowBoard(i, true);
        });
        RectTransform& title =
            ui::Box(scene, "Title", row, {0, 0.5f}, {1, 1}, {40, 0}, {-120, -20});
        Label(title, boards[i].title, 56, ui::TEXT, 700);
        RectTransform& summary =
            ui::Box(scene, "Summary", row, {0, 0}, {1, 0.5f}, {40, 20}, {-120, 0});
        Label(summary, BoardSummary(boards[i]), 42, ui::TEXT_MUTED);
        RectTransform& arrow = ui::Box(scene, "Open", row, {1, 0}, {1, 1}, {-110, 0}, {-30, 0});
        Label(arrow, ">", 72, ui::ACCENT, 700, TextAlignH::Right);
    }
}

void GameServicesOverlay::ShowBoard(size_t index, bool fromList) {
    if (index >= boards.size())
        return;
    const LeaderboardView& board = boards[index];
    shownBoardId = board.id;
    boardOpenedFromList = fromList;
    Open(board.title, fromList);
    ClearRows(board.rows.empty() ? "No scores on this board yet." : "");
    Scene& scene = GetSceneObject().GetScene();
    for (const LeaderboardRow& entry : board.rows) {
        RectTransform& row =
            AddRow(entry.isLocalPlayer ? "LocalPlayer" : "Score", SCORE_ROW_HEIGHT);
        ui::Fill(row, entry.isLocalPlayer ? ui::ACCENT : ui::PANEL_LIGHT);
        const ui::UiColor ink = entry.isLocalPlayer ? ui::ON_ACCENT : ui::TEXT;
        RectTransform& rank = ui::Box(scene, "Rank", row, {0, 0}, {0, 1}, {30, 0}, {170, 0});
        Label(rank, "#" + std::to_string(entry.rank), 52, ink, 700);
        RectTransform& player = ui::Box(scene, "Player", row, {0, 0}, {1, 1}, {190, 0}, {-300, 0});
        Label(player, entry.player, 52, ink, entry.isLocalPlayer ? 700 : 400);
        RectTransform& score = ui::Box(scene, "Score", row, {1, 0}, {1, 1}, {-290, 0}, {-40, 0});
        Label(score, std::to_string(entry.score), 56, ink, 700, TextAlignH::Right);
    }
}

void GameServicesOverlay::OnCloseButtonClicked() {
    open = false;
    shownBoardId.reset();
    ClearRows("");
    if (SceneObject* screen = screenObject.Get())
        screen->SetActive(false);
}

void GameServicesOverlay::OnBackButtonClicked() {
    if (shownBoardId && boardOpenedFromList)
        ShowBoardList();
    else
        OnCloseButtonClicked();
}

void GameServicesOverlay::Update() {
    if (!open)
        return;
    const InputState* input = InputState::Find(GetEngine());
    // The dialog above takes its own keys.
    const ModalDialog* dialog = FindModalDialog();
    if (!input || (dialog && dialog->TakesKeys()))
        return;
    if (input->WasKeyPressedThisFrame(InputKey::Escape))
        OnBackButtonClicked();
}

GameServicesOverlay& GameServicesOverlay::Build(Scene& scene, Transform* parent) {
    RectTransform& root = CreateScaledCanvas(scene, "GameServicesCanvas", SORTING_ORDER, parent);
    GameServicesOverlay& overlay = root.GetSceneObject().AddComponent<GameServicesOverlay>();

    RectTransform& screen = ui::Box(scene, "Screen", root, {0, 0}, {1, 1});
    // A window of its own: it covers the app and takes every tap meant for it.
    ui::Fill(screen, ui::INK).raycastTarget = true;
    RectTransform& safe = ui::Box(scene, "SafeArea", screen, {0, 0}, {1, 1});
    safe.GetSceneObject().AddComponent<PinToSafeArea>().rectTransform = safe;
    RectTransform& panel =
        ui::Box(scene, "Panel", safe, {0, 0}, {1, 1}, {MARGIN, MARGIN}, {-MARGIN, -MARGIN});
    ui::Fill(panel, ui::PANEL);

    RectTransform& header =
        ui::Box(scene, "Header", panel, {0, 1}, {1, 1}, {40, -HEADER_HEIGHT}, {-40, 0});
    // As wide on both sides of the middle, so a title sits centred between Back and Close.
    RectTransform& title = ui::Box(scene, "Title", header, {0, 0}, {1, 1}, {280, 0}, {-280, 0});
    UiText& titleText = ui::Text(title, "", 88, ui::TEXT, 400, "Bebas Neue");
    titleText.raycastTarget = false;
    Button& back =
        ui::TextButton(scene, "BackButton", header, {0, 0.5f}, {100, 0}, {200, 110}, "Back",
                       ui::PANEL_LIGHT, ui::TEXT, [&overlay] { overlay.OnBackButtonClicked(); });
    ui::TextButton(scene, "CloseButton", header, {1, 0.5f}, {-130, 0}, {260, 110}, "Close",
                   ui::ACCENT, ui::INK, [&overlay] { overlay.OnCloseButtonClicked(); });

    ScrollRect& scroll = CreateScrollView(scene, "List", &panel.GetTransform());
    scroll.horizontal = false;
    ui::Place(*scroll.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {30, 30},
              {-30, -HEADER_HEIGHT});
    RectTransform& empty = ui::Box(scene, "Empty", panel, {0, 0.4f}, {1, 0.6f}, {60, 0}, {-60, 0});
    UiText& emptyText = ui::Text(empty, "", 52, ui::TEXT_MUTED);
    emptyText.style.wrap = true;
    emptyText.raycastTarget = false;

    overlay.screenObject = screen.GetSceneObject();
    overlay.titleText = titleText;
    overlay.emptyText = emptyText;
    overlay.backButton = back.GetSceneObject();
    overlay.list = scroll;
    overlay.listContent = scroll.content;
    screen.GetSceneObject().SetActive(false);
    return overlay;
}

}  // namespace tollavex
