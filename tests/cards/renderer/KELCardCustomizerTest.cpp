#include "cards/renderer/KELCardCustomizer.h"

#include <gtest/gtest.h>

#include "cards/renderer/MiniCard.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {
namespace {

using cardtest::MiniCard;
using cardtest::Picture;

class KELCardCustomizerTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    MiniCard card{engine};
    KELCardCustomizer& customizer = *card.customizer;
};

TEST_F(KELCardCustomizerTest, PhotosAreTheSameWhenEveryNeighbourShowsTheSameNameOrNothing) {
    auto a = Picture("a"), a2 = Picture("a"), b = Picture("b");
    struct Case {
        std::shared_ptr<Sprite> first, second;
        bool same;
    };
    const Case cases[] = {{nullptr, nullptr, true},
                          {a, nullptr, false},
                          {nullptr, a, false},
                          {a, a2, true},
                          {a, b, false}};
    for (const auto& c : cases) {
        card.Photo(0).sprite = c.first;
        card.Photo(1).sprite = c.second;
        EXPECT_EQ(customizer.ArePlayerImagesTheSame(), c.same);
    }
    customizer.playerImageRenderers.resize(1);
    card.Photo(0).sprite = a;
    EXPECT_TRUE(customizer.ArePlayerImagesTheSame()) << "one renderer";
    customizer.playerImageRenderers.clear();
    EXPECT_TRUE(customizer.ArePlayerImagesTheSame()) << "no renderer";
}

TEST_F(KELCardCustomizerTest, TappingALabelLetsTheSharedFieldEditEveryLabelOfItsPair) {
    auto& field = engine.Scenes().GetKeptScene().CreateObject("Field").AddComponent<InputField>();
    customizer.inputField = WeakRef<InputField>(field);
    for (auto& label : customizer.nameText.element1)
        label->text = "Name";
    for (auto& label : customizer.overallBigText.element1)
        label->text = "99";

    BaseButton& name = *customizer.nameText.element2.Get();
    name.clickCallBack(name);
    EXPECT_EQ(field.GetText(), "Name");
    field.SetText("Ada Korr");
    EXPECT_EQ(card.Text(customizer.nameText, 0), "Ada Korr");
    EXPECT_EQ(card.Text(customizer.nameText, 1), "Ada Korr");

    BaseButton& overall = *customizer.overallBigText.element2.Get();
    overall.clickCallBack(overall);
    EXPECT_EQ(field.GetText(), "99");
    field.SetText("93");
    EXPECT_EQ(card.Text(customizer.overallBigText, 1), "93");
    EXPECT_EQ(card.Text(customizer.nameText), "Ada Korr")
        << "the field now edits the pair tapped last";
}

TEST_F(KELCardCustomizerTest, LayoutSwitchesSettleAndTheOneStartedLastWins) {
    int finished = 0;
    customizer.StartRoutine(customizer.SetSmallRoutine([&] { ++finished; }));
    EXPECT_FALSE(card.big->ActiveSelf());
    EXPECT_TRUE(card.small->ActiveSelf());
    customizer.StartRoutine(customizer.SetBigRoutine([&] { ++finished; }));
    EXPECT_TRUE(customizer.IsSwitchingLayout());
    engine.RunFrames(5);
    EXPECT_EQ(finished, 0) << "six frames of settling";
    engine.RunFrames(2);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(customizer.IsSwitchingLayout());
    EXPECT_TRUE(card.big->ActiveSelf());
    EXPECT_FALSE(card.small->ActiveSelf());
}

TEST_F(KELCardCustomizerTest, LayoutSwitchWaitsUntilBothPhotosShowTheSamePicture) {
    bool finished = false;
    card.Photo(0).sprite = Picture("new");
    customizer.StartRoutine(customizer.SetBigRoutine([&] { finished = true; }));
    engine.RunFrames(12);
    EXPECT_FALSE(finished);
    card.Photo(1).sprite = Picture("new");
    engine.RunFrames(5);
    EXPECT_TRUE(finished);
}

TEST_F(KELCardCustomizerTest, PortraitTallerThanItsFrameIsPinnedToTheFramesTop) {
    // The frame is 2 x 3 (aspect 0.67).
    struct Case {
        int w, h;
        bool pinnedToTop;
    };
    const Case cases[] = {{100, 400, true}, {100, 120, false}};
    for (const auto& c : cases) {
        card.Photo(0).sprite = Picture("p", c.w, c.h);
        customizer.ManagePlayerImagesAlignment();
        engine.RunFrames(2);  // edge placement settles once the new scale is measured
        auto* aligner = card.Photo(0).GetSceneObject().GetComponent<Aligner>();
        EXPECT_EQ(aligner->alignTop, c.pinnedToTop) << c.w << "x" << c.h;
        const Bounds photo = card.Photo(0).GetBounds();
        if (c.pinnedToTop)
            EXPECT_NEAR(photo.GetMax().y, 1.5f, 1e-4f) << "the face stays in the window";
        else
            EXPECT_NEAR(photo.GetMin().y, -1.5f, 1e-4f) << "stands on the window's bottom";
        EXPECT_LE(photo.GetMax().y, 1.5f + 1e-4f);
        EXPECT_GE(photo.GetMin().y, -1.5f - 1e-4f);
    }
    // A landscape picture keeps the alignment it had.
    card.Photo(0).sprite = Picture("wide", 300, 100);
    auto* aligner = card.Photo(0).GetSceneObject().GetComponent<Aligner>();
    aligner->alignTop = true;
    customizer.ManagePlayerImagesAlignment();
    EXPECT_TRUE(aligner->alignTop);
}

TEST_F(KELCardCustomizerTest, AddPictureButtonShowsExactlyWhileTheFirstPhotoIsMissing) {
    card.Photo(0).sprite = Picture("p");
    customizer.ManageAddImageButton();
    EXPECT_FALSE(card.addButtonObject->ActiveSelf());
    card.Photo(0).sprite = nullptr;
    card.Photo(1).sprite = Picture("p");
    customizer.ManageAddImageButton();
    EXPECT_TRUE(card.addButtonObject->ActiveSelf());
}

}  // namespace
}  // namespace tollavex
