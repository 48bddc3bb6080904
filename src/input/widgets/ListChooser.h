#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class SceneObject;

// A list the fan picks one entry from, over the rest of its scene: while it is open the scene
// takes no other input (the chooser's own canvas is left out of the scene's input switches)
// and what it covers is hidden. The card choosers of the team editor and the draft game and the
// draft's manager chooser are made from it; each says how many entries it has and shows them.
class ListChooser : public Component, public RecyclingListViewDataSource {
  public:
    using ChosenIndexCallBack = std::function<void(int index)>;

    WeakRef<RecyclingListView> scroller;
    // The list's panel and the control that closes it without a choice.
    WeakRef<SceneObject> panelObject;
    WeakRef<SceneObject> cancelObject;
    // Parts of the scene hidden while the chooser is open (a menu under it).
    std::vector<WeakRef<SceneObject>> hiddenWhileOpen;

    // Closes without a choice.
    void Close();
    bool IsOpen() const { return open; }
    // What tapping entry `index` does: closes, then tells whoever opened the chooser.
    void Choose(int index);

  protected:
    // Opens on the entries; `onChosen` runs once the fan picked one, after the chooser closed.
    void OpenList(ChosenIndexCallBack onChosen);
    // Reloads the list when it is on screen (one that is not cannot measure itself).
    void ReloadIfShown();

  private:
    void Show(bool shown);

    ChosenIndexCallBack onChosen;
    bool open = false;
};

}  // namespace tollavex
