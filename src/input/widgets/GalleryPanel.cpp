#include "input/widgets/GalleryPanel.h"

#include <utility>

#include "input/widgets/UiFactory.h"
#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SynchronizationContext.h"
#include "platform/engine/Task.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

// One picture of a grid row: which file it shows now.
class GalleryCell : public Component {
  public:
    std::string path;
    WeakRef<Image> image;
    WeakRef<UiText> unreadableText;
    WeakRef<Button> button;
};

namespace {

constexpr float CELL_GAP = 12;
constexpr float TOP_HEIGHT = 300;  // title and folder tabs
constexpr float BOTTOM_HEIGHT = 200;

SceneObject& GalleryRow(Scene& scene, Transform* parent) {
    RectTransform& row = CreateUiObject(scene, "GalleryRow", parent);
    for (int column = 0; column < GalleryPanel::COLUMNS; ++column) {
        const float from = static_cast<float>(column) / GalleryPanel::COLUMNS;
        const float to = static_cast<float>(column + 1) / GalleryPanel::COLUMNS;
        RectTransform& box =
            ui::Box(scene, "Picture" + std::to_string(column), row, {from, 0}, {to, 1},
                    {CELL_GAP / 2, CELL_GAP / 2}, {-CELL_GAP / 2, -CELL_GAP / 2});
        ui::Fill(box, ui::PANEL_LIGHT);
        auto& cell = box.GetSceneObject().AddComponent<GalleryCell>();
        cell.button = box.GetSceneObject().AddComponent<Button>();
        RectTransform& picture = ui::Box(scene, "Thumbnail", box, {0, 0}, {1, 1}, {6, 6}, {-6, -6});
        Image& image = picture.GetSceneObject().AddComponent<Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        cell.image = image;
        RectTransform& unreadable =
            ui::Box(scene, "Unreadable", box, {0, 0}, {1, 1}, {16, 16}, {-16, -16});
        UiText& text = ui::Text(unreadable, GalleryPanel::UNREADABLE_TEXT, 36, ui::TEXT_MUTED);
        text.style.wrap = true;
        text.raycastTarget = false;
        cell.unreadableText = text;
        unreadable.GetSceneObject().SetActive(false);
    }
    return row.GetSceneObject();
}

}  // namespace

GalleryPanel& GalleryPanel::Build(Scene& scene, RectTransform& parent) {
    RectTransform& panel = ui::Box(scene, "GalleryPanel", parent, {0, 0}, {1, 1});
    ui::Fill(panel, ui::INK);
    GalleryPanel& gallery = panel.GetSceneObject().AddComponent<GalleryPanel>();
    gallery.panelObject = panel.GetSceneObject();

    RectTransform& title = ui::Box(scene, "Title", panel, {0, 1}, {1, 1}, {40, -130}, {-40, -20});
    ui::Text(title, "Gallery", 70, ui::TEXT, 400, "Bebas Neue");
    for (size_t i = 0; i < MAX_TABS; ++i) {
        const float x = -340.0f + 340.0f * static_cast<float>(i);
        Button& tab = ui::TextButton(scene, "Folder" + std::to_string(i), panel, {0.5f, 1},
                                     {x, -210}, {320, 100}, "", ui::PANEL_LIGHT, ui::TEXT,
                                     [&gallery, i] { gallery.SelectFolder(i); });
        gallery.tabs.emplace_back(tab);
    }

    RecyclingListView& grid = CreateRecyclingListView(scene, "Grid", &panel.GetTransform());
    ui::Place(*grid.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1},
              {28, BOTTOM_HEIGHT}, {-28, -TOP_HEIGHT});
    gallery.grid = grid;
    RectTransform& empty = ui::Box(scene, "Empty", panel, {0, 0.4f}, {1, 0.6f}, {60, 0}, {-60, 0});
    UiText& emptyText = ui::Text(empty, EMPTY_TEXT, 52, ui::TEXT_MUTED);
    emptyText.raycastTarget = false;
    gallery.emptyText = emptyText;
    empty.GetSceneObject().SetActive(false);

    gallery.otherFilesObject =
        ui::TextButton(scene, "OtherFiles", panel, {0.5f, 0}, {0, 240}, {1000, 100}, "Other files…",
                       ui::PANEL_LIGHT, ui::TEXT, {})
            .GetSceneObject();
    panel.GetSceneObject().SetActive(false);
    return gallery;
}

void GalleryPanel::Open(OnPicked picked, std::function<void()> otherFiles) {
    onPicked = std::move(picked);
    if (folders.empty())
        folders = GalleryFolders::Default();
    if (SceneObject* other = otherFilesObject.Get()) {
        other->SetActive(otherFiles != nullptr);
        if (Button* button = other->GetComponent<Button>()) {
            button->RemoveAllOnClickListeners();
            if (otherFiles)
                button->AddOnClickListener(std::move(otherFiles));
        }
    }
    if (SceneObject* panel = panelObject.Get())
        panel->SetActive(true);
    if (RecyclingListView* list = grid.Get())
        list->SetDataSource(this);
    SelectFolder(selected < folders.size() ? selected : 0);
}

void GalleryPanel::Close() {
    if (SceneObject* panel = panelObject.Get())
        panel->SetActive(false);
}

bool GalleryPanel::IsOpen() const {
    const SceneObject* panel = panelObject.Get();
    return panel && panel->ActiveSelf();
}

void GalleryPanel::SelectFolder(size_t index) {
    selected = index;
    RefreshTabs();
    pictures.clear();
    if (RecyclingListView* list = grid.Get()) {
        list->ReloadData();
        list->ScrollToTop();
    }
    if (index >= folders.size()) {
        listing = false;
        if (UiText* text = emptyText.Get()) {
            text->text = NO_FOLDERS_TEXT;
            text->GetSceneObject().SetActive(true);
        }
        return;
    }
    if (UiText* text = emptyText.Get())
        text->GetSceneObject().SetActive(false);
    listing = true;
    StartRoutine(ListFolder(folders[index].path, ++listings));
}

