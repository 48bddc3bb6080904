/*
 * Runs the card editor scene, both for a user at the screen and for a draft game that has cards
 * rendered off screen. Awake prepares the photo pipeline and the picture writer; Init waits for
 * the data, then shows a record through InitCustomizedCard. The selectors change an index, bring
 * it in range and call the matching changed method. A new design replaces the card object, with
 * labels carried over in tempCustomizedCard and the photo in the pipeline. Saving is a routine
 * that writes pictures before the record. A draft editor saves by itself and unloads its scene.
 */
#include "cards/editor/AddEditCardSceneManager.h"

#include <algorithm>
#include <exception>

#include "cards/flags/CountryUtils.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CardPictureWriter.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "core/utils/EnumUtils.h"
#include "core/utils/ListUtils.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "input/touch/MouseUIUtils.h"
#include "input/touch/TouchUtils.h"
#include "input/widgets/GalleryPanel.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "motion/aligner/Aligner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/WriteGate.h"
#include "platform/input/InputState.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/GalleryPicker.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/InputField.h"
#include "services/review/ReviewManager.h"
#include "services/social/AchievementEvents.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"

namespace tollavex {

int64_t AddEditCardSceneManager::tempCustomizedCardId = 0;
int64_t AddEditCardSceneManager::draftTeamId = 0;
// Awake adds one before the index is read, so from -1 the first editor takes entry 0 of the draft
// lists below.
int32_t AddEditCardSceneManager::sceneInstanceIndex = -1;
int32_t AddEditCardSceneManager::offScreenIndex = 1;
std::vector<CustomizedCard> AddEditCardSceneManager::draftGameCustomizedCards;
// Null means no gate to check; a closed gate makes a waiting draft editor unload without saving.
std::shared_ptr<WriteGate> AddEditCardSceneManager::draftWriteGate;
std::vector<VornPlayer> AddEditCardSceneManager::draftGamePlayers;

namespace {

void SetActive(const WeakRef<SceneObject>& object, bool active) {
    SceneObjectUtils::SetActive(object, active);
}

int Wrap(int index, int count) {
    return ListUtils::WrapIndex(index, count);
}

const std::vector<KELCard>& NoDesigns() {
    static const std::vector<KELCard> none;
    return none;
}

const std::vector<KELChemestryStyle>& NoStyles() {
    static const std::vector<KELChemestryStyle> none;
    return none;
}

}  // namespace

AddEditCardSceneManager::AddEditCardSceneManager() = default;
AddEditCardSceneManager::~AddEditCardSceneManager() = default;

// Draft setup happens here, before Start: the cameras and canvas are switched off and the frame is
// moved aside, since the card is later aligned to that frame.
void AddEditCardSceneManager::Awake() {
    sceneInstanceIndex += 1;
    PlayerPhotoPipeline::Options photoOptions;
    photoOptions.draftMode = IsDraftGame();
    photo = std::make_unique<PlayerPhotoPipeline>(this, photoOptions);
    if (IsDraftGame()) {
        if (mainCamera)
            mainCamera->GetSceneObject().SetActive(false);
        if (cardCamera)
            cardCamera->GetSceneObject().SetActive(false);
        SetActive(canvas, false);
        if (SceneObject* frame = cardAlignerReference.Get()) {
            Vector3 position = frame->GetTransform().GetPosition();
            // Consecutive draft editors get different places: index 1 puts the frame at one times
            // OFF_SCREEN_X, index 2 at twice that. Past MAX_OFF_SCREEN_INDEX the numbering
            // restarts at MIN_OFF_SCREEN_INDEX and places are used again.
            position.x = static_cast<float>(offScreenIndex) * OFF_SCREEN_X;
            frame->GetTransform().SetPosition(position);
        }
        offScreenIndex += 1;
        if (offScreenIndex > MAX_OFF_SCREEN_INDEX)
            offScreenIndex = MIN_OFF_SCREEN_INDEX;
    }
    if (SceneObject* frame = cardAlignerReference.Get())
        pictureWriter = std::make_unique<CardPictureWriter>(*frame);
}

void AddEditCardSceneManager::Start() {
    StartRoutine(Init());
}

// Closes panels and menu first, then waits for the data. The user's editor fills its lists and
// opens a card. A draft editor takes its generated record, sees to a missing photo and, after a
// short wait, saves with no user involved.
Routine AddEditCardSceneManager::Init() {
    OnCancelAddImageClicked();
    OnHideMenuClicked();
    {
        // The code below must stay behind this wait: it dereferences Data() without a check.
        Until ready{[this] {
            DataController* controller = Data();
            return controller && controller->IsInitialized();
        }};
        co_await ready;
    }
    if (!IsDraftGame()) {
        // Sorted before the copies are made: filteredCountries and the name index below both take
        // over this order.
        std::stable_sort(flagSprites.begin(), flagSprites.end(), [](const auto& a, const auto& b) {
            return CountryUtils::FlagSpriteNameComparer{}(*a, *b);
        });
        const DataController& data = *Data();
        for (const VornPlayer& player : data.VornPlayers())
            filteredVornPlayers.push_back(&player);
        data.VornPlayerNames();  // folded once per run, so the first keystroke does not wait
        filteredCountries = flagSprites;
        {
            std::vector<std::string> countries;
            // A flag whose file gives no name still adds an empty string, so that position i in
            // countries stays flag i in flagSprites.
            for (const auto& flag : flagSprites)
                countries.push_back(
                    CountryUtils::GetCountryNameFromFlagFile(flag->name).value_or(""));
            countryNames.Build(countries);
        }
        if (auto* list = flagsScroller.Get()) {
            list->SetDataSource(this);
            list->ReloadData();
        }
        if (auto* list = realPlayersScroller.Get()) {
            list->SetDataSource(this);
            list->ReloadData();
        }
        if (auto* field = playerNameFilterInputField.Get())
            field->AddValueChangedListener(
                [this](const std::string& text) { OnPlayerNameFilterChanged(text); });
        if (auto* field = countryFilterInputField.Get())
            field->AddValueChangedListener(
                [this](const std::string& text) { OnCountryFilterChanged(text); });
    }
    initialized = true;
    if (IsDraftGame()) {
        if (draftWriteGate && !draftWriteGate->IsOpen()) {
            // The draft was left or kept before this card's turn came.
            UnloadScene();
            co_return;
        }
        if (sceneInstanceIndex < 0 ||
            sceneInstanceIndex >= static_cast<int>(draftGameCustomizedCards.size())) {
            Log::Error("No generated card for draft editor instance " +
                       std::to_string(sceneInstanceIndex));
            UnloadScene();
            co_return;
        }
        InitCustomizedCard(&draftGameCustomizedCards[sceneInstanceIndex]);
        const auto index = static_cast<size_t>(sceneInstanceIndex);
        KELCardCustomizer* customizer = cardCustomizer.Get();
        const bool hasPhoto = customizer && !customizer->playerImageRenderers.empty() &&
                              customizer->playerImageRenderers.front() &&
                              customizer->playerImageRenderers.front()->sprite;
        if (!hasPhoto && index < draftGamePlayers.size())
            CustomizedCardUtils::OnPlayerPictureReady(cardCustomizer, std::nullopt,
                                                      draftGamePlayers[index]);
        Seconds wait{0.1};
        co_await wait;
        OnSaveButtonClicked();
    } else {
        OnShowMenuClicked();
        InitCustomizedCard(nullptr);
    }
}

DataController* AddEditCardSceneManager::Data() const {
    return Singleton::GetFirst<DataController>();
}

const std::vector<KELCard>& AddEditCardSceneManager::CurrentDesigns() const {
    const DataController* controller = Data();
    if (!controller)
        return NoDesigns();
    auto it = controller->KelCardsByVorn().find(currentVornVersion);
    return it == controller->KelCardsByVorn().end() ? NoDesigns() : it->second;
}

const std::vector<KELChemestryStyle>& AddEditCardSceneManager::CurrentStyles() const {
    const DataController* controller = Data();
    if (!controller)
        return NoStyles();
    auto it = controller->KelChemestryStylesByVorn().find(currentVornVersion);
    return it == controller->KelChemestryStylesByVorn().end() ? NoStyles() : it->second;
}

// Opens the editor on a record: the draft's when one is given, otherwise the stored card named by
// tempCustomizedCardId, and a new card when that finds none. It looks up the record's edition and
// design positions, builds the card through the changed methods, then binds the record to it.
void AddEditCardSceneManager::InitCustomizedCard(const CustomizedCard* record) {
    DataController* controller = Data();
    if (record) {
        // A copy, so edits here leave the draft's list as it was.
        customizedCard = *record;
    } else {
        customizedCard = CustomizedCardUtils::GetCustomizedCard(tempCustomizedCardId);
    }
    const std::vector<VornVersion>& versions = controller->VornVersions();
    if (customizedCard) {
        vornIndex = -1;
        bool found = false;
        for (VornVersion version : versions) {
            vornIndex += 1;
            // Counts within one edition. With editions of 4 and 6 designs and the record's design
            // third in the second, the loops end at vornIndex 1 and cardIndex 2.
            cardIndex = -1;
            auto designs = controller->KelCardsByVorn().find(version);
            if (designs == controller->KelCardsByVorn().end())
                continue;
            for (const KELCard& design : designs->second) {
                cardIndex += 1;
                if (design.id == customizedCard->cardId) {
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        // An id no design has leaves the positions at the last design of the last edition;
        // an edition without designs must not leave an index of -1 behind.
        cardIndex = std::max(cardIndex, 0);
    } else {
        // A new card starts from the highest index; RegulateVornIndex then fits it to the editions
        // the controller has.
        vornIndex = static_cast<int32_t>(EnumUtils::GetValues<VornVersion>().size()) - 1;
    }
    RegulateVornIndex();
    OnVORNIndexChanged();
    OnCardIndexChanged();

    // An edited card's selector starts at its own style; a new card at the default one.
    const int64_t wantedStyleId =
        customizedCard ? customizedCard->chemestryStyleId : defaultChemestryStyleId;
    const auto& styles = CurrentStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].id == wantedStyleId) {
            chemestryStyleIndex = static_cast<int32_t>(i);
            break;
        }
    }
    RegulateChemestryStyleIndex();
    OnChemestryStyleIndexChanged();

    // Bound after the design and style are in place, because OnCardIndexChanged fills the new card
    // from tempCustomizedCard, not from the record.
    CustomizedCardUtils::Bind(customizedCard ? &*customizedCard : nullptr, cardCustomizer.Get(),
                              flagSprites, controller->KelChemestryStyles());
    ManageImageButton();
    SetActive(deleteButtonObject, customizedCard.has_value());
    SetActive(shareButtonObject, customizedCard.has_value());
    // Last, so that the filling above does not count as a change by the user.
    RememberOpenedState();
}

// The record as a save would write it now, built on a copy so that asking does not alter
// customizedCard. A card without a record starts from tempCustomizedCard.
CustomizedCard AddEditCardSceneManager::ShownRecord() {
    CustomizedCard shown = customizedCard.value_or(tempCustomizedCard);
    CustomizedCardUtils::SaveToCustomizedCard(
        &shown, cardCustomizer.Get(), currentKELCard ? &*currentKELCard : nullptr,
        currentKELChemestryStyle ? &*currentKELChemestryStyle : nullptr);
    return shown;
}

// Takes the baseline HasUnsavedChanges compares with: the record, the photo counter and the
// framing, since a new or moved photo is tracked apart from the record.
void AddEditCardSceneManager::RememberOpenedState() {
    openedRecord = ShownRecord();
    openedPhotoChanges = photoChanges;
    openedFraming = ShownFraming();
}

// Compares with the baseline from RememberOpenedState. A cut-out still running counts as a change,
// because its result has not reached the card yet. Before initialization there is no baseline, and
// a draft has no user to ask.
bool AddEditCardSceneManager::HasUnsavedChanges() {
    if (!initialized || IsDraftGame())
        return false;
    return photoChanges != openedPhotoChanges || photo->IsRemovingBackground() ||
           ShownFraming() != openedFraming || !(ShownRecord() == openedRecord);
}

void AddEditCardSceneManager::RegulateVornIndex() {
    const DataController* controller = Data();
    vornIndex =
        Wrap(vornIndex, controller ? static_cast<int>(controller->VornVersions().size()) : 0);
}

void AddEditCardSceneManager::RegulateCardIndex() {
    // Keeps the design position when the edition has that many designs.
    if (cardIndex < 0 || cardIndex >= static_cast<int>(CurrentDesigns().size()))
        cardIndex = 0;
}

void AddEditCardSceneManager::RegulateSizeIndex() {
    sizeIndex = Wrap(sizeIndex, static_cast<int>(SIZE_OPTIONS.size()));
}

// Also for a position carried over from an edition with more styles.
void AddEditCardSceneManager::RegulateChemestryStyleIndex() {
    chemestryStyleIndex = Wrap(chemestryStyleIndex, static_cast<int>(CurrentStyles().size()));
}

// Switches to the edition at vornIndex, which the caller has brought in range. The design and
// style positions carry over from the old edition, so both are checked against the new lists,
// which depend on currentVornVersion, before they are used.
void AddEditCardSceneManager::OnVORNIndexChanged() {
    const auto& versions = Data()->VornVersions();
    if (versions.empty())
        return;
    currentVornVersion = versions[static_cast<size_t>(vornIndex)];
    if (auto* text = vornText.Get())
        text->text = EnumUtils::GetDescriptionFromEnumValue(currentVornVersion);
    RegulateCardIndex();
    OnCardIndexChanged();
    RegulateChemestryStyleIndex();
    OnChemestryStyleIndexChanged();
}

// Replaces the card object by one of the design at cardIndex, which must be in range. The labels
// survive in tempCustomizedCard, the photo in the pipeline and the framing in a local, so what
// belongs to the old card is read before Destroy and put on the new one afterwards.
void AddEditCardSceneManager::OnCardIndexChanged() {
    CustomizedCardUtils::SaveToCustomizedCard(
        &tempCustomizedCard, cardCustomizer.Get(), currentKELCard ? &*currentKELCard : nullptr,
        currentKELChemestryStyle ? &*currentKELChemestryStyle : nullptr);
    const auto& designs = CurrentDesigns();
    if (designs.empty())
        return;
    currentKELCard = designs[static_cast<size_t>(cardIndex)];
    if (auto* text = cardText.Get())
        text->text = currentKELCard->cardName;

    // The field edits labels of the card that is about to go.
    ResetTextField();
    const PhotoFraming keptFraming = ShownFraming();
    if (SceneObject* old = currentCardObject.Get()) {
        // The card may show a photo the pipeline does not hold yet; handing it over keeps the
        // texture alive past the old card.
        if (KELCardCustomizer* customizer = cardCustomizer.Get())
            if (std::shared_ptr<Texture> shown = customizer->GetPlayerImageTexture())
                photo->SetPlayerImageTexture(std::move(shown));
        GetEngine().Destroy(*old);
        // The running switch belongs to the old card's layouts; StartSizeSwitch below begins one
        // for the new card.
        if (sizeRoutine)
            StopRoutine(sizeRoutine);
        sizeRoutine = 0;
    }

    SceneObject& instance = GetEngine().Instantiate(currentKELCard->cardTemplate,
                                                    GetSceneObject().GetScene(), &GetTransform());
    currentCardObject = WeakRef<SceneObject>(instance);
    cardCustomizer = WeakRef<KELCardCustomizer>(instance.GetComponent<KELCardCustomizer>());
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer) {
        Log::Error("Card design " + std::to_string(currentKELCard->id) + " has no card customizer");
        return;
    }
    customizer->inputField = inputField;
    if (Aligner* aligner = customizer->aligner.Get()) {
        // In a draft this frame was moved aside in Awake, which is what takes the card off screen.
        aligner->SetReference(cardAlignerReference.Get());
        aligner->Align();
    }
    CustomizedCardUtils::Bind(&tempCustomizedCard, customizer, flagSprites,
                              Data()->KelChemestryStyles());
    // Done after Bind so that the kept photo ends up on the card, and the framing follows the
    // photo as in ShowPlayerPhoto. The pipeline keeps the full texture; the card gets a sprite
    // trimmed by alpha.
    if (const std::shared_ptr<Texture>& kept = photo->GetPlayerImageTexture()) {
        std::shared_ptr<Sprite> picture =
            SpriteUtils::TrimmedSprite(kept, CustomizedCardUtils::TRIM_MIN_ALPHA);
        const std::string name = picture ? picture->name : std::string();
        CustomizedCardUtils::SetPlayerImage(*customizer, std::move(picture), name);
        customizer->SetPhotoFraming(keptFraming);
    }
    ManageImageButton();
    // The new card has to be brought to the size the selector shows.
    StartSizeSwitch();
}

