#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/media/GalleryFolders.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class Button;
class GalleryCell;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Sprite;
class UiText;

// The gallery as a phone shows one: a grid of the pictures in one of the fan's folders, newest
// first, with a tab per folder. The folder is listed and the thumbnails decoded on the
// background pool; thumbnails are kept while the panel lives, and the grid's cells are reused
// as it scrolls. Tapping a picture hands its path over and closes the panel. The card editor
// opens it for "Choose from gallery".
class GalleryPanel : public Component, public RecyclingListViewDataSource {
  public:
    static constexpr int COLUMNS = 3;
    static constexpr float ROW_HEIGHT = 330;
    static constexpr int THUMBNAIL_SIZE = 300;
    static constexpr size_t MAX_TABS = 3;
    // Thumbnails kept; the oldest go first (a few screens of a long folder).
    static constexpr size_t MAX_THUMBNAILS = 150;
    static constexpr const char* EMPTY_TEXT = "No pictures in this folder";
    static constexpr const char* NO_FOLDERS_TEXT = "No picture folders found";
    // On a picture whose thumbnail could not be made.
    static constexpr const char* UNREADABLE_TEXT = "Cannot be opened";

    using OnPicked = std::function<void(const std::string& path)>;

    // Set before Open; GalleryFolders::Default() when empty.
    std::vector<GalleryFolder> folders;

    WeakRef<SceneObject> panelObject;
    WeakRef<RecyclingListView> grid;
    WeakRef<UiText> emptyText;
    std::vector<WeakRef<Button>> tabs;
    // "Other files…": shown when an outside file chooser is offered.
    WeakRef<SceneObject> otherFilesObject;

    // Shows the first folder. `otherFiles`, when set, is what "Other files…" does.
    void Open(OnPicked onPicked, std::function<void()> otherFiles = {});
    void Close();
    bool IsOpen() const;
    void SelectFolder(size_t index);
    size_t GetSelectedFolder() const { return selected; }

    // What the grid shows now; empty while the folder is being listed.
    const std::vector<std::string>& GetPictures() const { return pictures; }
    bool IsListing() const { return listing; }
    // The thumbnail decoded for `path`; none until it arrived.
    std::shared_ptr<Sprite> GetThumbnail(const std::string& path) const;
    // True once `path` was tried and gave no thumbnail.
    bool IsUnreadable(const std::string& path) const;
    // As a tap on the picture does.
    void Pick(const std::string& path);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int dataIndex) override;
    SceneObject& GetCell(RecyclingListView& listView, int dataIndex) override;

    // The panel, hidden, filling `parent`.
    static GalleryPanel& Build(Scene& scene, RectTransform& parent);

  private:
    Routine ListFolder(std::string folder, uint64_t listingNumber);
    void ShowListed(std::vector<std::string> listed);
    void RequestThumbnail(const std::string& path);
    void OnThumbnail(const std::string& path, std::shared_ptr<Sprite> thumbnail);
    void RefreshTabs();
    // Puts what is known of the cell's picture on it: the thumbnail, "Cannot be opened", or
    // nothing yet.
    void ShowOnCell(GalleryCell& cell) const;

    OnPicked onPicked;
    std::vector<std::string> pictures;
    size_t selected = 0;
    bool listing = false;
    uint64_t listings = 0;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> thumbnails;
    std::unordered_set<std::string> pending;
    std::deque<std::string> thumbnailOrder;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace tollavex
