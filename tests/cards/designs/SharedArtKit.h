#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {

// The pictures a card shows, by their revision: equal for two cards when they share the art.
inline std::vector<uint64_t> CardPictures(SceneObject& card) {
    std::vector<uint64_t> revisions;
    for (SpriteRenderer* renderer : card.GetComponentsInChildren<SpriteRenderer>(true))
        if (renderer->sprite)
            revisions.push_back(renderer->sprite->GetTexture()->GetRevision());
    return revisions;
}

// Cards built one at a time and let go, as draft editors do.
struct CardsOneByOne {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};

    // Builds a card, notes its pictures and lets it go.
    std::vector<uint64_t> MakeAndDrop(const ObjectTemplate& cardTemplate) {
        SceneObject& card = engine.Instantiate(cardTemplate, engine.Scenes().GetKeptScene());
        std::vector<uint64_t> pictures = CardPictures(card);
        engine.Destroy(card);
        engine.Step();
        return pictures;
    }
};

}  // namespace tollavex
