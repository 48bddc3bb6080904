#include "cards/designs/CardPictureMaker.h"

#include "cards/designs/CardTemplateBuilder.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "motion/aligner/Aligner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace tollavex {

CardPictureMaker::CardPictureMaker(Engine& engine, Scene& scene) : engine(engine), scene(scene) {
    frame = &scene.CreateObject("CardFrame");
    frame->AddComponent<MeshRenderer>().localBounds = {
        {}, {CardTemplateBuilder::CARD_WIDTH / 2, CardTemplateBuilder::CARD_HEIGHT / 2, 0}};
    writer = std::make_unique<CardPictureWriter>(*frame);
}

CardPictureMaker::~CardPictureMaker() {
    writer.reset();
    engine.Destroy(*frame);
}

template <typename T>
bool CardPictureMaker::RunUntilDone(const Task<T>& task, int maxFrames) {
    return engine.RunUntil([&task] { return task.IsCompleted(); }, maxFrames);
}

KELCardCustomizer* CardPictureMaker::Build(const ObjectTemplate& cardTemplate,
                                           const CustomizedCard& card, const Options& options) {
    if (!cardTemplate)
        return nullptr;
    SceneObject& root = engine.Instantiate(cardTemplate, scene);
    auto* customizer = root.GetComponent<KELCardCustomizer>();
    if (!customizer) {
        Log::Error("Card template has no customizer: " + root.name);
        engine.Destroy(root);
        return nullptr;
    }
    if (Aligner* aligner = customizer->aligner.Get())
        aligner->SetReference(frame);
    CustomizedCardUtils::Bind(&card, customizer, options.flagSprites, options.chemestryStyles);
    if (options.playerPicturePath) {
        auto picture = SpriteUtils::LoadTrimmedSprite(*options.playerPicturePath,
                                                      CustomizedCardUtils::TRIM_MIN_ALPHA);
        CustomizedCardUtils::SetPlayerImage(*customizer, std::move(picture),
                                            *options.playerPicturePath);
    }
    customizer->ManageAddImageButton();
    return customizer;
}

bool CardPictureMaker::ShowLayout(KELCardCustomizer& customizer, bool big, int maxFrames) {
    Task<bool> shown = CardPictureWriter::ShowLayout(customizer, big);
    if (RunUntilDone(shown, maxFrames) && shown.Result())
        return true;
    Log::Error("Card layout did not settle");
    customizer.StopAllRoutines();
    return false;
}

std::shared_ptr<Texture> CardPictureMaker::Photograph() {
    return writer->Photograph();
}

void CardPictureMaker::Discard(KELCardCustomizer& customizer) {
    engine.Destroy(customizer.GetSceneObject());
    engine.Step();
}

Task<CardPictures> CardPictureMaker::WriteLayouts(KELCardCustomizer& customizer,
                                                  CardPicturePaths paths) {
    return writer->WriteLayouts(customizer, std::move(paths));
}

CardPictures CardPictureMaker::Write(const ObjectTemplate& cardTemplate, const CustomizedCard& card,
                                     const Options& options, CardPicturePaths paths) {
    KELCardCustomizer* customizer = Build(cardTemplate, card, options);
    if (!customizer)
        return {};
    Task<CardPictures> written = WriteLayouts(*customizer, std::move(paths));
    // Two layout switches, then the background writes, which RunUntil waits for between frames.
    const int frames = 2 * options.maxFrames + 3600;
    if (!RunUntilDone(written, frames))
        Log::Error("Card pictures were not written in time");
    Discard(*customizer);
    // A card that did not settle is gone now, which ends the task with what it made.
    RunUntilDone(written, frames);
    return written.IsCompleted() ? written.Result() : CardPictures{};
}

}  // namespace tollavex
