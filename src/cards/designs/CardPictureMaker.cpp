#include "cards/designs/CardPictureMaker.h"

#include <future>

#include "cards/designs/CardTemplateBuilder.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CardFrameCamera.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "motion/aligner/Aligner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace tollavex {

struct CardPictureMaker::Camera {
    explicit Camera(SceneObject& frame) : view(frame) {}
    CardFrameCamera view;
};

CardPictureMaker::CardPictureMaker(Engine& engine, Scene& scene) : engine(engine), scene(scene) {
    frame = &scene.CreateObject("CardFrame");
    frame->AddComponent<MeshRenderer>().localBounds = {
        {}, {CardTemplateBuilder::CARD_WIDTH / 2, CardTemplateBuilder::CARD_HEIGHT / 2, 0}};
    camera = std::make_unique<Camera>(*frame);
}

CardPictureMaker::~CardPictureMaker() {
    camera.reset();
    engine.Destroy(*frame);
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
    bool finished = false;
    auto done = [&finished] { finished = true; };
    customizer.StartRoutine(big ? customizer.SetBigRoutine(done)
                                : customizer.SetSmallRoutine(done));
    if (engine.RunUntil([&finished] { return finished; }, maxFrames))
        return true;
    Log::Error("Card layout did not settle");
    customizer.StopAllRoutines();
    return false;
}

std::shared_ptr<Texture> CardPictureMaker::Photograph() {
    return camera->view.Capture();
}

void CardPictureMaker::Discard(KELCardCustomizer& customizer) {
    engine.Destroy(customizer.GetSceneObject());
    engine.Step();
}

CardPictures CardPictureMaker::Make(const ObjectTemplate& cardTemplate, const CustomizedCard& card,
                                    const Options& options) {
    CardPictures pictures;
    KELCardCustomizer* customizer = Build(cardTemplate, card, options);
    if (!customizer)
        return pictures;
    if (ShowLayout(*customizer, true, options.maxFrames))
        pictures.big = Photograph();
    if (ShowLayout(*customizer, false, options.maxFrames))
        pictures.small = Photograph();
    Discard(*customizer);
    return pictures;
}

CardPNGs CardPictureMaker::EncodePNGs(const CardPictures& pictures) {
    auto encode = [](const std::shared_ptr<Texture>& picture) {
        return picture ? ImageCodec::EncodePNG(*picture) : std::vector<uint8_t>{};
    };
    // The pictures are only read while both encode.
    auto small = std::async(std::launch::async, encode, pictures.small);
    CardPNGs pngs;
    pngs.big = encode(pictures.big);
    pngs.small = small.get();
    return pngs;
}

}  // namespace tollavex
