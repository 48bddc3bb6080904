/*
 * Creates the main scene's managers in a fixed order, since later ones use what earlier ones have
 * loaded. The content library is built and loaded early; the card data, themes, music and flags
 * are then drawn from it. Most components go through one helper that pairs a new object with a
 * registry entry. A single flag, taken at the start, decides whether shipped content is read, so a
 * repeated build still creates the same objects but skips the loading.
 */
#include "scenes/MainSceneManagers.h"

#include <filesystem>
#include <string>

#include "cards/cache/Cache.h"
#include "cards/cache/DownloadCacher.h"
#include "cards/store/CardPicturesKeeper.h"
#include "cloud/SavedGameManager.h"
#include "core/data/DataController.h"
#include "core/data/ReferenceTables.h"
#include "core/loading/Loading.h"
#include "core/loading/LoadingOverlayView.h"
#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "draft/game/DraftCardFolders.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "input/widgets/UiFactory.h"
#include "motion/timers/Delayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/remoteconfig/RemoteConfigAddress.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/ui/Image.h"
#include "scenes/ContentLibrary.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/remoteconfig/RemoteConfig.h"
#include "services/review/AppUtilsManager.h"
#include "services/screen/StatusBarManager.h"
#include "services/screen/TargetFrameRate.h"
#include "services/social/GameServicesOverlay.h"
#include "services/social/SocialWrapper.h"
#include "services/update/AppUpdateManager.h"
#include "services/update/AppUpdatePopUp.h"
#include "settings/audio/AudioManager.h"
#include "settings/audio/BackgroundSound.h"
#include "settings/themes/ThemeManager.h"
#include "storage/threading/MainThreadDispatcher.h"

