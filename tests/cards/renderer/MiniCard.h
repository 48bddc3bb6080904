#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "input/touch/Touchable.h"
#include "motion/aligner/Aligner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex::cardtest {

// A picture of w x h pixels in one colour, named.
inline std::shared_ptr<Sprite> Picture(const std::string& name, int w = 4, int h = 4) {
    auto texture = Texture::Create(w, h, name);
    texture->Fill(Color::White());
    auto sprite = Sprite::Create(texture);
    sprite->name = name;
    return sprite;
}

// The smallest card a customizer can drive: every text pair shown by two labels (as on a
// design with both layouts), two flags, two photos in a 2 x 3 frame, one style icon and one
// add-picture button. No artwork.
class MiniCard {
  public:
    explicit MiniCard(Engine& engine) {
        Scene& scene = engine.Scenes().GetKeptScene();
        engine.Instantiate(
            [this](Scene& s, Transform*) -> SceneObject& {
                SceneObject& root = s.CreateObject("MiniCard");
                customizer = &root.AddComponent<KELCardCustomizer>();
                big = &s.CreateObject("Big", &root.GetTransform());
                small = &s.CreateObject("Small", &root.GetTransform());
                customizer->bigObject = WeakRef<SceneObject>(*big);
                customizer->smallObject = WeakRef<SceneObject>(*small);
                for (CardTextPair* pair : customizer->TextPairs())
                    *pair = TextPair(s, root);
                frame = &s.CreateObject("PhotoFrame", &root.GetTransform());
                frame->AddComponent<MeshRenderer>().localBounds = {{}, {1, 1.5f, 0}};
                for (int i = 0; i < 2; ++i) {
                    auto& flag =
                        s.CreateObject("Flag", &root.GetTransform()).AddComponent<SpriteRenderer>();
                    flag.sprite = Picture("template-flag");
                    customizer->flags.push_back({WeakRef<SpriteRenderer>(flag), {}});
                    auto& photoObject = s.CreateObject("Photo", &root.GetTransform());
                    auto& photo = photoObject.AddComponent<SpriteRenderer>();
                    auto& aligner = photoObject.AddComponent<Aligner>();
                    aligner.reference = WeakRef<SceneObject>(*frame);
                    aligner.alignLeft = aligner.alignRight = aligner.alignBottom = true;
                    aligner.checkEveryFrame = true;
                    customizer->playerImageRenderers.push_back(WeakRef<SpriteRenderer>(photo));
                }
                auto& iconObject = s.CreateObject("Style", &root.GetTransform());
                auto& icon = iconObject.AddComponent<SpriteRenderer>();
                iconObject.AddComponent<Aligner>();
                customizer->chemestryStyleRenderers.push_back(WeakRef<SpriteRenderer>(icon));
                addButtonObject = &s.CreateObject("AddPicture", &root.GetTransform());
                customizer->addImageButtons.push_back(
                    WeakRef<BaseButton>(addButtonObject->AddComponent<BaseButton>()));
                return root;
            },
            scene);
    }

    std::string Text(CardTextPair& pair, size_t index = 0) const {
        return pair.element1.at(index)->text;
    }
    SpriteRenderer& Photo(size_t index) const {
        return *customizer->playerImageRenderers.at(index).Get();
    }
    SpriteRenderer& Flag(size_t index) const { return *customizer->flags.at(index).element1.Get(); }

    KELCardCustomizer* customizer = nullptr;
    SceneObject* big = nullptr;
    SceneObject* small = nullptr;
    SceneObject* frame = nullptr;
    SceneObject* addButtonObject = nullptr;

  private:
    static CardTextPair TextPair(Scene& s, SceneObject& root) {
        CardTextPair pair;
        for (int i = 0; i < 2; ++i) {
            auto& object = s.CreateObject("Label", &root.GetTransform());
            pair.element1.push_back(WeakRef<TextLabel>(object.AddComponent<TextLabel>()));
            if (i == 0) {
                auto& touchable = object.AddComponent<Touchable>();
                auto& button = object.AddComponent<BaseButton>();
                button.touchable = WeakRef<Touchable>(touchable);
                pair.element2 = WeakRef<BaseButton>(button);
            }
        }
        return pair;
    }
};

}  // namespace tollavex::cardtest