PhotoFraming AddEditCardSceneManager::ShownFraming() const {
    const KELCardCustomizer* customizer = cardCustomizer.Get();
    return customizer ? customizer->GetPhotoFraming() : PhotoFraming{};
}

// The listeners go first and the text is cleared without notifying; otherwise the emptied field
// could write its blank text into a label of the card.
void AddEditCardSceneManager::ResetTextField() {
    if (InputField* field = inputField.Get()) {
        field->RemoveAllValueChangedListeners();
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
    }
}

namespace {

// Marks a layout switch finished however its routine ends: done, or stopped with its owner.
struct FinishedFlag {
    std::shared_ptr<bool> flag;
    // Runs when the routine's frame is destroyed, so a waiter on the flag is released even if the
    // routine is stopped halfway.
    ~FinishedFlag() {
        if (flag)
            *flag = true;
    }
};

}  // namespace

// Brings the card to the layout at sizeIndex and ends when that is done. Index 0 is the big
// layout, other values the small one. The layout routine runs on the customizer, while this one
// waits for it.
Routine AddEditCardSceneManager::OnSizeIndexChanged(std::shared_ptr<bool> finished) {
    FinishedFlag reportWhenDone{std::move(finished)};
    if (auto* text = sizeText.Get())
        text->text = SIZE_OPTIONS[static_cast<size_t>(sizeIndex)];
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        co_return;
    // Shared: the card's routine may outlive this one.
    auto switched = std::make_shared<bool>(false);
    auto done = [switched] { *switched = true; };
    if (sizeIndex != 0)
        customizer->StartRoutine(customizer->SetSmallRoutine(done));
    else
        customizer->StartRoutine(customizer->SetBigRoutine(done));
    // The card may be replaced meanwhile, which stops its routine: stop waiting then too.
    WeakRef<KELCardCustomizer> watched = cardCustomizer;
    // Without the second condition this would wait for good once the card is destroyed, as the
    // callback would then not come.
    Until settled{[switched, watched] { return *switched || !watched; }};
    co_await settled;
}

