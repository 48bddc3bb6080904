#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/renderer/CustomizedCardUtils.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"

namespace tollavex {

class CardPictureMaker;

// Keeps every saved card with its pictures: the start-up half of "pictures first, record
// last". Once the saved record is read it removes what killed writes left behind (temporary
// files older than a minute; pictures and photos that belong to no card) and draws again, off
// screen and one card at a time, the pictures a saved card is missing. A long-lived component
// of the main scene; the file work runs in the background, a redraw over a few frames, never
// in the first frames, and only while no card editor is open.
class CardPicturesKeeper : public Component, public SingletonEntry::Listener {
  public:
    // A temporary file this old belongs to no write still going on.
    static constexpr std::chrono::seconds LEFTOVER_AGE{60};
    // Frames left to the home screens before any of this starts.
    static constexpr int FRAMES_BEFORE_START = 30;
    // Where redrawn cards are built, far from every camera and draft lane.
    static constexpr float OFF_SCREEN_X = -20000.0f;

    // Set in the scene. The flag pictures, asked for only when a card is drawn again.
    std::function<CustomizedCardUtils::FlagSprites()> flagSprites;
    // Folders of the app's besides the data folder whose leftovers go too (not recursed).
    std::vector<std::string> otherFolders;

    struct Report {
        std::size_t leftoverFiles = 0;
        std::uintmax_t leftoverBytes = 0;
        std::size_t orphanFiles = 0;
        // Pictures without a card are kept when the saved record was not read whole.
        bool orphansKept = false;
        std::size_t cardsToRedraw = 0;
        std::size_t cardsRedrawn = 0;
    };

    CardPicturesKeeper();
    ~CardPicturesKeeper() override;

    void OnSingletonReady(bool isActiveSingleton) override;

    // True once the sweep and every redraw are over.
    bool IsDone() const { return done; }
    const Report& GetReport() const { return report; }
    // Goes up by one each time a card's pictures were drawn again, so lists showing them can
    // read them anew.
    std::size_t RedrawnCount() const { return report.cardsRedrawn; }

  protected:
    void OnDestroy() override;

  private:
    Routine Run();

    std::filesystem::file_time_type startedAt;
    std::unique_ptr<CardPictureMaker> maker;
    Report report;
    bool started = false;
    bool done = false;
};

}  // namespace tollavex
