#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/catalog/ChemistryStyleCatalog.h"
#include "cards/designs/RatingTiers.h"
#include "core/records/KELCard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "settings/themes/ThemeCatalog.h"

namespace tollavex {

class AudioClip;
class FlagCatalog;
class PitchLibrary;
class Sprite;
struct FormationCatalog;

// The shipped content the scenes are dressed with, read once per run: card designs and their
// rating tiers, chemistry styles, flags, formations, pitches, sounds and colour themes. A
// long-lived component of the main scene, so scene reloads reuse what was read instead of
// reading it again.
class ContentLibrary : public Component {
  public:
    ContentLibrary();
    ~ContentLibrary() override;

    // Reads the designs, styles and themes; the first main scene does it, later copies never win
    // their registration and stay empty.
    void Load();
    // Once the reference data is in, starts decoding the flags and drawing the pitches in the
    // background.
    void Update() override;

    const KELCards& Designs() const { return designs; }
    const ChemistryStyleCatalog& Styles() const { return styles; }
    const RatingTiers& Tiers() const { return tiers; }
    const ThemeCatalog& Themes() const { return themes; }
    // Every flag picture, named after its file. Update starts decoding them in the background;
    // what is not decoded yet when they are first asked for is decoded then.
    const std::vector<std::shared_ptr<Sprite>>& Flags();
    // The other names each flag is searched by, by flag name.
    const std::unordered_map<std::string, std::vector<std::string>>& FlagAliases() const;
    // The team boards' formations, read at first use.
    const std::shared_ptr<const FormationCatalog>& Formations();
    // The team boards' pitch pictures; Update starts drawing them in the background.
    const std::shared_ptr<PitchLibrary>& Pitches();
    std::shared_ptr<const AudioClip> ButtonPressSound();
    const std::vector<std::shared_ptr<const AudioClip>>& MusicTracks();

  private:
    KELCards designs;
    ChemistryStyleCatalog styles;
    RatingTiers tiers;
    ThemeCatalog themes;
    std::unique_ptr<FlagCatalog> flagCatalog;
    std::optional<Task<std::vector<std::shared_ptr<Sprite>>>> flagsLoading;
    std::vector<std::shared_ptr<Sprite>> flags;
    bool flagsLoaded = false;
    bool backgroundStarted = false;
    std::shared_ptr<const FormationCatalog> formations;
    std::shared_ptr<PitchLibrary> pitches;
    std::shared_ptr<const AudioClip> buttonPress;
    std::vector<std::shared_ptr<const AudioClip>> music;
    bool soundsLoaded = false;
    void LoadSounds();
};

}  // namespace tollavex
