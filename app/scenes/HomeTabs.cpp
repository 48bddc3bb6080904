#include "scenes/HomeTabs.h"

#include "input/widgets/UiFactory.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace tollavex {

void HomeTabs::Select(size_t index) {
    if (index >= tabs.size())
        return;
    selected = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (SceneObject* screen = tabs[i].screen.Get())
            screen->SetActive(i == index);
        if (Image* lit = tabs[i].highlight.Get())
            lit->color = i == index ? ui::ACCENT : ui::PANEL;
    }
}

}  // namespace tollavex
