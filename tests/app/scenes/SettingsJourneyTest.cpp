/*
 * Plays the settings screen over the running app: the theme control, the audio switches and
 * clearing all data. The fixture points the shared PreferenceStore at a folder of its own, and
 * Restart drops the runtime and the singletons and builds the app again over the same files, so
 * kept choices can be checked. The theme test compares screen pixels and the colours of visible
 * graphics with what ThemeManager gives for a slot. Objects found in a scene or among the
 * singletons belong to the app of the moment and must be fetched again after a restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scenes/AppSceneFixture.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "collection/CardsSceneManager.h"
#include "core/data/DataController.h"
#include "core/loading/LoadingSpinner.h"
#include "core/singleton/SceneName.h"
#include "input/sceneutils/ComponentUtils.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/InputFieldCaret.h"
#include "scenes/HomeTabs.h"
#include "services/update/AppUpdateManager.h"
#include "settings/audio/AudioManager.h"
#include "settings/reset/ClearAllDataUtils.h"
#include "settings/screen/SettingsSceneManager.h"
#include "settings/themes/ThemeGraphicBehaviour.h"
#include "settings/themes/ThemeManager.h"

namespace tollavex::scene_test {
namespace {

namespace fs = std::filesystem;

// Starts with the name of a root object, as InMain needs.
constexpr const char* SETTINGS_LIST = "HomeCanvas/SafeArea/Screens/SettingsScreen/SettingsList";

// Builds the path from the object upwards, "Value", then "Theme/Value", then
// "Content/Theme/Value", so that a failed check names one exact object.
std::string PathOf(SceneObject& object) {
    std::string path = object.name;
    for (Transform* up = object.GetTransform().GetParent(); up; up = up->GetParent())
        path = up->GetSceneObject().name + "/" + path;
    return path;
}

bool Near(Color a, Color b) {
    // Allows a channel to be two 8-bit steps off, as drawing may round: 100 against 102 passes,
    // 100 against 103 does not. Alpha is not compared.
    constexpr float tolerance = 2.5f / 255;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Gives the channels as rounded 0 to 255 values for failure messages, so 0.5 reads as 128.
std::string Describe(Color c) {
    return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) +
           "," + std::to_string(std::lround(c.b * 255));
}

// The app with a preference store of the test's own, opened on its home screens.
class SettingsJourneyTest : public AppSceneTest {
  protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        // The default store is shared by the whole process, so the old path is kept for TearDown
        // to put back. The new one is set before any test loads a scene.
        previousPreferences = PreferenceStore::Default().FilePath();
        PreferenceStore::Default().SetFilePath(preferencesFolder / "preferences.json");
    }
    void TearDown() override {
        // The app goes before the path is put back, so anything it writes while closing still
        // lands in the test's folder.
        app.reset();
        PreferenceStore::Default().SetFilePath(previousPreferences);
        AppSceneTest::TearDown();
    }

    void OpenHome() {
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        // The managers appear only as the scene comes up, so both are looked up again on each try
        // and may be null. The theme must be ready as well as the card list, or colours could be
        // read too early.
        ASSERT_TRUE(RunUntil([&] {
            auto* themes = Singleton::GetFirst<ThemeManager>();
            auto* cards = Find<CardsSceneManager>(SceneName::MAIN);
            return themes && themes->IsInitialized() && cards && cards->IsListReady();
        }));
    }

    // Opens the app again on the same data and preferences, as after a restart.
    void Restart() {
        // The old app goes first, then the singletons, and only then is the new app built.
        // Otherwise GetFirst could hand out an object of the old one. References taken before this
        // call are dead after it.
        app.reset();
        PreferenceStore::Default().SetFilePath(preferencesFolder / "preferences.json");
        Singleton::Clear();
        app = std::make_unique<AppRuntime>(RuntimeOptions());
        OpenHome();
    }

    // Gives the first match, or null when the scene is not loaded or holds none, so it can be
    // polled while a scene is still loading.
    template <typename T>
    T* Find(const char* sceneName) {
        Scene* scene = GetEngine().Scenes().GetSceneByName(sceneName);
        if (!scene)
            return nullptr;
        auto found = ComponentUtils::FindComponentsOfTypeInScene<T>(*scene, true);
        return found.empty() ? nullptr : found.front();
    }

    SettingsSceneManager& OpenSettings() {
        // Tabs count from zero, so 3 is the fourth. The two frames afterwards let the screen
        // settle before pixels are read or rows tapped.
        Find<HomeTabs>(SceneName::MAIN)->Select(3);
        SettingsSceneManager* settings = Find<SettingsSceneManager>(SceneName::MAIN);
        EXPECT_TRUE(settings);
        GetEngine().Step();
        GetEngine().Step();
        return *settings;
    }

    SceneObject& InMain(const std::string& path) {
        Scene* scene = GetEngine().Scenes().GetSceneByName(SceneName::MAIN);
        Transform* found = nullptr;
        for (SceneObject* root : scene->GetRootObjects())
            if (path.starts_with(root->name + "/"))
                found = root->GetTransform().Find(path.substr(root->name.size() + 1));
        EXPECT_TRUE(found) << path;
        return found->GetSceneObject();
    }

    // Taps a row of the settings list, as the fan's finger does.
    void TapRow(const std::string& row) {
        // Calls the button's Click directly, with no pointer involved, then runs a frame so that
        // the change is in place for the caller.
        InMain(std::string(SETTINGS_LIST) + "/Viewport/Content/" + row)
            .GetComponent<Button>()
            ->Click();
        GetEngine().Step();
    }

    // The screen after one more frame; y counts from the top, as in a screenshot.
    Color ScreenPixel(int x, int y) {
        GetEngine().Step();
        const Texture& screen = *app->GetGraphics().GetScreen().GetTexture();
        // Texture rows count from the bottom. On a screen 1920 high, y = 1000 from the top is row
        // 919.
        return screen.GetPixel(x, screen.GetHeight() - 1 - y);
    }

    Color ThemeColor(ui::ThemeSlot slot) {
        Color color;
        EXPECT_TRUE(Singleton::GetFirst<ThemeManager>()->GetItemColor(slot.id, color)) << slot.id;
        return color;
    }

    // Every interface colour on screen, in the loaded scenes and the kept overlays, follows
    // the active theme, pictures and see-through hit areas aside. What is hidden takes its
    // colour when shown.
    void ExpectEveryGraphicThemed() {
        GetEngine().Step();
        std::vector<Scene*> scenes = GetEngine().Scenes().GetLoadedScenes();
        // Objects that outlive scene loads sit in the kept scene, which is added by hand so that
        // the dialog and other overlays are checked too.
        scenes.push_back(&GetEngine().Scenes().GetKeptScene());
        for (Scene* scene : scenes) {
            for (Graphic* graphic :
                 ComponentUtils::FindComponentsOfTypeInScene<Graphic>(*scene, true)) {
                const auto* image = dynamic_cast<Image*>(graphic);
                // An image counts as a picture only if it has a sprite and no theme behaviour. A
                // plain coloured box without a sprite is not excused and must be themed.
                const bool picture =
                    (image && image->sprite &&
                     !graphic->GetSceneObject().GetComponent<ThemeGraphicBehaviour>()) ||
                    dynamic_cast<RawImage*>(graphic);
                // The spinner turns white over the theme's own dimming; a field's caret takes
                // the field's colours, checked below.
                if (picture || graphic->color.a == 0 || dynamic_cast<LoadingSpinner*>(graphic) ||
                    dynamic_cast<InputFieldCaret*>(graphic) ||
                    !graphic->GetSceneObject().ActiveInHierarchy())
                    continue;
                const auto* themed =
                    graphic->GetSceneObject().GetComponent<ThemeGraphicBehaviour>();
                ASSERT_TRUE(themed) << graphic->GetSceneObject().name << " in " << scene->GetName()
                                    << " has a colour no theme changes";
                Color expected;
                Singleton::GetFirst<ThemeManager>()->GetItemColor(themed->id, expected);
                // Compared exactly, unlike the pixels, because the colour is read from the graphic
                // itself and has not been through drawing.
                EXPECT_EQ(graphic->color, expected) << PathOf(graphic->GetSceneObject());
            }
            for (InputField* field :
                 ComponentUtils::FindComponentsOfTypeInScene<InputField>(*scene, true)) {
                if (!field->GetSceneObject().ActiveInHierarchy())
                    continue;
                EXPECT_EQ(field->caretColor, ThemeColor(ui::TEXT))
                    << PathOf(field->GetSceneObject());
                // Near leaves alpha out, so the selection may be see-through and still match the
                // accent colour.
                EXPECT_TRUE(Near(field->selectionColor, ThemeColor(ui::ACCENT)));
            }
        }
    }

    test::TemporaryFolder preferencesFolder;
    std::string previousPreferences;
};

TEST_F(SettingsJourneyTest, TheThemeControlRecoloursEveryScreenAndTheChoiceIsKept) {
    OpenHome();
    OpenSettings();
    // Sample points in screen pixels, each chosen to hit one themed surface; a change of layout
    // can move something else under them. Every call runs a frame and reads the screen anew, so
    // the same lambdas serve before and after a change of theme.
    const auto background = [&] { return ScreenPixel(20, 1000); };
    const auto row = [&] { return ScreenPixel(1000, 300); };
    const auto tabBar = [&] { return ScreenPixel(270, 1915); };
    const auto litTab = [&] { return ScreenPixel(830, 1760); };
    // The expected colours come from the active theme, so the same checks serve both themes, and
    // the name tells which one is meant.
    const auto shown = [&](const char* themeName) {
        EXPECT_EQ(Singleton::GetFirst<ThemeManager>()->ActiveTheme()->name, themeName);
        EXPECT_TRUE(Near(background(), ThemeColor(ui::INK))) << Describe(background());
        EXPECT_TRUE(Near(row(), ThemeColor(ui::PANEL_LIGHT))) << Describe(row());
        EXPECT_TRUE(Near(tabBar(), ThemeColor(ui::PANEL))) << Describe(tabBar());
        EXPECT_TRUE(Near(litTab(), ThemeColor(ui::ACCENT))) << Describe(litTab());
    };
    shown("Night");
    // Kept because `shown` would also pass if both themes had the same background. The later
    // comparison proves that the colour really changed.
    const Color nightBackground = background();
    ExpectEveryGraphicThemed();

    // One tap steps from the first theme to the next.
    TapRow("Theme");
    shown("Daylight");
    EXPECT_FALSE(Near(background(), nightBackground));
    EXPECT_EQ(InMain(std::string(SETTINGS_LIST) + "/Viewport/Content/Theme/Value")
                  .GetComponent<UiText>()
                  ->text,
              "Daylight");
    ExpectEveryGraphicThemed();

    // What was hidden at the change comes up in the new theme: the About page, the other tabs,
    // the dialog and the update pop-up.
    TapRow("About");
    ExpectEveryGraphicThemed();
    Find<SettingsSceneManager>(SceneName::MAIN)->OnCloseAboutClicked();
    // Tabs 0 to 2 are the ones not yet seen in the new theme; the settings tab was checked above.
    for (size_t tab = 0; tab < 3; ++tab) {
        Find<HomeTabs>(SceneName::MAIN)->Select(tab);
        ExpectEveryGraphicThemed();
    }
    // The dialog is opened only to be looked at, so its action is empty. It is cancelled again
    // before the next screen is checked.
    FindModalDialog()->Confirm("Delete this card?", "Delete", "Cancel", [] {});
    ExpectEveryGraphicThemed();
    FindModalDialog()->Cancel();
    AppUpdateManager& update = *Singleton::GetFirst<AppUpdateManager>();
    // Switched on directly, so the test needs no real update to be on offer.
    update.appUpdatePopUp->SetActive(true);
    ExpectEveryGraphicThemed();
    update.OnCloseClicked();

    // A scene loaded later, and the main scene loaded again, come up in the new theme.
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    ASSERT_TRUE(RunUntil([&] {
        auto* editor = Find<AddEditCardSceneManager>(SceneName::ADD_EDIT_CARD);
        return editor && editor->IsInitialized();
    }));
    EXPECT_TRUE(Near(ScreenPixel(540, 60), ThemeColor(ui::PANEL))) << "the editor's top bar";
    ExpectEveryGraphicThemed();
    OpenHome();
    EXPECT_TRUE(Near(background(), ThemeColor(ui::INK)));
    // The index counts from zero, so the second theme is stored as 1.
    EXPECT_EQ(Singleton::GetFirst<DataController>()->SavedData().ThemeIndex(), 1);

    Restart();
    // Nothing has been tapped since the restart, so the theme can only come from what was stored.
    EXPECT_EQ(Singleton::GetFirst<ThemeManager>()->ActiveTheme()->name, "Daylight");
    EXPECT_TRUE(Near(background(), ThemeColor(ui::INK)));
}

TEST_F(SettingsJourneyTest, TheSwitchesFollowTheVolumesAndSurviveARestart) {
    OpenHome();
    SettingsSceneManager& settings = OpenSettings();
    AudioManager& audio = *Singleton::GetFirst<AudioManager>();
    EXPECT_EQ(settings.sfxText->text, "Sound effects on") << "0.5 before any switch";
    EXPECT_EQ(settings.musicText->text, "Music on");
    EXPECT_EQ(settings.musicImage->sprite, settings.musicOnSprite);

    // The first tap takes the music from 0.5 to 0 and the second to 1: the earlier volume is not
    // brought back.
    TapRow("Music");
    EXPECT_EQ(audio.GetBackgroundVolume(), 0.0f);
    EXPECT_EQ(settings.musicText->text, "Music off");
    EXPECT_EQ(settings.musicImage->sprite, settings.musicOffSprite);
    TapRow("Music");
    EXPECT_EQ(audio.GetBackgroundVolume(), 1.0f) << "on again means full volume";
    TapRow("SoundEffects");
    EXPECT_EQ(audio.GetSFXVolume(), 0.0f);

    Restart();
    // Fetched again, because `settings` and `audio` belonged to the app that Restart dropped.
    SettingsSceneManager& again = OpenSettings();
    EXPECT_EQ(again.sfxText->text, "Sound effects off");
    EXPECT_EQ(again.musicText->text, "Music on");

    // Exactly 0.1 counts as off.
    Singleton::GetFirst<AudioManager>()->SetBackgroundVolume(0.1f);
    // The restart makes the label follow from the stored volume and not from a tap on the switch.
    Restart();
    EXPECT_EQ(OpenSettings().musicText->text, "Music off");
}

TEST_F(SettingsJourneyTest, ClearingAllDataLeavesTheRunningAppFresh) {
    OpenHome();
    DataController& data = *Singleton::GetFirst<DataController>();
    CustomizedCard card;
    card.id = 77;
    data.SavedData().customizedCards->push_back(card);
    data.Save();
    const fs::path picture = CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1);
    fs::create_directories(picture.parent_path());
    // The file only has to be there for the clearing to remove. The temporary stream closes at the
    // end of the statement, so the file is complete before the next step.
    std::ofstream(picture) << "png";
    Singleton::GetFirst<AudioManager>()->SetSFXVolume(0);
    // Waits until the saved data is on disk. Without it the empty folder below would prove little,
    // and a late write could fill it again.
    ASSERT_TRUE(RunUntil([&] { return fs::exists(DataPath("savedData")); }));

    auto cleared = ClearAllDataUtils::ClearAllData();
    ASSERT_TRUE(RunUntil([&] { return cleared.IsCompleted(); }));
    EXPECT_TRUE(cleared.Result());
    // The pictures must go as well as the saved data, but the folder itself stays: is_empty would
    // throw on a missing one.
    EXPECT_TRUE(fs::is_empty(dataFolder.Path()));
    // `data` is the controller from before the clearing, so the running app is reset in place. Its
    // list must exist and be empty, not be absent.
    EXPECT_TRUE(data.SavedData().customizedCards && data.SavedData().customizedCards->empty());
    // The effects volume was set to 0 above, so 0.5 shows that the running AudioManager went back
    // to its default.
    EXPECT_EQ(Singleton::GetFirst<AudioManager>()->GetSFXVolume(), 0.5f);
    EXPECT_EQ(Singleton::GetFirst<AudioManager>()->GetBackgroundVolume(), 0.5f);

    // The main scene is loaded again, so that its list is built from the cleared data.
    OpenHome();
    EXPECT_EQ(Find<CardsSceneManager>(SceneName::MAIN)
                  ->GetNumberOfCells(*Find<CardsSceneManager>(SceneName::MAIN)->scroller),
              0);
}

}  // namespace
}  // namespace tollavex::scene_test
