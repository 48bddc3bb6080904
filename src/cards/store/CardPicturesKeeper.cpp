/*
 * Tidies the card files once after the start and draws missing card pictures again.
 * OnSingletonReady starts a routine that waits for the saved data, hands a copy of the card ids to
 * a background sweep, fills `report` from its result and then redraws the listed cards one at a
 * time. All cards share one CardPictureMaker, created when the first card needs it and dropped at
 * the end or in OnDestroy. Frames pass between the sweep and each drawing, so a card is looked up
 * anew by its id just before its turn.
 */
#include "cards/store/CardPicturesKeeper.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "cards/designs/CardPictureMaker.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "cards/store/CardFilesSweep.h"
#include "core/data/DataController.h"
#include "core/data/SavedDataFile.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// The design a card names; a design no longer in the catalogue gives the last design of the
// last edition, as the editor opens such a card.
const KELCard* DesignOf(const DataController& data, int64_t cardId) {
    for (const KELCard& design : data.KelCards().kelCards)
        if (design.id == cardId)
            return &design;
    if (data.VornVersions().empty())
        return nullptr;
    // The last edition may be listed without having any designs. That gives null, and the card is
    // then skipped.
    const auto found = data.KelCardsByVorn().find(data.VornVersions().back());
    return found == data.KelCardsByVorn().end() || found->second.empty() ? nullptr
                                                                         : &found->second.back();
}

bool EditorOpen(Engine& engine) {
    return engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD) != nullptr;
}

std::string Megabytes(std::uintmax_t bytes) {
    // Counts in tenths of 1024 * 1024 bytes, rounded to the nearest: 1,500,000 bytes are 14.3
    // tenths and read "1.4 MB".
    const auto tenths = static_cast<std::uintmax_t>(static_cast<double>(bytes) / 104857.6 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace

// Read from the file clock, so it can be compared with the write times of files. The sweep leaves
// pictures written from this moment on alone, even if their card is not in its list.
CardPicturesKeeper::CardPicturesKeeper()
    : startedAt(std::filesystem::file_time_type::clock::now()) {}

CardPicturesKeeper::~CardPicturesKeeper() = default;

void CardPicturesKeeper::OnSingletonReady(bool isActiveSingleton) {
    // `started` keeps a second call from running the routine twice.
    if (!isActiveSingleton || started)
        return;
    started = true;
    StartRoutine(Run());
}

Routine CardPicturesKeeper::Run() {
    {
        Until ready{[] { return DataController::FindLoaded() != nullptr; }};
        co_await ready;
    }
    for (int frame = 0; frame < FRAMES_BEFORE_START; ++frame) {
        NextFrame next;
        co_await next;
    }
    DataController& data = *DataController::FindLoaded();

    CardFilesSweepRequest request;
    request.dataFolder = AppPaths::PersistentDataPath();
    request.otherFolders = otherFolders;
    request.startedAt = startedAt;
    request.leftoverAge = LEFTOVER_AGE;
    // Without a card list no ids are passed on, and every picture older than the start then counts
    // as an orphan. Whether those are deleted hangs on removeOrphans alone.
    if (const auto& cards = data.SavedData().customizedCards)
        for (const CustomizedCard& card : *cards)
            request.cardIds.push_back(card.id);
    // A record kept aside, now or before, may name pictures the record in use does not.
    request.removeOrphans =
        data.SavedRecordReadWhole() && !SavedDataFile::HasKeptCopies(data.GetSavedDataPath());

    CardFilesSweepResult swept;
    try {
        // The lambda takes its own copy of the request, so the background work shares nothing with
        // this routine. If it throws, `swept` stays empty: the report shows zeros, no card is
        // drawn, and the routine still runs to its end.
        RunInBackground sweep([request] { return SweepCardFiles(request); });
        swept = co_await sweep;
    } catch (const std::exception& error) {
        Log::Error(std::string("Card pictures: the data folder could not be looked through: ") +
                   error.what());
    }
    report.leftoverFiles = swept.leftovers.files;
    report.leftoverBytes = swept.leftovers.bytes;
    report.orphanFiles = swept.orphans.size();
    report.orphansKept = !request.removeOrphans && !swept.orphans.empty();
    report.cardsToRedraw = swept.missingPictures.size();
    if (report.leftoverFiles > 0)
        Log::Info("Card pictures: removed " + std::to_string(report.leftoverFiles) +
                  " temporary files of writes cut short (" + Megabytes(report.leftoverBytes) + ")");
    if (report.orphansKept)
        Log::Warning("Card pictures: " + std::to_string(report.orphanFiles) +
                     " pictures belong to no card; kept, as a copy of the saved record was kept "
                     "aside");
    else if (report.orphanFiles > 0)
        Log::Info("Card pictures: removed " + std::to_string(report.orphanFiles) +
                  " pictures that belong to no card");
    if (report.cardsToRedraw > 0)
        Log::Warning("Card pictures: " + std::to_string(report.cardsToRedraw) +
                     " cards miss a picture; drawing them again");

    for (const int64_t id : swept.missingPictures) {
        // Never beside an editor: it may be saving this very card.
        {
            Until noEditor{[this] { return !EditorOpen(GetEngine()); }};
            co_await noEditor;
        }
        // The card may have been deleted since the ids were gathered, which gives null here. Keep
        // this lookup after the wait for the editor, and put no wait between it and Build, or the
        // pointer could go stale.
        const CustomizedCard* card = CustomizedCardUtils::FindCustomizedCard(id);
        const KELCard* design = card ? DesignOf(data, card->cardId) : nullptr;
        if (!design)
            continue;
        if (!maker) {
            maker = std::make_unique<CardPictureMaker>(GetEngine(), GetSceneObject().GetScene());
            // The frame stands in the running scene, so it is moved sideways by OFF_SCREEN_X
            // before anything is built in it.
            maker->GetFrame().GetTransform().localPosition = {OFF_SCREEN_X, 0, 0};
        }
        CardPictureMaker::Options options;
        if (flagSprites)
            options.flagSprites = flagSprites();
        options.chemestryStyles = data.KelChemestryStyles();
        KELCardCustomizer* customizer = maker->Build(design->cardTemplate, *card, options);
        if (!customizer)
            continue;
        Task<CardPictures> written = maker->WriteLayouts(
            *customizer, {CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1),
                          CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1)});
        const CardPictures pictures = co_await written;
        // Only after the write has finished, as that works on this customizer, and before the next
        // Build, so the cards do not pile up in the scene.
        GetEngine().Destroy(customizer->GetSceneObject());
        // Both layouts have to succeed. A picture that is still missing will be found again by the
        // next run's sweep.
        if (pictures.big && pictures.small) {
            ++report.cardsRedrawn;
            Log::Info("Card pictures: card " + std::to_string(id) + " drawn again");
        } else {
            Log::Error("Card pictures: card " + std::to_string(id) + " could not be drawn again");
        }
        // Leaves a frame between two cards, so a long list is not drawn in one go.
        NextFrame breath;
        co_await breath;
    }
    maker.reset();
    done = true;
}

void CardPicturesKeeper::OnDestroy() {
    // A routine stopped half-way does not reach its own reset, so the maker is dropped here too;
    // after a finished run this does nothing.
    maker.reset();
}

}  // namespace tollavex
