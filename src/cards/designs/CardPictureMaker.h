#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/ObjectTemplate.h"

namespace tollavex {

class Engine;
class KELCardCustomizer;
class Scene;
class SceneObject;
class Texture;

// The two pictures of one card.
struct CardPictures {
    std::shared_ptr<Texture> big;
    std::shared_ptr<Texture> small;
};

// Both pictures as PNG bytes; empty for a picture that is none or could not be encoded.
struct CardPNGs {
    std::vector<uint8_t> big;
    std::vector<uint8_t> small;
};

// Makes the pictures of a card without an editor (batch renders, checks of the designs):
// instantiates the design in a scene of `engine` inside a card frame of the design's size,
// binds the record, switches to each layout with the customizer's routines and photographs
// the frame 1024 pixels high.
class CardPictureMaker {
  public:
    struct Options {
        CustomizedCardUtils::FlagSprites flagSprites;
        KELChemestryStyles chemestryStyles;
        // Shown as the player photo instead of the record's saved one, when set.
        std::optional<std::string> playerPicturePath;
        // Frames a layout switch may take before the render is given up.
        int maxFrames = 240;
    };

    CardPictureMaker(Engine& engine, Scene& scene);
    ~CardPictureMaker();
    CardPictureMaker(const CardPictureMaker&) = delete;
    CardPictureMaker& operator=(const CardPictureMaker&) = delete;

    // The frame the card is aligned to and photographed in.
    SceneObject& GetFrame() const { return *frame; }

    // Builds the card and binds it; none when the template has no customizer.
    KELCardCustomizer* Build(const ObjectTemplate& cardTemplate, const CustomizedCard& card,
                             const Options& options);
    // Shows one layout and waits until it settled; false when it did not within maxFrames.
    bool ShowLayout(KELCardCustomizer& customizer, bool big, int maxFrames);
    std::shared_ptr<Texture> Photograph();
    // Removes the card built last.
    void Discard(KELCardCustomizer& customizer);

    // Build, both layouts, discard. A picture that could not be made is none.
    CardPictures Make(const ObjectTemplate& cardTemplate, const CustomizedCard& card,
                      const Options& options);

    // Encodes the two pictures side by side, one on a second thread: encoding is most of the
    // cost of a card's pictures.
    static CardPNGs EncodePNGs(const CardPictures& pictures);

  private:
    struct Camera;
    Engine& engine;
    Scene& scene;
    SceneObject* frame;
    std::unique_ptr<Camera> camera;
};

}  // namespace tollavex
