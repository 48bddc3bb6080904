// The photo on the card as a fan frames it: dragged, zoomed with the wheel, put back with a
// double tap, and kept with the card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenes/CardJourneyFixture.h"
#include "cards/editor/PhotoFramingGesture.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/PhotoFraming.h"
#include "input/widgets/ModalDialog.h"
#include "platform/input/InputState.h"
#include "platform/script/TapTarget.h"

namespace tollavex::scene_test {
namespace {

// The frames of one double-tap time at the fixture's 60 frames a second, and some to spare.
constexpr int PAST_DOUBLE_TAP_FRAMES =
    static_cast<int>(PhotoFramingGesture::DOUBLE_TAP_SECONDS * 60) + 10;

// Gestures go in as injected input and the rest through the editor's own handlers. The helpers run
// frames after injecting, so the app has handled the input before a test looks at the result.
class PhotoFramingEditorTest : public CardJourneyTest {
  protected:
    InputState& Input() { return *InputState::Find(GetEngine()); }

    // A new card showing a real player's drawn portrait: a photo to frame, no cut-out to wait for.
    AddEditCardSceneManager& OpenCardWithPhoto() {
        // The layout switch must be over before a test asks for the photo window, or the point
        // could belong to a layout on its way out. The player list must not be empty.
        OpenHome().OnAddNewCard();
        AddEditCardSceneManager& editor = WaitForEditor();
        editor.OnRealPlayerSelected(Controller().VornPlayers().front());
        EXPECT_TRUE(RunUntil([&] { return !editor.GetCardCustomizer()->IsSwitchingLayout(); }));
        EXPECT_TRUE(editor.GetCardCustomizer()->GetPlayerImageTexture());
        return editor;
    }

    AddEditCardSceneManager& Reopen(int64_t id) {
        // The editor learns which card to open from this static field, so it has to be set before
        // the scene loads.
        AddEditCardSceneManager::tempCustomizedCardId = id;
        GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
        GetEngine().RunFrames(1);
        return WaitForEditor();
    }

    // The centre of the photo window of the layout shown, on the screen.
    Vector2 Window(AddEditCardSceneManager& editor) {
        BaseButton* window = editor.GetCardCustomizer()->playerImageButtons.front().Get();
        std::string whyNot;
        auto point = TapTarget::ScreenPointOf(GetEngine(), window->GetSceneObject(), &whyNot);
        // A window that cannot be tapped fails here with the reason, and the zero point lets the
        // helper still return a value.
        EXPECT_TRUE(point) << whyNot;
        return point.value_or(Vector2{});
    }

    // Press and release fall before the same frame. Two calls in a row are two frames apart, about
    // 0.03 seconds at 60 frames a second, which must stay within DOUBLE_TAP_SECONDS to count as a
    // double tap.
    void Tap(Vector2 at) {
        Input().InjectPointerDown(at);
        Input().InjectPointerUp(at);
        GetEngine().RunFrames(2);
    }

    // A finger pressed at `from` that moves by `by` over a few frames and lets go.
    void Drag(Vector2 from, Vector2 by) {
        // The press gets a frame of its own, so the drag starts from `from`. Moving by {80, -60}
        // then passes {20, -15}, {40, -30} and {60, -45} before the full distance.
        Input().InjectPointerDown(from);
        GetEngine().RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            Input().InjectPointerMove(from + by * (static_cast<float>(step) / 4));
            GetEngine().RunFrames(1);
        }
        Input().InjectPointerUp(from + by);
        GetEngine().RunFrames(2);
    }

    void Wheel(Vector2 at, float notches) {
        // The pointer is moved first, without a press, so that the wheel turns over the photo.
        Input().InjectPointerMove(at);
        Input().InjectScroll({0, notches});
        GetEngine().RunFrames(2);
    }

    bool PanelOpen(AddEditCardSceneManager& editor) {
        return editor.addImagePanelObject->ActiveSelf();
    }

    int64_t SaveAndWait(AddEditCardSceneManager& editor) {
        editor.OnSaveButtonClicked();
        // On a second save the count is 1 from the start, so the editor scene being gone is what
        // shows that saving has ended. The editor passed in must not be used afterwards.
        EXPECT_TRUE(RunUntil([&] {
            return SavedCardCount() == 1 &&
                   !GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
        }));
        return Controller().SavedData().customizedCards->front().id;
    }

    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The tolerance of a thousandth leaves room for what the framing loses on its way through the text
// of its file.
void ExpectFraming(const PhotoFraming& actual, const PhotoFraming& expected) {
    EXPECT_NEAR(actual.zoom, expected.zoom, 1e-3f);
    EXPECT_NEAR(actual.shiftX, expected.shiftX, 1e-3f);
    EXPECT_NEAR(actual.shiftY, expected.shiftY, 1e-3f);
}

// Pixels of two pictures of one size that differ by more than a trace.
int DifferingPixels(const Texture& a, const Texture& b) {
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // The three channel differences are added up and alpha is left out. A pixel 0.04 off
            // in each channel sums to 0.12 and counts; 0.03 in each sums to 0.09 and does not.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f)
                ++differing;
        }
    return differing;
}

TEST_F(PhotoFramingEditorTest,
       ADraggedAndZoomedPhotoIsSavedInThePicturesKeptAndDeletedWithTheCard) {
    const int64_t id = SaveAndWait(OpenCardWithPhoto());
    const fs::path framingPath = CustomizedCardUtils::GetPlayerImageFramingPath(id);
    const fs::path bigPath = CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1);
    EXPECT_FALSE(fs::exists(framingPath)) << "a photo as it came needs no framing";
    const auto firstSaved = ReadPicture(bigPath);
    ASSERT_TRUE(firstSaved);
    // Saving the reopened card untouched must keep its id and give the same picture. That picture
    // is the baseline for the framed one later.
    ASSERT_EQ(SaveAndWait(Reopen(id)), id);
    const auto unframed = ReadPicture(bigPath);
    ASSERT_TRUE(unframed);
    EXPECT_EQ(DifferingPixels(*firstSaved, *unframed), 0)
        << "opened again, the card shows its photo where it stood";

