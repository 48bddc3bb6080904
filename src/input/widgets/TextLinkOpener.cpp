#include "input/widgets/TextLinkOpener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/text/MarkupLinks.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/UiTextGeometry.h"

namespace tollavex {

std::optional<std::string> TextLinkOpener::FindLinkAt(Vector2 screenPoint) const {
    UiText* label = GetSceneObject().GetComponent<UiText>();
    if (!label || !label->style.markup)
        return std::nullopt;
    const auto hit = UiTextGeometry::HitTestScreenPoint(*label, screenPoint);
    if (!hit || !hit->inside)
        return std::nullopt;
    for (const MarkupLink& link : MarkupLinks::Find(label->text))
        if (hit->index >= link.start && hit->index < link.end && !link.href.empty())
            return link.href;
    return std::nullopt;
}

void TextLinkOpener::OnPointerClick(PointerEventData& eventData) {
    if (auto link = FindLinkAt(eventData.position))
        UrlOpener::OpenURL(*link);
}

}  // namespace tollavex
