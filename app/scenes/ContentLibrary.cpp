#include "scenes/ContentLibrary.h"

#include "cards/designs/CardDesignCatalog.h"
#include "cards/flags/FlagCatalog.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/services/AppPaths.h"
#include "settings/audio/SoundAssets.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex {

ContentLibrary::ContentLibrary() = default;

ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::Load() {
    designs = CardDesignCatalog::LoadKELCards();
    tiers = RatingTiers::Load();
    styles = ChemistryStyleCatalog::LoadShipped();
    themes = ThemeCatalog::LoadShipped();
    flagCatalog = std::make_unique<FlagCatalog>();
}

void ContentLibrary::Update() {
    if (backgroundStarted || !flagCatalog || GetEngine().IsQuitRequested())
        return;
    // On two cores, decoding flags and drawing pitches beside the start would hold back the
    // first screens; once the reference data is in, the fan looks at the home screen while
    // they are made.
    const DataController* data = Singleton::GetFirst<DataController>();
    if (data && !data->IsInitialized())
        return;
    backgroundStarted = true;
    // Ready long before the fan first opens the flag picker; the editor no longer waits for it.
    if (!flagsLoaded)
        flagsLoading.emplace(flagCatalog->LoadAllAsync());
    // Likewise the pitches, long before the first team board opens.
    Pitches()->StartDrawing();
}

const std::shared_ptr<const FormationCatalog>& ContentLibrary::Formations() {
    if (!formations)
        formations = std::make_shared<const FormationCatalog>(FormationCatalog::LoadShipped());
    return formations;
}

const std::shared_ptr<PitchLibrary>& ContentLibrary::Pitches() {
    if (!pitches)
        pitches = std::make_shared<PitchLibrary>();
    return pitches;
}

const std::vector<std::shared_ptr<Sprite>>& ContentLibrary::Flags() {
    if (!flagsLoaded) {
        if (flagsLoading && flagsLoading->IsCompleted() && !flagsLoading->IsFaulted())
            flags = flagsLoading->Result();
        else if (flagCatalog)
            flags = flagCatalog->LoadAll();  // reuses what the background has decoded so far
        flagsLoaded = true;
    }
    return flags;
}

const std::unordered_map<std::string, std::vector<std::string>>& ContentLibrary::FlagAliases()
    const {
    static const std::unordered_map<std::string, std::vector<std::string>> none;
    return flagCatalog ? flagCatalog->AllAliases() : none;
}

void ContentLibrary::LoadSounds() {
    if (soundsLoaded)
        return;
    soundsLoaded = true;
    const std::string assets = AppPaths::ShippedAssetsPath() + "/";
    buttonPress = AudioClip::Load(assets + std::string(SoundAssets::BUTTON_PRESS));
    for (std::string_view track : SoundAssets::MUSIC_TRACKS)
        if (auto clip = AudioClip::Load(assets + std::string(track)))
            music.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> ContentLibrary::ButtonPressSound() {
    LoadSounds();
    return buttonPress;
}

const std::vector<std::shared_ptr<const AudioClip>>& ContentLibrary::MusicTracks() {
    LoadSounds();
    return music;
}

}  // namespace tollavex