// Ends a switch still under way before starting the next, so quick taps leave one of these
// routines waiting. The returned flag turns true when this switch finishes or is stopped.
std::shared_ptr<bool> AddEditCardSceneManager::StartSizeSwitch() {
    auto finished = std::make_shared<bool>(false);
    if (sizeRoutine)
        StopRoutine(sizeRoutine);
    sizeRoutine = StartRoutine(OnSizeIndexChanged(finished));
    return finished;
}

// Remembers the style at chemestryStyleIndex, which must be in range, and puts its sprite on the
// card. Saving passes on currentKELChemestryStyle, so the two have to change together. An edition
// without styles leaves the previous style in place.
void AddEditCardSceneManager::OnChemestryStyleIndexChanged() {
    const auto& styles = CurrentStyles();
    if (styles.empty())
        return;
    currentKELChemestryStyle = styles[static_cast<size_t>(chemestryStyleIndex)];
    if (auto* text = chemestryStyleText.Get())
        text->text = currentKELChemestryStyle->chemestryStyleName;
    if (KELCardCustomizer* customizer = cardCustomizer.Get())
        CustomizedCardUtils::SetChemestryStyle(*customizer,
                                               currentKELChemestryStyle->chemestryStyleSprite);
}

void AddEditCardSceneManager::OnPreviousVORNButtonClicked() {
    vornIndex -= 1;
    RegulateVornIndex();
    OnVORNIndexChanged();
}

