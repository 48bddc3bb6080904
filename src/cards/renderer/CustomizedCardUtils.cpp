/*
 * Carries card values between saved records, real players and the on-screen customizer, and builds
 * the paths of the files stored beside a record. Records are looked up by id in the saved data
 * held by DataController; edits there stay in memory until something saves, which deletion does
 * itself before it removes picture files. Binding fills labels, flag and attributes at once. A
 * stored photo is loaded on the spot, while a real player's picture comes through a callback and a
 * background decode. Because the card can change or vanish meanwhile, that late path carries a
 * weak reference and a snapshot of what the card showed, and compares the snapshot again before it
 * touches the card.
 */
#include "cards/renderer/CustomizedCardUtils.h"

#include <array>
#include <exception>
#include <utility>

#include "cards/cache/VornPlayerUtils.h"
#include "cards/flags/CountryUtils.h"
#include "cards/pictures/PlaceholderPortrait.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/services/AppPaths.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"

namespace tollavex {

namespace {

// How old a player picture may be before the cache fetches it again, in the cache's units.
constexpr int PLAYER_PICTURE_YEAR = 24;

// An absent text clears the labels instead of leaving them, so a card reused for another record
// does not keep the earlier one's words.
void SetTexts(const CardTextPair& pair, const std::optional<std::string>& text) {
    for (const auto& label : pair.element1)
        if (label)
            label->text = text.value_or(std::string());
}

// None means there is no label to read. A label that is present but blank gives an empty string,
// so a field that was none in the record comes back as "" after being bound and saved.
std::optional<std::string> FirstText(const CardTextPair& pair) {
    if (pair.element1.empty() || !pair.element1.front())
        return std::nullopt;
    return pair.element1.front()->text;
}

// Changes ASCII letters only, independent of the locale: "Ivory Coast" becomes "ivory coast",
// while the bytes of accented UTF-8 letters pass through unchanged and must match exactly.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Adds the separator that GetCardPicturesFolder leaves off, so file names can be appended
// directly.
std::string CardFolder(int64_t draftTeamId) {
    return CustomizedCardUtils::GetCardPicturesFolder(draftTeamId) + "/";
}

}  // namespace

// Flags are named after their files ("ivory-coast") while records written from a real player
// carry the nation's name ("Ivory Coast"): the exact name wins, the country name is the
// fallback, and names of the earlier flag set ("cote-d-ivoire") still find their flag.
std::shared_ptr<Sprite> CustomizedCardUtils::FindFlag(const FlagSprites& flagSprites,
                                                      const std::string& flagSpriteName) {
    // The exact pass covers the whole list before any country name is tried; merging the two loops
    // would let an earlier flag win by country over a later one with the exact name.
    for (const auto& flag : flagSprites)
        if (flag && flag->name == flagSpriteName)
            return flag;
    const std::string wanted = Lower(flagSpriteName);
    for (const auto& flag : flagSprites) {
        if (!flag)
            continue;
        // A flag file without a known country name yields none here and is passed over.
        auto country = CountryUtils::GetCountryNameFromFlagFile(flag->name);
        if (country && Lower(*country) == wanted)
            return flag;
    }
    // Stored under the name an earlier flag set gave the country.
    if (auto current = CountryUtils::CurrentFlagName(flagSpriteName))
        for (const auto& flag : flagSprites)
            if (flag && flag->name == *current)
                return flag;
    return nullptr;
}

namespace {

using AttributeField = std::string_view VornPlayer::*;

// Pairs a label with a pointer to the player field that holds its value, so one loop can fill
// either kind of player by switching tables.
struct AttributeSlot {
    const char* name;
    AttributeField value;
};

// Real player → card.
constexpr std::array<AttributeSlot, 6> OUTFIELD_SLOTS = {{{"PAC", &VornPlayer::pace},
                                                          {"SHO", &VornPlayer::shooting},
                                                          {"PAS", &VornPlayer::passing},
                                                          {"DRI", &VornPlayer::dribbling},
                                                          {"DEF", &VornPlayer::defending},
                                                          {"PHY", &VornPlayer::physic}}};
// A slot's index is its place on the card, so reordering entries moves attributes on screen. Index
// 3 is REF here but POS in the record table below. POS stands for the goalkeeper's positioning
// value, not the playing position.
constexpr std::array<AttributeSlot, 6> GOALKEEPER_CARD_SLOTS = {
    {{"DIV", &VornPlayer::gk_diving},
     {"HAN", &VornPlayer::gk_handling},
     {"KIC", &VornPlayer::gk_kicking},
     {"REF", &VornPlayer::gk_reflexes},
     {"SPE", &VornPlayer::gk_speed},
     {"POS", &VornPlayer::gk_positioning}}};
// Real player → record keeps its own goalkeeper order.
constexpr std::array<AttributeSlot, 6> GOALKEEPER_RECORD_SLOTS = {
    {{"DIV", &VornPlayer::gk_diving},
     {"HAN", &VornPlayer::gk_handling},
     {"KIC", &VornPlayer::gk_kicking},
     {"POS", &VornPlayer::gk_positioning},
     {"REF", &VornPlayer::gk_reflexes},
     {"SPE", &VornPlayer::gk_speed}}};

using RecordText = std::optional<std::string> CustomizedCard::*;
// Lets loops address the numbered record fields by index. Entry i here and entry i of
// RECORD_VALUES must describe the same attribute, and both tables need at least
// KELCardCustomizer::ATTRIBUTE_COUNT entries, since the loops run to that count without checking
// the array size.
constexpr std::array<RecordText, 6> RECORD_NAMES = {
    &CustomizedCard::attrName0, &CustomizedCard::attrName1, &CustomizedCard::attrName2,
    &CustomizedCard::attrName3, &CustomizedCard::attrName4, &CustomizedCard::attrName5};
constexpr std::array<RecordText, 6> RECORD_VALUES = {
    &CustomizedCard::attrValue0, &CustomizedCard::attrValue1, &CustomizedCard::attrValue2,
    &CustomizedCard::attrValue3, &CustomizedCard::attrValue4, &CustomizedCard::attrValue5};

}  // namespace

const std::vector<std::string>& CustomizedCardUtils::OutfieldAttributeNames() {
    static const std::vector<std::string> names = {"PAC", "SHO", "PAS", "DRI", "DEF", "PHY"};
    return names;
}

// The result points into the saved list itself, so adding or removing cards may leave it dangling;
// use it at once and look it up again after the list changes.
CustomizedCard* CustomizedCardUtils::FindCustomizedCard(int64_t customizedCardId) {
    DataController* controller = DataController::FindLoaded();
    if (!controller)
        return nullptr;
    auto& cards = controller->SavedData().customizedCards;
    if (!cards)
        return nullptr;
    for (auto& card : *cards)
        if (card.id == customizedCardId)
            return &card;
    return nullptr;
}

// Hands out a copy: changes to it reach the saved list only through PutCustomizedCard.
std::optional<CustomizedCard> CustomizedCardUtils::GetCustomizedCard(int64_t customizedCardId) {
    if (CustomizedCard* card = FindCustomizedCard(customizedCardId))
        return *card;
    return std::nullopt;
}

bool CustomizedCardUtils::PutCustomizedCard(const CustomizedCard& card) {
    DataController* controller = DataController::FindLoaded();
    if (!controller)
        return false;
    // Overwriting in place keeps the card's position in the list and avoids a second entry with
    // the same id.
    if (CustomizedCard* stored = FindCustomizedCard(card.id)) {
        *stored = card;
        return true;
    }
    auto& cards = controller->SavedData().customizedCards;
    // Saved data can be loaded and still have no list at all; the first card creates it.
    if (!cards)
        cards.emplace();
    cards->push_back(card);
    return true;
}

namespace {

// The pictures go only once the record without the card is on disk: a delete cut short leaves
// pictures without a record (cleared at the next start), never a record without pictures.
Task<> DeletePicturesOnceSaved(Task<bool> save, int64_t customizedCardId) {
    const bool saved = co_await save;
    if (!saved) {
        Log::Warning("Card " + std::to_string(customizedCardId) +
                     " keeps its pictures: the saved record on disk still holds it");
        co_return;
    }
    // Team id -1 is below 1 and so selects the collection folder. For card 42 this names 42big.png
    // and 42small.png there, plus 42.png and 42.json in the player images folder; pictures in
    // draft team folders are not touched.
    Task<> deletion = FileUtils::DeleteAllFiles(
        {CustomizedCardUtils::GetCustomizedCardBigPNGPath(customizedCardId, -1),
         CustomizedCardUtils::GetCustomizedCardSmallPNGPath(customizedCardId, -1),
         CustomizedCardUtils::GetPlayerImagePNGPath(customizedCardId),
         CustomizedCardUtils::GetPlayerImageFramingPath(customizedCardId)});
    co_await deletion;
}

}  // namespace

void CustomizedCardUtils::DeleteCustomizedCard(int64_t customizedCardId) {
    auto* controller = Singleton::GetFirst<DataController>();
    if (!controller || !controller->SavedData().customizedCards)
        return;
    // Erasing comes before SaveAndConfirm, so the record being written already lacks the card.
    // Every entry with this id goes, not just the first.
    std::erase_if(
        *controller->SavedData().customizedCards,
        [customizedCardId](const CustomizedCard& card) { return card.id == customizedCardId; });
    [[maybe_unused]] auto deletion =
        DeletePicturesOnceSaved(controller->SaveAndConfirm(), customizedCardId);
}

std::string CustomizedCardUtils::GetPlayerImagePNGPath(int64_t customizedCardId) {
    return AppPaths::PersistentDataPath() + "/" + PLAYER_IMAGES_FOLDER + "/" +
           std::to_string(customizedCardId) + ".png";
}

// Team 7 gives "DraftGameCards/7" under the data path, while 0 and -1 both give "CustomizedCards".
std::string CustomizedCardUtils::GetCardPicturesFolder(int64_t draftTeamId) {
    std::string folder = CUSTOMIZED_CARDS_FOLDER;
    if (draftTeamId >= 1)
        folder = std::string(DRAFT_GAME_CARDS_FOLDER) + "/" + std::to_string(draftTeamId);
    return AppPaths::PersistentDataPath() + "/" + folder;
}

std::string CustomizedCardUtils::GetPlayerImageFramingPath(int64_t customizedCardId) {
    return AppPaths::PersistentDataPath() + "/" + PLAYER_IMAGES_FOLDER + "/" +
           std::to_string(customizedCardId) + ".json";
}

// Card 42 of team 7 ends up at "DraftGameCards/7/42big.png". The id and the suffix are joined
// without a separator, and the small picture differs only in its suffix.
std::string CustomizedCardUtils::GetCustomizedCardBigPNGPath(int64_t customizedCardId,
                                                             int64_t draftTeamId) {
    return CardFolder(draftTeamId) + std::to_string(customizedCardId) + "big.png";
}

std::string CustomizedCardUtils::GetCustomizedCardSmallPNGPath(int64_t customizedCardId,
                                                               int64_t draftTeamId) {
    return CardFolder(draftTeamId) + std::to_string(customizedCardId) + "small.png";
}

// Returns a copy. An id that is no longer in the list still shows a style, the first one, and the
// record's own id is left as it was.
std::optional<KELChemestryStyle> CustomizedCardUtils::GetChemestryStyle(
    int64_t chemestryStyleId, const KELChemestryStyles& styles) {
    const auto& list = styles.kelChemestryStyles;
    if (list.empty())
        return std::nullopt;
    for (const auto& style : list)
        if (style.id == chemestryStyleId)
            return style;
    return list.front();
}

void CustomizedCardUtils::SetPlayerImage(KELCardCustomizer& customizer,
                                         std::shared_ptr<Sprite> picture, const std::string& path) {
    // The name is set on the shared sprite object itself, so every other holder of this sprite
    // sees the new name too.
    if (picture)
        picture->name = path;
    // A null picture is assigned as well, which clears the renderers; the alignment then runs for
    // the empty card just as for a filled one.
    for (const auto& renderer : customizer.playerImageRenderers)
        if (renderer)
            renderer->sprite = picture;
    customizer.ManagePlayerImagesAlignment();
}

// The sprite's name matters beyond display: SaveToCustomizedCard reads it back as the record's
// flag name.
void CustomizedCardUtils::SetFlag(KELCardCustomizer& customizer,
                                  const std::shared_ptr<Sprite>& flag) {
    for (const auto& pair : customizer.flags)
        if (pair.element1)
            pair.element1->sprite = flag;
}

void CustomizedCardUtils::SetChemestryStyle(KELCardCustomizer& customizer,
                                            const std::shared_ptr<const Sprite>& icon) {
    // Renderers draw pictures without changing them; the catalogue hands them out read-only.
    auto drawable = std::const_pointer_cast<Sprite>(icon);
    for (const auto& renderer : customizer.chemestryStyleRenderers)
        if (renderer)
            renderer->sprite = drawable;
}

void CustomizedCardUtils::Bind(const CustomizedCard* customizedCard, KELCardCustomizer* customizer,
                               const FlagSprites& flagSprites, const KELChemestryStyles& styles) {
    if (!customizedCard || !customizer)
        return;
    const CustomizedCard& card = *customizedCard;

    SetTexts(customizer->nameText, card.name);
    SetTexts(customizer->overallBigText, card.overall);
    SetTexts(customizer->overallSmallText, card.overall);
    SetTexts(customizer->positionBigText, card.position);
    SetTexts(customizer->positionSmallText, card.position);

    // Unlike the texts, the flag is left alone when the record names none or the name finds no
    // sprite, so the card keeps the flag it had.
    if (card.flagSpriteName)
        if (auto flag = FindFlag(flagSprites, *card.flagSpriteName))
            SetFlag(*customizer, flag);

    for (int i = 0; i < KELCardCustomizer::ATTRIBUTE_COUNT; ++i) {
        SetTexts(customizer->AttributeNameText(i), card.*RECORD_NAMES[i]);
        SetTexts(customizer->AttributeValueText(i), card.*RECORD_VALUES[i]);
    }

    const std::string path = GetPlayerImagePNGPath(card.id);
    std::shared_ptr<Sprite> photo = SpriteUtils::LoadTrimmedSprite(path, TRIM_MIN_ALPHA);
    // Must be read before the move below, which leaves the pointer empty.
    const bool hasPhoto = photo != nullptr;
    SetPlayerImage(*customizer, std::move(photo), path);
    // Without a photo the framing goes back to the default, so the previous card's zoom or offset
    // cannot carry over to a later picture.
    customizer->SetPhotoFraming(
        hasPhoto ? PhotoFramingFile::Read(GetPlayerImageFramingPath(card.id)) : PhotoFraming{});

    if (auto style = GetChemestryStyle(card.chemestryStyleId, styles))
        SetChemestryStyle(*customizer, style->chemestryStyleSprite);
}

namespace {

// What the card shows at the moment a picture is asked for: the answer counts only while the
// card still shows it and no later player's picture was asked for.
struct ShownPicture {
    // The counter tells two requests apart even when the sprite did not change between them, as
    // with two players bound in quick succession; the sprite catches a photo placed without a new
    // request. It is held weakly so that a pending answer does not keep an old picture in memory.
    uint64_t request = 0;
    std::weak_ptr<Sprite> sprite;

