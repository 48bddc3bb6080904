#include "input/widgets/ImageSlideShow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/UiTestKit.h"

namespace tollavex {
namespace {

using namespace uitest;

// Two stacked raw images fading over 0.5 s, a new picture every 2 s; 60 frames a second.
class ImageSlideShowTest : public ::testing::Test {
  protected:
    ImageSlideShowTest() {
        SceneObject& root = scene.Box("Slides", {0, 0}, {100, 100}).GetSceneObject();
        for (int i = 0; i < 2; ++i) {
            RectTransform& box = scene.Box("Image" + std::to_string(i), {0, 0}, {100, 100},
                                           root.GetComponent<RectTransform>());
            images[i] = &box.GetSceneObject().AddComponent<RawImage>();
            fades[i] = &box.GetSceneObject().AddComponent<AlphaModifierUI>();
            fades[i]->rawImage = WeakRef<RawImage>(*images[i]);
        }
        show = &root.AddComponent<ImageSlideShow>();
        show->image0 = WeakRef<RawImage>(*images[0]);
        show->image1 = WeakRef<RawImage>(*images[1]);
        show->alphaModifier0 = WeakRef<AlphaModifierUI>(*fades[0]);
        show->alphaModifier1 = WeakRef<AlphaModifierUI>(*fades[1]);
        show->delayer = WeakRef<Delayer>(root.AddComponent<Delayer>());
        show->changeImageDelayS = 2;
        for (const char* name : {"Stadium", "Trophy", "Crowd"})
            show->textures.push_back(Texture::Create(4, 4, name));
    }

    // The picture on the image that is fading in or fully shown.
    std::string Front() const {
        const int front = images[0]->color.a >= images[1]->color.a ? 0 : 1;
        return images[front]->texture ? images[front]->texture->name : "";
    }

    UiScene scene{100, 100};
    RawImage* images[2]{};
    AlphaModifierUI* fades[2]{};
    ImageSlideShow* show = nullptr;
};

TEST_F(ImageSlideShowTest, ShowsEveryPictureOnceARoundThenRepeatsTheRound) {
    scene.engine.Step();
    show->OnSingletonReady(true);
    // Looked at a second after each change, when no fade is running.
    scene.engine.RunFrames(60);
    std::vector<std::string> seen{Front()};
    for (int i = 0; i < 6; ++i) {
        scene.engine.RunFrames(120);
        seen.push_back(Front());
    }
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3).size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 3, seen.begin() + 6),
              std::vector<std::string>(seen.begin(), seen.begin() + 3));
    EXPECT_EQ(seen[6], seen[0]);
}

TEST_F(ImageSlideShowTest, TheFirstPictureShowsAtOnceAndTheNextCrossFades) {
    scene.engine.Step();
    show->OnSingletonReady(true);
    EXPECT_FLOAT_EQ(images[0]->color.a, 1);
    EXPECT_FLOAT_EQ(images[1]->color.a, 0);
    scene.engine.RunFrames(120);  // the delay ends: image 1 starts fading in
    scene.engine.RunFrames(12);
    EXPECT_GT(images[1]->color.a, 0.2f);
    EXPECT_LT(images[1]->color.a, 0.8f);
    EXPECT_NEAR(images[0]->color.a + images[1]->color.a, 1, 1e-4f);
    scene.engine.RunFrames(30);
    EXPECT_FLOAT_EQ(images[1]->color.a, 1);
    EXPECT_FLOAT_EQ(images[0]->color.a, 0);
}

TEST_F(ImageSlideShowTest, NothingShowsWithoutPicturesOrForALosingCopy) {
    show->OnSingletonReady(false);
    EXPECT_EQ(images[0]->texture, nullptr);
    show->textures.clear();
    show->OnSingletonReady(true);
    scene.engine.RunFrames(30);
    EXPECT_EQ(images[0]->texture, nullptr);
    EXPECT_EQ(images[1]->texture, nullptr);
}

}  // namespace
}  // namespace tollavex