void AddEditCardSceneManager::OnNextVORNButtonClicked() {
    vornIndex += 1;
    RegulateVornIndex();
    OnVORNIndexChanged();
}

void AddEditCardSceneManager::OnPreviousCardButtonClicked() {
    cardIndex = Wrap(cardIndex - 1, static_cast<int>(CurrentDesigns().size()));
    OnCardIndexChanged();
}

void AddEditCardSceneManager::OnNextCardButtonClicked() {
    cardIndex = Wrap(cardIndex + 1, static_cast<int>(CurrentDesigns().size()));
    OnCardIndexChanged();
}

void AddEditCardSceneManager::OnPreviousSizeButtonClicked() {
    sizeIndex -= 1;
    RegulateSizeIndex();
    StartSizeSwitch();
}

void AddEditCardSceneManager::OnNextSizeButtonClicked() {
    sizeIndex += 1;
    RegulateSizeIndex();
    StartSizeSwitch();
}

void AddEditCardSceneManager::OnPreviousChemestryStyleSelected() {
    chemestryStyleIndex = Wrap(chemestryStyleIndex - 1, static_cast<int>(CurrentStyles().size()));
    OnChemestryStyleIndexChanged();
}

void AddEditCardSceneManager::OnNextChekestryStyleSelected() {
    chemestryStyleIndex = Wrap(chemestryStyleIndex + 1, static_cast<int>(CurrentStyles().size()));
    OnChemestryStyleIndexChanged();
}