    // Looking at the first renderer is enough because SetPlayerImage gives all of them the same
    // sprite.
    static ShownPicture Of(const KELCardCustomizer& card) {
        ShownPicture shown{card.playerPictureRequest, {}};
        if (!card.playerImageRenderers.empty() && card.playerImageRenderers.front())
            shown.sprite = card.playerImageRenderers.front()->sprite;
        return shown;
    }
    bool StillOn(const KELCardCustomizer& card) const {
        const ShownPicture now = Of(card);
        return now.request == request && now.sprite.lock() == sprite.lock();
    }
};

// Decodes the delivered picture in the background, then puts it on the card if the card still
// wants it.
Task<> ShowDeliveredPicture(WeakRef<KELCardCustomizer> target, ShownPicture shown,
                            std::string path) {
    // The parameters are taken by value because this coroutine runs on after its caller has
    // returned; a reference to the caller's path could dangle across the await.
    Task<std::shared_ptr<Sprite>> load =
        VornPlayerUtils::LoadPicture(path, CustomizedCardUtils::TRIM_MIN_ALPHA);
    std::shared_ptr<Sprite> picture = co_await load;
    // The card is resolved only after the await, since it may be destroyed while the picture
    // decodes. A raw pointer taken earlier could not be trusted here.
    KELCardCustomizer* customizer = target.Get();
    if (!picture || !customizer || customizer->IsDestroyed() || !shown.StillOn(*customizer))
        co_return;  // a picture that cannot be read was logged by the loader
    CustomizedCardUtils::SetPlayerImage(*customizer, std::move(picture), path);
    customizer->ManageAddImageButton();
}

}  // namespace

void CustomizedCardUtils::Bind(const VornPlayer* vornPlayer, KELCardCustomizer* customizer,
                               const FlagSprites& flagSprites) {
    if (!vornPlayer || !customizer)
        return;
    const VornPlayer& player = *vornPlayer;

    SetTexts(customizer->nameText, std::string(player.name));
    SetTexts(customizer->overallBigText, std::string(player.overall));
    SetTexts(customizer->overallSmallText, std::string(player.overall));

    if (!player.position.empty()) {
        // Shows the first of several positions: "ST,CF" becomes "ST". Without a comma, find
        // returns npos and substr keeps the whole text. An empty position leaves the labels as
        // they were.
        const std::string shown(player.position.substr(0, player.position.find(',')));
        SetTexts(customizer->positionBigText, shown);
        SetTexts(customizer->positionSmallText, shown);
    }

    // Both tables have the same type, so this binds a reference to one of them without copying.
    // The comparison ignores case, so "gk" also selects the goalkeeper slots.
    const auto& slots = Upper(player.position) == "GK" ? GOALKEEPER_CARD_SLOTS : OUTFIELD_SLOTS;
    for (int i = 0; i < KELCardCustomizer::ATTRIBUTE_COUNT; ++i) {
        SetTexts(customizer->AttributeValueText(i), std::string(player.*slots[i].value));
        SetTexts(customizer->AttributeNameText(i), std::string(slots[i].name));
    }

    // Compares country names only, because a player carries a nation and not a flag file name. The
    // first match wins, and with no match the card keeps its current flag.
    const std::string nationality = Lower(player.nationality);
    for (const auto& flag : flagSprites) {
        if (!flag)
            continue;
        auto country = CountryUtils::GetCountryNameFromFlagFile(flag->name);
        if (country && Lower(*country) == nationality) {
            SetFlag(*customizer, flag);
            break;
        }
    }

    // The player's picture comes as it is, whatever framing an earlier photo had.
    customizer->SetPhotoFraming({});
    WeakRef<KELCardCustomizer> target(customizer);
    // What the card shows now: a picture put on it before the answer arrives (a photo the fan
    // imported meanwhile) must not be replaced or cleared by that late answer.
    // Only the latest player's answer counts, too.
    ++customizer->playerPictureRequest;
    // Taken after the increment, or the snapshot would be one behind and every answer would be
    // dropped. If the counter goes from 4 to 5, the snapshot holds 5; binding another player makes
    // it 6, and the answer for 5 is then ignored.
    const ShownPicture shown = ShownPicture::Of(*customizer);
    // The callback holds its own copy of the player, so the caller's object may go. The copy does
    // not extend the life of the text behind the player's string views.
    VornPlayerUtils::GetPlayerPictureCachedPath(
        std::string(player.id),
        [target, shown, player](const std::optional<std::string>& path) {
            // A card that is gone passes this test and is turned away by OnPlayerPictureReady,
            // which resolves the reference again.
            KELCardCustomizer* card = target.Get();
            if (card && !shown.StillOn(*card))
                return;
            OnPlayerPictureReady(target, path, player);
        },
        PLAYER_PICTURE_YEAR);
}

void CustomizedCardUtils::OnPlayerPictureReady(const WeakRef<KELCardCustomizer>& target,
                                               const std::optional<std::string>& path,
                                               const VornPlayer& player) {
    KELCardCustomizer* customizer = target.Get();
    if (!customizer || customizer->IsDestroyed())
        return;
    if (!path) {
        // Trimmed as the stored photo is when the card is opened again, so the saved card
        // shows the portrait where it stood.
        const std::shared_ptr<Sprite> drawn = PlaceholderPortrait::ForPlayer(player);
        // Trimming works from the drawn texture and yields a separate sprite, so the name is taken
        // from the drawn one and handed to SetPlayerImage. If nothing could be drawn, the card is
        // cleared instead.
        std::shared_ptr<Sprite> portrait =
            drawn ? SpriteUtils::TrimmedSprite(drawn->GetTexture(), TRIM_MIN_ALPHA) : nullptr;
        const std::string name = drawn ? drawn->name : std::string();
        SetPlayerImage(*customizer, std::move(portrait), name);
        customizer->ManageAddImageButton();
        return;
    }
    // A fresh snapshot guards the decoding stretch: the callback's check covered the time until
    // the path arrived, this one covers the time until the picture is ready.
    [[maybe_unused]] auto showing =
        ShowDeliveredPicture(target, ShownPicture::Of(*customizer), *path);
}

void CustomizedCardUtils::Bind(CustomizedCard& customizedCard, const VornPlayer& vornPlayer,
                               int64_t cardId, int64_t chemestryStyleId) {
    // Each call assigns a new id, even to a record that already had one, so file paths for the
    // card must be built after this.
    customizedCard.id = IdGenerator::GenerateUniqueId();
    customizedCard.cardId = cardId;
    customizedCard.chemestryStyleId = chemestryStyleId;
    customizedCard.name = vornPlayer.name;
    customizedCard.overall = vornPlayer.overall;
    // The position is stored as the player has it, with all its parts: "ST,CF" stays "ST,CF" in
    // the record.
    customizedCard.position = vornPlayer.position;
    customizedCard.flagSpriteName = vornPlayer.nationality;
    const auto& slots = vornPlayer.position == "GK" ? GOALKEEPER_RECORD_SLOTS : OUTFIELD_SLOTS;
    for (int i = 0; i < KELCardCustomizer::ATTRIBUTE_COUNT; ++i) {
        customizedCard.*RECORD_NAMES[i] = std::string(slots[i].name);
        customizedCard.*RECORD_VALUES[i] = vornPlayer.*slots[i].value;
    }
}

// Updates the given record only. Its id stays as it was, and putting it into the saved list is
// left to the caller. With a missing record, customizer or card design nothing is written at all.
void CustomizedCardUtils::SaveToCustomizedCard(CustomizedCard* customizedCard,
                                               KELCardCustomizer* customizer,
                                               const KELCard* currentKELCard,
                                               const KELChemestryStyle* currentKELChemestryStyle) {
    if (!customizedCard || !currentKELCard || !customizer)
        return;
    CustomizedCard& card = *customizedCard;
    card.cardId = currentKELCard->id;
    card.name = FirstText(customizer->nameText);
    // Overall and position are read from the big layout; binding writes the same text to both
    // layouts, so the small one needs no reading.
    card.overall = FirstText(customizer->overallBigText);
    card.position = FirstText(customizer->positionBigText);
    const SpriteRenderer* flag =
        customizer->flags.empty() ? nullptr : customizer->flags.front().element1.Get();
    // Stores the name of the sprite on show, not the name the record came with: a card bound from
    // "Ivory Coast" is saved as "ivory-coast" when that is the flag found.
    card.flagSpriteName =
        flag && flag->sprite ? std::optional<std::string>(flag->sprite->name) : std::nullopt;
    for (int i = 0; i < KELCardCustomizer::ATTRIBUTE_COUNT; ++i) {
        card.*RECORD_NAMES[i] = FirstText(customizer->AttributeNameText(i));
        card.*RECORD_VALUES[i] = FirstText(customizer->AttributeValueText(i));
    }
    // With no current style the record keeps the style id it already had.
    if (currentKELChemestryStyle)
        card.chemestryStyleId = currentKELChemestryStyle->id;
}

}  // namespace tollavex
