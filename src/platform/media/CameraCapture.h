#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MediaCallbacks.h"
#include "platform/media/MediaPermission.h"
#include "platform/render/Texture.h"

namespace tollavex {

// The camera plug-in: takes one photo through OpenCV's video capture (V4L2 on Linux) and
// writes it as JPEG into a folder of its own. A desktop has no camera permission to ask for,
// so the permission is always granted.
class CameraCapture {
  public:
    struct Settings {
        // A V4L2 device (/dev/video0) or a video or picture file OpenCV can open; none takes the
        // first /dev/video* device there is.
        std::optional<std::string> device;
        // Where taken photos go; empty means the user's cache folder.
        std::string outputFolder;
    };

    static constexpr int JPEG_QUALITY = 92;
    // Frames read and dropped first, while the camera settles its exposure.
    static constexpr int WARM_UP_FRAMES = 4;

    CameraCapture();
    explicit CameraCapture(Settings settings);

    MediaPermission GetPermission() const { return MediaPermission::Granted; }
    void RequestPermission();
    void OpenSettings();

    // The device TakePicture would use; none when there is no camera.
    std::optional<std::string> FindDevice() const;

    // Takes one photo in the background, its longer side at most `maxSize` (when above 0), and
    // answers later with the JPEG's path, or none when there is no camera or capturing failed.
    // A desktop camera has no facing; `preferFrontCamera` is kept for the plug-in's contract.
    // Answers with the permission state at once.
    MediaPermission TakePicture(int maxSize, PicturePathCallback callback,
                                bool preferFrontCamera = true);

    // A photo file as a picture with the longer side capped at `maxSize`; see MediaPicture.
    static std::shared_ptr<Texture> LoadPicture(const std::string& path, int maxSize);

    const std::string& GetOutputFolder() const { return settings.outputFolder; }
    static std::string DefaultOutputFolder();

  private:
    Settings settings;
};

}  // namespace tollavex