void AddEditCardSceneManager::OnShowMenuClicked() {
    const DataController* controller = Data();
    // With a single entry in KelCardsByVorn there is no other edition to choose, so its selector
    // stays hidden.
    const bool severalEditions = controller && controller->KelCardsByVorn().size() > 1;
    SetActive(cardSelectorObject, true);
    SetActive(sizeSelectorObject, true);
    SetActive(chemestryStyleSelector, true);
    SetActive(vornSelectorObject, severalEditions);
    SetActive(showMenuObject, false);
    SetActive(hideMenuObject, true);
}

void AddEditCardSceneManager::OnHideMenuClicked() {
    SetActive(cardSelectorObject, false);
    SetActive(sizeSelectorObject, false);
    SetActive(chemestryStyleSelector, false);
    SetActive(vornSelectorObject, false);
    SetActive(showMenuObject, true);
    SetActive(hideMenuObject, false);
}

void AddEditCardSceneManager::SetCardTouchInput(bool enabled) {
    TouchUtils::SetTouchableInputEventsEnabled(GetSceneObject().GetScene(), enabled);
}

// Opens the choice of photo sources. Touch input to the scene's objects is off while it is open,
// so a tap on the panel does not reach the card behind it; OnCancelAddImageClicked turns it on
// again.
void AddEditCardSceneManager::OnAddPlayerPictureClicked() {
    if (KELCardCustomizer* customizer = cardCustomizer.Get())
        customizer->ManageAddImageButton();
    SetActive(addImagePanelObject, true);
    SetActive(cancelAddImageObject, true);
    SetActive(menuObject, false);
    SetCardTouchInput(false);
}

void AddEditCardSceneManager::OnAddFlagClicked() {
    SetActive(flagSelectorObject, true);
    SetActive(cancelAddImageObject, true);
    SetActive(menuObject, false);
    SetCardTouchInput(false);
}

void AddEditCardSceneManager::OnAddRealPlayerClicked() {
    SetActive(addImagePanelObject, false);
    SetActive(addRealPlayerObject, true);
}

// The common way out of the photo, flag, player and gallery panels, called after a choice as well
// as on cancel, and by Init for a defined start. It closes them without asking which one was open.
void AddEditCardSceneManager::OnCancelAddImageClicked() {
    if (KELCardCustomizer* customizer = cardCustomizer.Get())
        customizer->ManageAddImageButton();
    SetActive(addImagePanelObject, false);
    SetActive(cancelAddImageObject, false);
    SetActive(addRealPlayerObject, false);
    SetActive(flagSelectorObject, false);
    if (GalleryPanel* grid = galleryPanel.Get())
        grid->Close();
    SetActive(menuObject, true);
    SetCardTouchInput(true);
    // What the searches said is about lists that are gone now.
    HideToast(NO_COUNTRIES_MESSAGE);
    HideToast(NO_PLAYERS_MESSAGE);
}

