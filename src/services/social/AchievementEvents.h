#pragma once

#include <cstdint>
#include <string>

namespace tollavex {

// The app's achievements and draft leaderboards by local id (the link assets translate them
// to the platform's ids), and the moments that earn them. Each moment is one call where it
// happens; nothing is reported while the achievements service or the saved record is missing.
class AchievementEvents {
  public:
    AchievementEvents() = delete;

    static constexpr const char* FIRST_CARD_SAVED = "first_card_saved";
    static constexpr const char* TEN_CARDS_SAVED = "ten_cards_saved";
    static constexpr const char* PHOTO_CUT_OUT = "photo_cut_out";
    static constexpr const char* FIRST_TEAM_SAVED = "first_team_saved";
    static constexpr const char* FIRST_DRAFT_FINISHED = "first_draft_finished";
    static constexpr const char* DRAFT_SCORE_150 = "draft_score_150";
    static constexpr const char* DRAFT_EVERY_MODE = "draft_every_mode";

    // The draft modes' leaderboards.
    static constexpr const char* DRAFT_CLASSIC = "draft_classic";
    static constexpr const char* DRAFT_EFIGS = "draft_efigs";
    static constexpr const char* DRAFT_TOP_RATED = "draft_top_rated";
    static constexpr const char* DRAFT_MEN = "draft_men";
    static constexpr const char* DRAFT_WOMEN = "draft_women";
    static constexpr const char* DRAFT_LEADERBOARDS[] = {DRAFT_CLASSIC, DRAFT_EFIGS,
                                                         DRAFT_TOP_RATED, DRAFT_MEN, DRAFT_WOMEN};
    static constexpr int64_t DRAFT_HIGH_SCORE = 150;

    // The card editor, once a card and its pictures are saved to the collection.
    static void CardSaved();
    // The photo pipeline, once a photo's background has been removed.
    static void PhotoCutOut();
    // The team editor, once a team is saved.
    static void TeamSaved();
    // The draft game, once a draft is finished: the score goes to the mode's board, and every
    // mode with a score counts a fifth towards finishing a draft in every mode.
    static void DraftFinished(const std::string& localLeaderboardId, int64_t score);
};

}  // namespace tollavex
