/*
 * Makes one tab the selected one by showing its screen, hiding the others and repainting the
 * highlights and labels to match.
 */
#include "scenes/HomeTabs.h"

#include "input/widgets/UiFactory.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"

namespace tollavex {

void HomeTabs::Select(size_t index) {
    // An index past the last tab, or an empty list, leaves the selection as it was.
    if (index >= tabs.size())
        return;
    selected = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (SceneObject* screen = tabs[i].screen.Get())
            screen->SetActive(i == index);
        if (Image* lit = tabs[i].highlight.Get())
            ui::Paint(*lit, i == index ? ui::ACCENT : ui::PANEL);
        if (UiText* label = tabs[i].label.Get())
            ui::Paint(*label, i == index ? ui::ON_ACCENT : ui::TEXT);
    }
}

}  // namespace tollavex