// Wires the buttons of the card now shown. It must run again for each new card, since the
// callbacks sit on the card's own buttons and go with it.
void AddEditCardSceneManager::ManageImageButton() {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        return;
    customizer->ManageAddImageButton();
    Engine& engine = GetEngine();
    // Makes a callback from a method. A click with the mouse over the user interface is ignored,
    // so a button of the card does not react through a panel above it.
    auto guarded = [this, &engine](void (AddEditCardSceneManager::*action)()) {
        return [this, &engine, action](BaseButton&) {
            if (!MouseUIUtils::IsMouseOverUIWithIgnores(engine))
                (this->*action)();
        };
    };
    for (const auto& button : customizer->playerImageButtons)
        if (BaseButton* b = button.Get())
            b->clickCallBack = guarded(&AddEditCardSceneManager::OnPhotoWindowTapped);
    for (const auto& button : customizer->addImageButtons)
        if (BaseButton* b = button.Get())
            b->clickCallBack = guarded(&AddEditCardSceneManager::OnAddPlayerPictureClicked);
    for (const auto& flag : customizer->flags)
        if (BaseButton* b = flag.element2.Get())
            b->clickCallBack = guarded(&AddEditCardSceneManager::OnAddFlagClicked);
}

// The program's camera and gallery when it set them up, otherwise ones of this editor.
void AddEditCardSceneManager::OnAddCameraImageClicked() {
    CameraCapture* source = GetEngine().GetService<CameraCapture>();
    if (!source) {
        if (!camera)
            camera = std::make_unique<CameraCapture>();
        source = camera.get();
    }
    if (!source->FindDevice()) {
        // The panel stays: the gallery or a real player are still there to choose.
        ShowToast(NO_CAMERA_MESSAGE);
        return;
    }
    photo->OnAddCameraImageClicked(*source);
    OnCancelAddImageClicked();
}

GalleryPicker& AddEditCardSceneManager::Gallery() {
    if (GalleryPicker* source = GetEngine().GetService<GalleryPicker>())
        return *source;
    if (!gallery)
        gallery = std::make_unique<GalleryPicker>();
    return *gallery;
}

// A configured path, or a scene without the gallery panel, goes straight to the pipeline.
// Otherwise the panel opens and answers with a path, or through otherFiles when the source has a
// chooser.
void AddEditCardSceneManager::OnAddGalleryImageClicked() {
    GalleryPicker& source = Gallery();
    GalleryPanel* grid = galleryPanel.Get();
    if (source.HasConfiguredPath() || !grid) {
        photo->OnAddGalleryImageClicked(source);
        OnCancelAddImageClicked();
        return;
    }
    // The panel can call back later, when this editor may be gone; the weak reference turns such a
    // call into nothing.
    WeakRef<AddEditCardSceneManager> self(*this);
    std::function<void()> otherFiles;
    if (source.HasChooser())
        otherFiles = [self] {
            if (AddEditCardSceneManager* editor = self.Get()) {
                editor->photo->OnAddGalleryImageClicked(editor->Gallery());
                editor->OnCancelAddImageClicked();
            }
        };
    SetActive(addImagePanelObject, false);
    grid->Open(
        [self](const std::string& path) {
            if (AddEditCardSceneManager* editor = self.Get())
                editor->OnPictureChosen(path);
        },
        std::move(otherFiles));
}

// Takes both gallery choices and dropped files. During a save the picture is refused, so the
// stored photo and the card pictures stay of one photo.
void AddEditCardSceneManager::OnPictureChosen(const std::string& path) {
    if (isSaving)
        return;
    photo->OnPicture(path);
    OnCancelAddImageClicked();
}

// Separates what a click on the photo window can mean. The end of a drag is ignored, an empty
// window opens the photo sources, and a double tap resets the framing. A single tap on a photo
// does nothing yet: UpdatePhotoGestures acts on it once no second tap has followed.
void AddEditCardSceneManager::OnPhotoWindowTapped() {
    if (const InputState* input = InputState::Find(GetEngine());
        input && photoGesture.PressWasDrag(input->GetPointerPosition()))
        return;
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer || !customizer->GetPlayerImageTexture()) {
        OnAddPlayerPictureClicked();
        return;
    }
    if (photoGesture.OnTapped(GetEngine().Time().time) == PhotoFramingGesture::Tap::Double)
        customizer->SetPhotoFraming({});
}

void AddEditCardSceneManager::ShowPlayerPhoto(std::shared_ptr<Sprite> picture) {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        return;
    // Counted for HasUnsavedChanges, which compares this number and not the pictures.
    ++photoChanges;
    const std::string name = picture ? picture->name : std::string();
    CustomizedCardUtils::SetPlayerImage(*customizer, std::move(picture), name);
    // A new photo comes as it is.
    customizer->SetPhotoFraming({});
    customizer->ManageAddImageButton();
}

void AddEditCardSceneManager::ClearPlayerPhoto() {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    if (!customizer)
        return;
    for (const auto& renderer : customizer->playerImageRenderers)
        if (SpriteRenderer* r = renderer.Get())
            r->sprite.reset();
}

void AddEditCardSceneManager::OnBackButtonClicked() {
    if (isSaving)
        return;
    // The answer may come after the editor is gone, hence the weak reference.
    LeaveDiscardingChanges(HasUnsavedChanges(), [self = WeakRef<AddEditCardSceneManager>(*this)] {
        if (AddEditCardSceneManager* editor = self.Get())
            editor->ReturnToMainScene();
    });
}