    AddEditCardSceneManager& editor = Reopen(id);
    KELCardCustomizer& card = *editor.GetCardCustomizer();
    const Vector2 window = Window(editor);
    // Screen y grows upwards, so -60 drags the photo down and shiftY turns negative.
    Drag(window, {80, -60});
    EXPECT_GT(card.GetPhotoFraming().shiftX, 0.05f) << "moved to the right";
    EXPECT_LT(card.GetPhotoFraming().shiftY, -0.05f) << "and down";
    // The wheel turns where the finger let go. Each notch multiplies the zoom by 1.1, so three
    // notches from 1 give 1.331.
    Wheel(window + Vector2{80, -60}, 3);
    EXPECT_NEAR(card.GetPhotoFraming().zoom, 1.331f, 1e-3f);
    // A pinch multiplies the zoom it finds: 1.331 times 0.8 is about 1.065.
    Input().InjectPinch(0.8f);  // two fingers closing on a touch screen
    GetEngine().RunFrames(2);
    EXPECT_NEAR(card.GetPhotoFraming().zoom, 1.331f * 0.8f, 1e-3f);
    // A single tap opens the panel only once the double-tap time has passed, so an earlier check
    // would prove nothing.
    GetEngine().RunFrames(PAST_DOUBLE_TAP_FRAMES);
    EXPECT_FALSE(PanelOpen(editor)) << "a drag is no tap";
    EXPECT_TRUE(editor.HasUnsavedChanges());
    // Taken as a copy, because `card` belongs to the editor that the save closes.
    const PhotoFraming framed = card.GetPhotoFraming();

    ASSERT_EQ(SaveAndWait(editor), id);
    ASSERT_TRUE(fs::exists(framingPath));
    auto stored = PhotoFramingFile::Decode(ReadText(framingPath));
    ASSERT_TRUE(stored);
    ExpectFraming(*stored, framed);
    const auto picture = ReadPicture(bigPath);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->GetWidth(), unframed->GetWidth());
    // More than a twentieth of all pixels must differ, so a few changed edge pixels are not
    // enough.
    EXPECT_GT(DifferingPixels(*picture, *unframed), picture->GetWidth() * picture->GetHeight() / 20)
        << "the saved picture shows the photo as framed";

    AddEditCardSceneManager& reopened = Reopen(id);
    ExpectFraming(reopened.GetCardCustomizer()->GetPhotoFraming(), framed);
    EXPECT_FALSE(reopened.HasUnsavedChanges());
    reopened.OnDeleteButtonClicked();
    ModalDialog* dialog = FindModalDialog();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    dialog->Accept();
    // The record and the framing file need not vanish in the same frame, so both are waited for.
    ASSERT_TRUE(RunUntil([&] { return SavedCardCount() == 0 && !fs::exists(framingPath); }));
    EXPECT_FALSE(fs::exists(CustomizedCardUtils::GetPlayerImagePNGPath(id)));
}

TEST_F(PhotoFramingEditorTest, ADoubleTapPutsThePhotoBackAndASingleTapStillOpensThePicturePanel) {
    OpenHome().OnAddNewCard();
    AddEditCardSceneManager& blank = WaitForEditor();
    // On a blank card the panel must be open within the two frames Tap runs, with no double-tap
    // delay.
    Tap(Window(blank));
    EXPECT_TRUE(PanelOpen(blank)) << "no photo: nothing to wait for";
    blank.OnCancelAddImageClicked();
    blank.OnRealPlayerSelected(Controller().VornPlayers().front());
    ASSERT_TRUE(RunUntil([&] { return !blank.GetCardCustomizer()->IsSwitchingLayout(); }));

    AddEditCardSceneManager& editor = blank;
    KELCardCustomizer& card = *editor.GetCardCustomizer();
    // The window is looked up again, since choosing the player may have changed the layout.
    const Vector2 window = Window(editor);
    // Five notches zoom to about 1.61, far enough from the default for a reset to show.
    Wheel(window, 5);
    ASSERT_FALSE(card.GetPhotoFraming().IsDefault());

    Tap(window);
    EXPECT_FALSE(PanelOpen(editor)) << "a second tap may still come";
    GetEngine().RunFrames(PAST_DOUBLE_TAP_FRAMES);
    EXPECT_TRUE(PanelOpen(editor));
    EXPECT_FALSE(card.GetPhotoFraming().IsDefault()) << "one tap frames nothing";
    editor.OnCancelAddImageClicked();

    Tap(window);
    Tap(window);
    EXPECT_TRUE(card.GetPhotoFraming().IsDefault());
    // Waiting out the double-tap time shows that the first of the two taps has not left a delayed
    // panel behind.
    GetEngine().RunFrames(PAST_DOUBLE_TAP_FRAMES);
    EXPECT_FALSE(PanelOpen(editor)) << "a double tap opens nothing";
}

}  // namespace
}  // namespace tollavex::scene_test
