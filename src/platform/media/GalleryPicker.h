#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/MediaCallbacks.h"
#include "platform/media/MediaPermission.h"
#include "platform/render/Texture.h"

namespace tollavex {

// The gallery plug-in. A configured path (--gallery-pick, for headless runs and tests) is the
// answer to every pick; otherwise, with a display, a desktop file chooser (zenity or kdialog)
// asks the user. With neither the pick answers none, logged. The desktop grants the read
// permission. The app's own gallery grid (GalleryPanel) comes first; this is its fallback and
// its "Other files…".
class GalleryPicker {
  public:
    struct Settings {
        std::optional<std::string> configuredPath;
        bool hasDisplay = false;
        // The chooser programs tried in order: names are looked up on PATH, paths used as
        // they are. Programs not named kdialog are spoken to as zenity.
        std::vector<std::string> choosers{"zenity", "kdialog"};
    };

    GalleryPicker();
    explicit GalleryPicker(Settings settings);

    MediaPermission GetPermission() const { return MediaPermission::Granted; }
    void RequestPermission();
    void OpenSettings();

    // Asks for one picture of `mimeType` ("image/*"); answers later with its path, or none
    // when the user cancelled or no chooser is available. Answers with the permission state
    // at once.
    MediaPermission PickImage(const std::string& title, const std::string& mimeType,
                              PicturePathCallback callback);

    // A picked file as a picture with the longer side capped at `maxSize`; see MediaPicture.
    static std::shared_ptr<Texture> LoadPicture(const std::string& path, int maxSize);

    // The chooser program that PickImage would run, as a full path; none when there is none.
    std::optional<std::string> FindChooser() const;
    // A configured path answers every pick (headless runs): no gallery is shown then.
    bool HasConfiguredPath() const { return settings.configuredPath.has_value(); }
    // An outside file chooser can be offered: there is a display and a chooser program.
    bool HasChooser() const { return settings.hasDisplay && FindChooser().has_value(); }

  private:
    Settings settings;
};

}  // namespace tollavex