void AddEditCardSceneManager::ConfirmWithDialog(const std::string& question,
                                                const std::string& acceptText,
                                                std::function<void()> onAccept) {
    // The namespace is spelled out to reach the free function; the bare name would find this
    // member and call itself without end.
    tollavex::ConfirmWithDialog(question, acceptText, std::move(onAccept));
}

void AddEditCardSceneManager::ReturnToMainScene() {
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
}

bool AddEditCardSceneManager::IsAnyPanelOpen() const {
    for (const auto* panel : {&addImagePanelObject, &addRealPlayerObject, &flagSelectorObject})
        if (const SceneObject* object = panel->Get(); object && object->ActiveSelf())
            return true;
    const GalleryPanel* grid = galleryPanel.Get();
    return grid && grid->IsOpen();
}

void AddEditCardSceneManager::OnBackPressed() {
    if (isSaving)
        return;
    if (IsAnyPanelOpen())
        OnCancelAddImageClicked();
    else
        OnBackButtonClicked();
}

void AddEditCardSceneManager::Update() {
    if (IsDraftGame())
        return;
    SetActive(removingBackgroundObject, photo && photo->IsRemovingBackground());
    const InputState* input = InputState::Find(GetEngine());
    const ModalDialog* dialog = FindModalDialog();
    const bool dialogTakesKeys = dialog && dialog->TakesKeys();
    if (backKey.WasPressed(GetEngine()) && initialized)
        OnBackPressed();
    // A picture dropped onto the window becomes the photo, as if picked in the gallery.
    if (input && initialized && !dialogTakesKeys && !input->GetDroppedFilesThisFrame().empty())
        OnPictureChosen(input->GetDroppedFilesThisFrame().back());
    UpdatePhotoGestures();
}

// Passes pointer input to the gesture while the card is free: initialized, not saving, and with no
// panel or dialog in front.
void AddEditCardSceneManager::UpdatePhotoGestures() {
    KELCardCustomizer* customizer = cardCustomizer.Get();
    const ModalDialog* dialog = FindModalDialog();
    const bool cardFree = initialized && !isSaving && customizer && !IsAnyPanelOpen() &&
                          !(dialog && dialog->IsOpen());
    if (!cardFree) {
        // A tap still waiting to count as a single one is dropped, or it could open the photo
        // panel after whatever is now in front has closed. The gesture is still updated, but told
        // the card is not free.
        photoGesture.CancelPendingTap();
        if (customizer)
            photoGesture.Update(GetEngine(), *customizer, false);
        return;
    }
    photoGesture.Update(GetEngine(), *customizer, true);
    if (photoGesture.TakeDueSingleTap(GetEngine().Time().time))
        OnAddPlayerPictureClicked();
}

// Starts a save unless one is running. OnSaveFailed clears isSaving; after a success it stays set,
// as the scene is left.
void AddEditCardSceneManager::OnSaveButtonClicked() {
    if (isSaving)
        return;
    isSaving = true;
    if (auto* camera = cardCamera.Get())
        camera->SetEnabled(false);
    // A draft's card renders off screen while the fan plays on: the overlay would cover the
    // draft and take its taps.
    if (auto* loading = Singleton::GetFirst<Loading>(); loading && !IsDraftGame())
        loading->Show();
    StartRoutine(SaveRoutine());
}

// Order matters: cut-out, record from the card, photo file, the two layouts, then the stored
// record. A failed step is remembered in picturesWritten and keeps the record from being stored. A
// draft stops after the pictures.
Routine AddEditCardSceneManager::SaveRoutine() {
    // A cut-out under way finishes first: the stored photo and the pictures are of one photo.
    if (photo->IsRemovingBackground()) {
        Until removed{[this] { return !photo->IsRemovingBackground(); }};
        co_await removed;
    }
    if (!customizedCard) {
        // The new card gets its id once. It stays set after a failed save, so the next try writes
        // to the same paths.
        customizedCard = CustomizedCard{};
        customizedCard->id = IdGenerator::GenerateUniqueId();
    }
    CustomizedCardUtils::SaveToCustomizedCard(
        &*customizedCard, cardCustomizer.Get(), currentKELCard ? &*currentKELCard : nullptr,
        currentKELChemestryStyle ? &*currentKELChemestryStyle : nullptr);
    const int64_t id = customizedCard->id;

    // The pictures first and the record last: the record is what makes the card, so a save cut
    // short never leaves a card without its pictures.
    bool picturesWritten = true;
    if (!IsDraftGame()) {
        Task<bool> photoWritten = WriteShownPhoto(id);
        picturesWritten = co_await photoWritten;
    }

    // The writer switches the layouts itself; a switch the fan started must not run beside it.
    const int chosenSizeIndex = sizeIndex;
    if (sizeRoutine)
        StopRoutine(sizeRoutine);
    sizeRoutine = 0;
    if (pictureWriter) {
        Task<CardPictures> written = pictureWriter->WriteLayouts(
            cardCustomizer, {CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, draftTeamId),
                             CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, draftTeamId),
                             IsDraftGame() ? draftWriteGate : nullptr});
        const CardPictures pictures = co_await written;
        // The photo and both layouts must have been written; one failure among the three is enough
        // to refuse the record.
        picturesWritten = picturesWritten && pictures.big && pictures.small;
    } else {
        Log::Error("No card frame to photograph card " + std::to_string(id));
        picturesWritten = false;
    }
    // Index 1 is the small layout in OnSizeIndexChanged. Index and text are set directly, without
    // starting a switch.
    sizeIndex = 1;
    if (auto* text = sizeText.Get())
        text->text = SIZE_OPTIONS[static_cast<size_t>(sizeIndex)];
    // A draft's result is its pictures: the record is not stored here, and a failed picture does
    // not keep the scene open.
    if (IsDraftGame()) {
        UnloadScene();
        co_return;
    }

    bool saved = false;
    // The record is put in place after the pictures are there, and the save counts once
    // SaveAndConfirm has reported success.
    if (picturesWritten && CustomizedCardUtils::PutCustomizedCard(*customizedCard)) {
        Task<bool> write = Data()->SaveAndConfirm();
        saved = co_await write;
    }
    if (!saved) {
        // The card is kept as the fan left it, in the size they had chosen.
        sizeIndex = chosenSizeIndex;
        StartSizeSwitch();
        OnSaveFailed();
        co_return;
    }
    AchievementEvents::CardSaved();
    ReviewManager::ShowReview();
    ReturnToMainScene();
}

