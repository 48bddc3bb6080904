#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace tollavex {

// One folder the in-app gallery shows.
struct GalleryFolder {
    std::string title;  // "Pictures", "Downloads", "Desktop"
    std::string path;
};

// Where a desktop keeps a person's pictures, as the gallery shows them: the XDG pictures
// folder, then Downloads and Desktop (from the environment, else ~/.config/user-dirs.dirs,
// else the usual names under the home folder). Listing and thumbnails block: run them off the
// main thread.
class GalleryFolders {
  public:
    GalleryFolders() = delete;

    // The folders that exist, each once, in that order.
    static std::vector<GalleryFolder> Default();
    // The PNG and JPEG files directly in `folder`, newest first; empty for a missing folder.
    static std::vector<std::string> ListPictures(const std::string& folder);
    // The picture with its longer side at most `maxSize`; none when it cannot be read.
    static std::shared_ptr<Texture> LoadThumbnail(const std::string& path, int maxSize);
};

}  // namespace tollavex