void GalleryPanel::RefreshTabs() {
    for (size_t i = 0; i < tabs.size(); ++i) {
        Button* tab = tabs[i].Get();
        if (!tab)
            continue;
        tab->GetSceneObject().SetActive(i < folders.size());
        if (i >= folders.size())
            continue;
        UiText& label = ui::LabelOf(*tab);
        label.text = folders[i].title;
        // The open folder's tab is lit as the home tabs are, its name readable on the accent.
        ui::Paint(label, i == selected ? ui::ON_ACCENT : ui::TEXT);
        if (Image* fill = tab->GetSceneObject().GetComponent<Image>())
            ui::Paint(*fill, i == selected ? ui::ACCENT : ui::PANEL_LIGHT);
    }
}

Routine GalleryPanel::ListFolder(std::string folder, uint64_t listingNumber) {
    RunInBackground work([folder] { return GalleryFolders::ListPictures(folder); });
    std::vector<std::string> listed = co_await work;
    if (listingNumber == listings)  // a later tab wins
        ShowListed(std::move(listed));
}

void GalleryPanel::ShowListed(std::vector<std::string> listed) {
    listing = false;
    pictures = std::move(listed);
    if (UiText* text = emptyText.Get()) {
        text->text = EMPTY_TEXT;
        text->GetSceneObject().SetActive(pictures.empty());
    }
    if (RecyclingListView* list = grid.Get())
        list->ReloadData();
}

int GalleryPanel::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>((pictures.size() + COLUMNS - 1) / COLUMNS);
}

float GalleryPanel::GetCellSize(RecyclingListView&, int) {
    return ROW_HEIGHT;
}

SceneObject& GalleryPanel::GetCell(RecyclingListView& listView, int dataIndex) {
    SceneObject& row = listView.GetCellFromTemplate({"GalleryRow", GalleryRow});
    const std::vector<GalleryCell*> cells = row.GetComponentsInChildren<GalleryCell>(true);
    for (size_t column = 0; column < cells.size(); ++column) {
        GalleryCell& cell = *cells[column];
        const size_t index = static_cast<size_t>(dataIndex) * COLUMNS + column;
        const bool shown = index < pictures.size();
        cell.GetSceneObject().SetActive(shown);
        if (!shown)
            continue;
        cell.path = pictures[index];
        ShowOnCell(cell);
        if (Button* button = cell.button.Get()) {
            // Replaced, not added: the row is reused for other pictures.
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([self = WeakRef<GalleryPanel>(*this), path = cell.path] {
                if (GalleryPanel* gallery = self.Get())
                    gallery->Pick(path);
            });
        }
        RequestThumbnail(cell.path);
    }
    return row;
}

std::shared_ptr<Sprite> GalleryPanel::GetThumbnail(const std::string& path) const {
    const auto found = thumbnails.find(path);
    return found == thumbnails.end() ? nullptr : found->second;
}

void GalleryPanel::RequestThumbnail(const std::string& path) {
    if (thumbnails.contains(path) || !pending.insert(path).second)
        return;
    auto context = SynchronizationContext::Current();
    std::weak_ptr<int> weak = alive;
    WeakRef<GalleryPanel> self(*this);
    BackgroundPool::Instance().Run([path, context, weak, self] {
        std::shared_ptr<Texture> texture = GalleryFolders::LoadThumbnail(path, THUMBNAIL_SIZE);
        std::shared_ptr<Sprite> sprite = texture ? Sprite::Create(std::move(texture), {0.5f, 0.5f},
                                                                  Sprite::DEFAULT_PIXELS_PER_UNIT)
                                                 : nullptr;
        auto deliver = [weak, self, path, sprite] {
            if (!weak.expired())
                if (GalleryPanel* gallery = self.Get())
                    gallery->OnThumbnail(path, sprite);
        };
        if (context)
            context->Post(std::move(deliver));
    });
}

void GalleryPanel::OnThumbnail(const std::string& path, std::shared_ptr<Sprite> thumbnail) {
    pending.erase(path);
    // None too: a picture that cannot be read is not tried again.
    if (thumbnails.insert_or_assign(path, thumbnail).second)
        thumbnailOrder.push_back(path);
    while (thumbnailOrder.size() > MAX_THUMBNAILS) {
        thumbnails.erase(thumbnailOrder.front());
        thumbnailOrder.pop_front();
    }
    RecyclingListView* list = grid.Get();
    if (!list)
        return;
    for (SceneObject* row : list->GetActiveCells())
        for (GalleryCell* cell : row->GetComponentsInChildren<GalleryCell>(false))
            if (cell->path == path)
                ShowOnCell(*cell);
}

void GalleryPanel::ShowOnCell(GalleryCell& cell) const {
    const std::shared_ptr<Sprite> thumbnail = GetThumbnail(cell.path);
    if (Image* image = cell.image.Get()) {
        image->sprite = thumbnail;
        image->color = thumbnail ? Color::White() : Color::Clear();
    }
    if (UiText* text = cell.unreadableText.Get())
        text->GetSceneObject().SetActive(IsUnreadable(cell.path));
}

bool GalleryPanel::IsUnreadable(const std::string& path) const {
    const auto found = thumbnails.find(path);
    return found != thumbnails.end() && found->second == nullptr;
}

void GalleryPanel::Pick(const std::string& path) {
    Close();
    if (onPicked)
        onPicked(path);
}

}  // namespace tollavex
