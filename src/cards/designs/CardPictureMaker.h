#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cards/renderer/CardPictureWriter.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/ObjectTemplate.h"

namespace tollavex {

class Engine;
class KELCardCustomizer;
class Scene;
class SceneObject;
class Texture;

// Makes the pictures of a card without an editor (render-card, render-design, benchmarks, and
// the app redrawing a saved card's missing pictures): instantiates the design in a scene of
// `engine` inside a card frame of the design's size, binds the record, and lets the card
// picture writer show each layout, photograph it and write it, as the editor's save does.
// Write runs the engine itself; inside the app's running frames, WriteLayouts is awaited
// instead.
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
    // Both layouts of a card Build made, into their files, while the frames go on; the card is
    // the caller's to remove once the task is done.
    Task<CardPictures> WriteLayouts(KELCardCustomizer& customizer, CardPicturePaths paths);

    // Build, both layouts written to their files, discard. The pictures that were made and
    // written; one that could not be is none.
    CardPictures Write(const ObjectTemplate& cardTemplate, const CustomizedCard& card,
                       const Options& options, CardPicturePaths paths);

  private:
    // Runs the engine until `task` completes; false when it did not within `maxFrames`.
    template <typename T>
    bool RunUntilDone(const Task<T>& task, int maxFrames);

    Engine& engine;
    Scene& scene;
    SceneObject* frame;
    std::unique_ptr<CardPictureWriter> writer;
};

}  // namespace tollavex
