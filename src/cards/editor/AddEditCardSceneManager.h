#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/designs/RatingTiers.h"
#include "cards/editor/PhotoFramingGesture.h"
#include "cards/photo/PlayerPhotoView.h"
#include "cards/renderer/PhotoFraming.h"
#include "core/records/CustomizedCard.h"
#include "core/records/KELCard.h"
#include "core/records/KELChemestryStyle.h"
#include "core/records/VornPlayer.h"
#include "core/records/VornVersion.h"
#include "core/utils/FoldedTextIndex.h"
#include "input/widgets/BackKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class Camera;
class CameraCapture;
class CardPictureWriter;
class DataController;
class GalleryPanel;
class GalleryPicker;
class InputField;
class KELCardCustomizer;
class PlayerPhotoPipeline;
class SceneObject;
class Sprite;
class Texture;
class Transform;
class UiText;
class WriteGate;

// Runs the card editor: the fan steps through editions, designs, sizes and chemistry styles,
// edits the card, and saves the record with its pictures. In draft mode an instance renders
// one generated card off screen, writes its two pictures and unloads itself.
class AddEditCardSceneManager : public Component,
                                public RecyclingListViewDataSource,
                                public PlayerPhotoView {
  public:
    static constexpr std::array<const char*, 2> SIZE_OPTIONS = {"Big Cards", "Small Cards"};
    static constexpr float OFF_SCREEN_X = 10000.0f;
    static constexpr int MIN_OFF_SCREEN_INDEX = 1;
    static constexpr int MAX_OFF_SCREEN_INDEX = 100;
    static constexpr int MAX_PLAYER_TEXTURE_SIZE = 512;
    static constexpr float FLAG_CELL_HEIGHT = 200;
    static constexpr float PLAYER_CELL_HEIGHT = 350;
    static constexpr const char* SAVE_FAILED_MESSAGE =
        "Could not save — your card is kept on screen";

    // Hand-over from the scene that loads the editor; outlives scene loads.
    static int64_t tempCustomizedCardId;
    static int64_t draftTeamId;
    static int32_t sceneInstanceIndex;
    static int32_t offScreenIndex;
    // The cards the draft game dealt; draft instance n renders card n.
    static std::vector<CustomizedCard> draftGameCustomizedCards;
    // The real players those cards were made from, by the same index: a card without a photo
    // shows its player's drawn portrait.
    static std::vector<VornPlayer> draftGamePlayers;
    // The draft's card folder is written through it; once the draft closes it, an instance
    // still to come renders nothing.
    static std::shared_ptr<WriteGate> draftWriteGate;

    static bool IsDraftGame() { return draftTeamId > 0; }

    AddEditCardSceneManager();
    ~AddEditCardSceneManager() override;

    // Scene references.
    WeakRef<SceneObject> cardAlignerReference;
    WeakRef<UiText> vornText;
    WeakRef<UiText> cardText;
    WeakRef<UiText> sizeText;
    WeakRef<UiText> chemestryStyleText;
    WeakRef<InputField> inputField;
    WeakRef<Camera> mainCamera;
    WeakRef<Camera> cardCamera;
    WeakRef<SceneObject> addImagePanelObject;
    WeakRef<SceneObject> cancelAddImageObject;
    WeakRef<SceneObject> addRealPlayerObject;
    WeakRef<SceneObject> flagSelectorObject;
    WeakRef<SceneObject> menuObject;
    WeakRef<SceneObject> showMenuObject;
    WeakRef<SceneObject> hideMenuObject;
    WeakRef<SceneObject> cardSelectorObject;
    WeakRef<SceneObject> vornSelectorObject;
    WeakRef<SceneObject> sizeSelectorObject;
    WeakRef<SceneObject> chemestryStyleSelector;
    int64_t defaultChemestryStyleId = 0;
    std::vector<std::shared_ptr<Sprite>> flagSprites;
    WeakRef<RecyclingListView> flagsScroller;
    WeakRef<RecyclingListView> realPlayersScroller;
    RecyclingListViewCellTemplate flagItemTemplate;
    RecyclingListViewCellTemplate realPlayerItemTemplate;
    WeakRef<InputField> playerNameFilterInputField;
    WeakRef<InputField> countryFilterInputField;
    WeakRef<SceneObject> canvas;
    // Shown only for a card that was saved before: a new card has nothing to delete or share.
    WeakRef<SceneObject> deleteButtonObject;
    WeakRef<SceneObject> shareButtonObject;
    // "Removing background…" over the photo while a cut-out runs.
    WeakRef<SceneObject> removingBackgroundObject;
    // The in-app gallery grid ("Choose from gallery").
    WeakRef<GalleryPanel> galleryPanel;
    // Which design a real player's rating earns among the common designs.
    RatingTiers ratingTiers;
    // The other names each flag is searched by ("USA", "Holland"), by flag name.
    std::unordered_map<std::string, std::vector<std::string>> flagAliases;

    // Per-instance state.
    int32_t vornIndex = 0;
    int32_t cardIndex = 0;
    int32_t sizeIndex = 0;
    int32_t chemestryStyleIndex = 0;
    VornVersion currentVornVersion = VornVersion::VORN_22;
    std::optional<KELCard> currentKELCard;
    std::optional<KELChemestryStyle> currentKELChemestryStyle;
    WeakRef<SceneObject> currentCardObject;
    WeakRef<KELCardCustomizer> cardCustomizer;
    // The record being edited (a working copy, written back into the saved list by id);
    // none for a new card until it is saved.
    std::optional<CustomizedCard> customizedCard;
    CustomizedCard tempCustomizedCard;
    std::vector<const VornPlayer*> filteredVornPlayers;
    std::vector<std::shared_ptr<Sprite>> filteredCountries;
    bool isSaving = false;

    // Controls.
    void OnShowMenuClicked();
    void OnHideMenuClicked();
    void OnBackButtonClicked();
    void OnSaveButtonClicked();
    void OnDeleteButtonClicked();
    void OnShareButtonClicked();
    void OnPreviousVORNButtonClicked();
    void OnNextVORNButtonClicked();
    void OnPreviousCardButtonClicked();
    void OnNextCardButtonClicked();
    void OnPreviousSizeButtonClicked();
    void OnNextSizeButtonClicked();
    void OnPreviousChemestryStyleSelected();
    void OnNextChekestryStyleSelected();
    void OnAddPlayerPictureClicked();
    void OnAddFlagClicked();
    void OnCancelAddImageClicked();
    void OnAddRealPlayerClicked();
    void OnAddCameraImageClicked();
    void OnAddGalleryImageClicked();
    // A tap on the card's photo window: without a photo it opens the picture panel at once;
    // with one, a second tap soon after puts the photo back as it came, and a single tap opens
    // the panel once no second one can follow. The end of a drag is no tap.
    void OnPhotoWindowTapped();
    // A picture file for the card's photo (dropped onto the window, picked in the gallery).
    void OnPictureChosen(const std::string& path);
    // The phone's back button (Escape): closes an open panel, else goes back like Back.
    void OnBackPressed();
    // A real player tapped in the picker: the card takes his texts, flag and picture, and a
    // card on a common design moves to the tier his rating earns. The stored photo is then his.
    void OnRealPlayerSelected(const VornPlayer& player);
    // What the card shows differs from what was opened (or, for a new card, from the blank).
    bool HasUnsavedChanges();

    // The two pickers' lists.
    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int index) override;
    SceneObject& GetCell(RecyclingListView& listView, int index) override;

    // The card shown now and the photo pipeline (for tests and tools).
    KELCardCustomizer* GetCardCustomizer() const { return cardCustomizer.Get(); }
    PlayerPhotoPipeline& GetPhotoPipeline() { return *photo; }
    bool IsInitialized() const { return initialized; }

    // What the photo pipeline does to the card.
    void ShowPlayerPhoto(std::shared_ptr<Sprite> photo) override;
    void ClearPlayerPhoto() override;

    void OnPlayerNameFilterChanged(const std::string& text);
    void OnCountryFilterChanged(const std::string& text);

    static constexpr const char* DELETE_QUESTION = "Delete this card?";
    static constexpr const char* SHARED_MESSAGE = "Saved to Pictures/Tollavex";
    static constexpr const char* NO_CAMERA_MESSAGE = "No camera found";
    static constexpr const char* NO_COUNTRIES_MESSAGE = "No countries match";
    static constexpr const char* NO_PLAYERS_MESSAGE = "No players match";

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Routine Init();
    void InitCustomizedCard(const CustomizedCard* record);
    void RegulateVornIndex();
    void RegulateCardIndex();
    void RegulateSizeIndex();
    void RegulateChemestryStyleIndex();
    void OnVORNIndexChanged();
    void OnCardIndexChanged();
    // `finished` is set when the switch is over, however it ends.
    Routine OnSizeIndexChanged(std::shared_ptr<bool> finished = nullptr);
    // Restarts the layout switch for sizeIndex; the flag is set when it is over.
    std::shared_ptr<bool> StartSizeSwitch();
    Routine ShareRoutine();
    void OnChemestryStyleIndexChanged();
    void ManageImageButton();
    void SetCardTouchInput(bool enabled);
    GalleryPicker& Gallery();
    Routine SaveRoutine();
    void OnSaveFailed();
    // Writes the photo the card shows as the card's stored photo (none: the old one goes), and
    // its framing beside it; false when the photo could not be written.
    Task<bool> WriteShownPhoto(int64_t id);
    // The framing the card shows now.
    PhotoFraming ShownFraming() const;
    void UnloadScene();
    // Hides the loading overlay and loads the main scene; nothing is asked.
    void ReturnToMainScene();
    // The record the card shows now, for telling whether anything changed.
    CustomizedCard ShownRecord();
    // Remembers what the card shows as the unchanged state.
    void RememberOpenedState();
    bool IsAnyPanelOpen() const;
    // Feeds the photo gestures while nothing covers the card.
    void UpdatePhotoGestures();
    void ConfirmWithDialog(const std::string& question, const std::string& acceptText,
                           std::function<void()> onAccept);

    // The app's data controller; none only before the main scene made it.
    DataController* Data() const;
    const std::vector<KELCard>& CurrentDesigns() const;
    const std::vector<KELChemestryStyle>& CurrentStyles() const;
    // Empties the shared field and lets go of the labels it was editing.
    void ResetTextField();

    std::unique_ptr<PlayerPhotoPipeline> photo;
    // Photographs the card in its frame for the saved, shared and draft pictures.
    std::unique_ptr<CardPictureWriter> pictureWriter;
    std::unique_ptr<CameraCapture> camera;
    std::unique_ptr<GalleryPicker> gallery;
    FoldedTextIndex countryNames;
    RoutineId sizeRoutine = 0;
    bool initialized = false;
    // The unchanged state: the record as opened and how many photos the card had shown then.
    CustomizedCard openedRecord;
    uint64_t openedPhotoChanges = 0;
    uint64_t photoChanges = 0;
    BackKey backKey;
    bool countriesFound = true;
    bool playersFound = true;
    // Dragging, zooming and double taps on the photo.
    PhotoFramingGesture photoGesture;
    PhotoFraming openedFraming;
};

}  // namespace tollavex
