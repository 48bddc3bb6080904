#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace tollavex {

class Button;
class CardChooser;
class ListChooser;
class RecyclingListView;
class RectTransform;
class Scene;
class SceneObject;
class SpriteRenderer;
class TacticsManager;
class TextLabel;
class UiText;
struct FormationCatalog;

// What the team editor and the draft game build their boards and choosers from: the pitch with
// every formation and the eleven holders, the picture's frame and band, and the panels that
// list cards (or coaches) over the board.
namespace team_board {

// The sorting order of the holders' pictures; what is drawn over a holder sorts above it.
constexpr int PICTURE_SORTING_ORDER = 10;
// The board and the team picture are drawn like card art, in colours of their own: a saved
// picture does not change with the interface's theme.
constexpr Color PICTURE_INK = Color::FromBytes(14, 18, 26);
constexpr Color PICTURE_TEXT = Color::FromBytes(240, 242, 246);
constexpr Color PICTURE_ACCENT = Color::FromBytes(242, 190, 60);
// A holder's frame: a card's proportions, narrow enough for the tightest formation.
constexpr Vector2 HOLDER_SIZE{1.7f, 1.7f * 1024.0f / 730.0f};

struct Board {
    SceneObject& root;
    SpriteRenderer& pitch;
    // Its extent is the team picture's area: the pitch and the band under it.
    SceneObject& pictureFrame;
    SceneObject& band;
    TextLabel& bandName;
    TextLabel& bandFigures;
};
// The board under a "Board" object that glides and scales as a whole; `tactics` gets its
// formations, holders and board.
Board CreateBoard(Scene& scene, TacticsManager& tactics, const FormationCatalog& catalog);

struct ChooserPanel {
    // Shown while the chooser is open.
    RectTransform& panel;
    UiText& title;
    RecyclingListView& list;
    // Over the list while it has nothing to show.
    UiText& emptyMessage;
    Button& cancel;
};
// A full-screen panel with a title, a list and a cancel control, hidden, on `canvas`.
ChooserPanel CreateChooserPanel(Scene& scene, RectTransform& canvas, const std::string& name,
                                const std::string& title, std::function<void()> onCancel);
// The canvas choosers sit on: over everything, and left alone by the scene's input switch.
RectTransform& CreateChooserCanvas(Scene& scene);

// `chooser` lists on `panel`'s list and shows and hides the panel.
void ConnectChooser(ListChooser& chooser, const ChooserPanel& panel);
// A card chooser on `panel`: one cell a card, its picture, name and what it plays.
CardChooser& CreateCardChooser(Scene& scene, const ChooserPanel& panel);

}  // namespace team_board
}  // namespace tollavex