// Brings the stored photo in line with the card and answers whether the photo's PNG was written. A
// card without a photo has its old file deleted and a default framing stored, and that counts as
// true.
Task<bool> AddEditCardSceneManager::WriteShownPhoto(int64_t id) {
    // The stored photo is what the card shows: an imported photo (kept untrimmed), or the
    // picture a real player brought, never an earlier photo the card no longer shows.
    KELCardCustomizer* customizer = cardCustomizer.Get();
    std::shared_ptr<Texture> shown = customizer ? customizer->GetPlayerImageTexture() : nullptr;
    // The pipeline gets its own duplicate when the card shows another texture; with nothing shown
    // it is cleared, which leads to the deletion below.
    if (shown != photo->GetPlayerImageTexture())
        photo->SetPlayerImageTexture(shown ? TextureUtils::DuplicateTexture(*shown) : nullptr);
    const std::string path = CustomizedCardUtils::GetPlayerImagePNGPath(id);
    const std::shared_ptr<Texture> playerImageTexture = photo->GetPlayerImageTexture();
    const PhotoFraming framing = playerImageTexture ? ShownFraming() : PhotoFraming{};
    bool written = true;
    if (playerImageTexture) {
        Task<bool> write = CardPictureWriter::WritePNG(playerImageTexture, path);
        written = co_await write;
    } else {
        Task<> removed = FileUtils::DeleteAllFiles({path});
        co_await removed;
    }
    Task<> framed =
        PhotoFramingFile::Write(CustomizedCardUtils::GetPlayerImageFramingPath(id), framing);
    co_await framed;
    co_return written;
}

void AddEditCardSceneManager::OnSaveFailed() {
    // The fan's card stays as it is on screen, ready for another tap on Save.
    ShowToast(SAVE_FAILED_MESSAGE);
    isSaving = false;
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    if (auto* camera = cardCamera.Get())
        camera->SetEnabled(true);
}

void AddEditCardSceneManager::OnDeleteButtonClicked() {
    if (isSaving)
        return;
    // A card without a record has nothing stored to delete, so leaving is enough and no question
    // is asked.
    if (!customizedCard) {
        ReturnToMainScene();
        return;
    }
    ConfirmWithDialog(DELETE_QUESTION, "Delete", [self = WeakRef<AddEditCardSceneManager>(*this)] {
        AddEditCardSceneManager* editor = self.Get();
        if (!editor || !editor->customizedCard)
            return;
        // Writes the record, then deletes the card's pictures once it is on disk.
        CustomizedCardUtils::DeleteCustomizedCard(editor->customizedCard->id);
        editor->ReturnToMainScene();
    });
}

void AddEditCardSceneManager::OnShareButtonClicked() {
    StartRoutine(ShareRoutine());
}

// Writes the layout on screen to one fixed file, which the next share writes again, and hands that
// file over. A failed write ends here without sharing.
Routine AddEditCardSceneManager::ShareRoutine() {
    if (!pictureWriter)
        co_return;
    const std::string path = AppPaths::PersistentDataPath() + "/" + "tempShared.png";
    Task<bool> written = pictureWriter->WriteShownLayout(path);
    const bool shareable = co_await written;
    if (shareable && ShareSheet::Share("Tollavex", "Daduzave Zured", path))
        ShowToast(SHARED_MESSAGE);
}

void AddEditCardSceneManager::UnloadScene() {
    // Only a draft's editors unload themselves; the overlay then belongs to the draft game.
    GetEngine().Scenes().UnloadScene(GetSceneObject().GetScene());
}

void AddEditCardSceneManager::OnDestroy() {
    // The pipeline releases its target, disposes the runner and drops the photo, in that order.
    if (photo)
        photo->SetView(nullptr);
    photo.reset();
    pictureWriter.reset();
}

}  // namespace tollavex
