#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "core/records/KELCard.h"
#include "core/records/KELChemestryStyle.h"
#include "core/records/VornPlayer.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class KELCardCustomizer;
class Sprite;

// Moves values between a card design, a stored card record and a real player, finds cards by
// id and owns the file layout of every picture that belongs to a card.
class CustomizedCardUtils {
  public:
    CustomizedCardUtils() = delete;

    // Alpha below which a pixel counts as transparent when a photo is trimmed.
    static constexpr float TRIM_MIN_ALPHA = 0.1f;
    static constexpr const char* CUSTOMIZED_CARDS_FOLDER = "CustomizedCards";
    static constexpr const char* DRAFT_GAME_CARDS_FOLDER = "DraftGameCards";
    static constexpr const char* PLAYER_IMAGES_FOLDER = "PlayerImages";

    // Outfield attribute short names in card order.
    static const std::vector<std::string>& OutfieldAttributeNames();

    // The first saved card with this id; none while the saved record is not loaded.
    static std::optional<CustomizedCard> GetCustomizedCard(int64_t customizedCardId);
    // The same card in place, for editing; none likewise.
    static CustomizedCard* FindCustomizedCard(int64_t customizedCardId);
    // Puts `card` into the saved list: in place of the saved card with its id, else at the end.
    // The saved-data file is the caller's to write. False while the saved record is not loaded.
    static bool PutCustomizedCard(const CustomizedCard& card);
    // Takes the card with this id out of the saved list, writes the saved record, and once that
    // is on disk deletes the card's pictures, photo and framing (not waited for: a file already
    // gone is fine). A record that could not be written keeps them.
    static void DeleteCustomizedCard(int64_t customizedCardId);

    static std::string GetPlayerImagePNGPath(int64_t customizedCardId);
    // The folder of the collection's card pictures, or of a draft team's (id 1 and up); no
    // separator at the end.
    static std::string GetCardPicturesFolder(int64_t draftTeamId);
    // How the fan framed the photo, beside it; no file for a photo as it came.
    static std::string GetPlayerImageFramingPath(int64_t customizedCardId);
    // A draft team id below 1 means the collection.
    static std::string GetCustomizedCardBigPNGPath(int64_t customizedCardId, int64_t draftTeamId);
    static std::string GetCustomizedCardSmallPNGPath(int64_t customizedCardId, int64_t draftTeamId);

    // The style with this id, else the first one; none for an empty list.
    static std::optional<KELChemestryStyle> GetChemestryStyle(int64_t chemestryStyleId,
                                                              const KELChemestryStyles& styles);

    using FlagSprites = std::vector<std::shared_ptr<Sprite>>;

    // The flag picture a card's flag name stands for: the flag of that name, else the flag of the
    // country of that name (any case), else the flag an earlier flag set named so; none.
    static std::shared_ptr<Sprite> FindFlag(const FlagSprites& flagSprites,
                                            const std::string& flagSpriteName);

    // Record → card, the photo framed as stored.
    static void Bind(const CustomizedCard* customizedCard, KELCardCustomizer* customizer,
                     const FlagSprites& flagSprites, const KELChemestryStyles& styles);
    // Real player → card. The photo arrives later from the picture cache, unframed.
    static void Bind(const VornPlayer* vornPlayer, KELCardCustomizer* customizer,
                     const FlagSprites& flagSprites);
    // Real player → record, for cards made without an editor.
    static void Bind(CustomizedCard& customizedCard, const VornPlayer& vornPlayer, int64_t cardId,
                     int64_t chemestryStyleId);
    // Card → record: what the card shows, exactly as shown.
    static void SaveToCustomizedCard(CustomizedCard* customizedCard, KELCardCustomizer* customizer,
                                     const KELCard* currentKELCard,
                                     const KELChemestryStyle* currentKELChemestryStyle);

    // The picture cache's answer for a card bound to a real player: the picture, decoded in
    // the background at the size a card shows it, or the player's drawn placeholder portrait
    // when no server had one (or none is configured). Does nothing once the card is gone or
    // shows something else by the time the picture is decoded; a picture that cannot be read
    // leaves the card as it was.
    static void OnPlayerPictureReady(const WeakRef<KELCardCustomizer>& target,
                                     const std::optional<std::string>& path,
                                     const VornPlayer& player);

    // Puts a picture (or none) on every player renderer, named after `path`, then realigns.
    static void SetPlayerImage(KELCardCustomizer& customizer, std::shared_ptr<Sprite> picture,
                               const std::string& path);
    static void SetFlag(KELCardCustomizer& customizer, const std::shared_ptr<Sprite>& flag);
    static void SetChemestryStyle(KELCardCustomizer& customizer,
                                  const std::shared_ptr<const Sprite>& icon);
};

}  // namespace tollavex