namespace tollavex {

namespace {

// Puts a new T on its own object together with a SingletonEntry that points at it, and returns the
// component so the caller can fill in its fields.
template <typename T>
T& Manager(Scene& scene, const std::string& name) {
    SceneObject& object = scene.CreateObject(name);
    T& component = object.AddComponent<T>();
    object.AddComponent<SingletonEntry>().entry = component;
    return component;
}

// Achievements and leaderboards with their screens, analytics and the cloud save.
void BuildGameServicesManagers(Scene& scene, bool firstRun) {
    Manager<AnalyticsManager>(scene, "AnalyticsManager");
    auto& social = Manager<SocialWrapper>(scene, "SocialWrapper");
    // The screens are built under the wrapper's own transform, so they belong to its object.
    social.screens = GameServicesOverlay::Build(scene, &social.GetTransform());
    if (firstRun) {
        social.achievementLinks = AchievementLinks::LoadShipped();
        social.leaderboardLinks = LeaderboardLinks::LoadShipped();
    }
    auto& cloud = Manager<SavedGameManager>(scene, "SavedGameManager");
    cloud.delayer = cloud.GetSceneObject().AddComponent<Delayer>();
}

}  // namespace

void BuildMainSceneManagers(Scene& scene) {
    // Taken before this build makes its own ContentLibrary, which could otherwise be found here
    // and make a first run look like a reload.
    const bool firstRun = Singleton::GetFirst<ContentLibrary>() == nullptr;

    auto& keeper = Manager<DontDestroyOnLoadManager>(scene, "DontDestroyOnLoadManager");
    // The keeper also holds its own registry entry, the one Manager has just added to the same
    // object.
    keeper.singletonEntry = keeper.GetSceneObject().GetComponent<SingletonEntry>();

    auto& library = Manager<ContentLibrary>(scene, "ContentLibrary");
    auto& data = Manager<DataController>(scene, "DataController");
    if (firstRun) {
        // Draft folders that outlived their draft (the app was stopped in the middle of one).
        (void)DraftCardFolders::RemoveStale();
        // Load has to come first: the designs, styles, themes and music tracks taken from the
        // library below rely on it.
        library.Load();
        ReferenceTables::LoadShipped().SetOn(data);
        data.kelCards = library.Designs();
        library.Styles().SetOn(data);
    }

    Manager<MainThreadDispatcher>(scene, "MainThreadDispatcher");

    // Before anything themed is built, so everything takes its colours from the start.
    auto& themes = Manager<ThemeManager>(scene, "ThemeManager");
    if (firstRun) {
        themes.itemIds = library.Themes().itemIds;
        themes.themes = library.Themes().themes;
    }

    auto& loading = Manager<Loading>(scene, "Loading");
    loading.delayer = loading.GetSceneObject().AddComponent<Delayer>();
    SceneObject& overlay = LoadingOverlayView::Build(scene, &loading.GetTransform());
    // The overlay is built below the theme layer; its dimming follows the theme from here.
    if (Transform* backdrop = overlay.GetTransform().Find("Backdrop"))
        if (Image* dim = backdrop->GetSceneObject().GetComponent<Image>())
            ui::Paint(*dim, ui::OVERLAY);
    loading.loadingObject = overlay;
    overlay.SetActive(false);

    // The dialog and the toast are made by their own Build functions, so their registry entries
    // are added by hand instead of through Manager.
    ModalDialog& dialog = ModalDialog::Build(scene);
    dialog.GetSceneObject().AddComponent<SingletonEntry>().entry = dialog;
    Toast& toast = Toast::Build(scene);
    toast.GetSceneObject().AddComponent<SingletonEntry>().entry = toast;

    auto& audio = Manager<AudioManager>(scene, "AudioManager");
    {
        SceneObject& object = audio.GetSceneObject();
        // Each player sits on a child object of the audio manager's, so the three keep separate
        // SoundPlayer components.
        auto player = [&](const char* name) {
            return WeakRef<SoundPlayer>(
                scene.CreateObject(name, &object.GetTransform()).AddComponent<SoundPlayer>());
        };
        audio.audioSource1 = player("Music1");
        audio.audioSource2 = player("Music2");
        audio.sfxSource = player("Effects");
        audio.delayer = object.AddComponent<Delayer>();
    }
    auto& music = Manager<BackgroundSound>(scene, "BackgroundSound");
    music.delayer = music.GetSceneObject().AddComponent<Delayer>();
    if (firstRun)
        music.audioClips = library.MusicTracks();

    Manager<DownloadCacher>(scene, "DownloadCacher");
    Manager<Cache>(scene, "Cache");
    auto& pictures = Manager<CardPicturesKeeper>(scene, "CardPicturesKeeper");
    // The flags are looked up when the function runs, not now. The weak reference lets it outlive
    // the library, in which case it returns an empty set.
    pictures.flagSprites = [content = WeakRef<ContentLibrary>(library)] {
        ContentLibrary* loaded = content.Get();
        return loaded ? loaded->Flags() : CustomizedCardUtils::FlagSprites{};
    };
    // The folder that holds the preference file: a file at /data/app/prefs would give /data/app.
    pictures.otherFolders = {
        std::filesystem::path(PreferenceStore::Default().FilePath()).parent_path().string()};
    // Built without Manager, so unlike its neighbours it gets no registry entry.
    scene.CreateObject("StatusBarManager").AddComponent<StatusBarManager>();
    Manager<TargetFrameRate>(scene, "TargetFrameRate");

    auto& appUtils = Manager<AppUtilsManager>(scene, "AppUtilsManager");
    appUtils.storeLink = "https://store.example.invalid/apps/tollavex";

    BuildGameServicesManagers(scene, firstRun);
    // After the game services: starting remote configuration signs the device in through them.
    auto& remoteConfig = Manager<RemoteConfig>(scene, "RemoteConfig");
    remoteConfig.delayer = remoteConfig.GetSceneObject().AddComponent<Delayer>();
    // The service is made on the first run only; a repeated build leaves the field as the
    // component was constructed with.
    if (firstRun)
        remoteConfig.service = std::make_shared<RemoteConfigService>(RemoteConfigService::Options{
            .address = RemoteConfigAddress::Current(),
            .cacheFolder =
                AppPaths::PersistentDataPath() + "/" + RemoteConfigService::CACHE_FOLDER});
    auto& update = Manager<AppUpdateManager>(scene, "AppUpdateManager");
    AppUpdatePopUp::Build(scene, update, &update.GetTransform());
}

}  // namespace tollavex
