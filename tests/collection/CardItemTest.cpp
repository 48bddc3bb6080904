/*
 * Binds the same card to a list item twice, first without its picture file and then with it, and
 * checks that the image stays hidden until the picture can be read. The data path points to a
 * temporary folder meanwhile, so the picture is sure to be missing at first.
 */
#include "collection/CardItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Image.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

// A list slot whose card picture is missing (being drawn again at start) shows nothing, not a
// filled box, and shows the picture once it is there.
TEST(CardItemTest, AMissingPictureShowsNothingUntilItIsThere) {
    test::TemporaryFolder data;
    const std::string previousData = AppPaths::PersistentDataPath();
    AppPaths::SetPersistentDataPath(data.Path());
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    Scene& scene = engine.Scenes().GetKeptScene();
    CardItem* item = nullptr;
    Image* image = nullptr;
    {
        Engine::ActivationScope scope(engine);
        SceneObject& slot = scene.CreateObject("Slot");
        item = &slot.AddComponent<CardItem>();
        image = &scene.CreateObject("Picture", &slot.GetTransform()).AddComponent<Image>();
        item->cardImage = *image;
    }
    CustomizedCard card;
    card.id = 42;
    card.name = "Noor Halden";

    item->Bind(&card);
    EXPECT_FALSE(image->sprite);
    EXPECT_FALSE(image->IsEnabled());

    const std::string path = CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1);
    // An output stream does not create missing folders, so they have to exist before the file is
    // written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(*Texture::Create(4, 6));
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next Bind looks for it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    item->Bind(&card);
    EXPECT_TRUE(image->sprite);
    EXPECT_TRUE(image->IsEnabled());
    // The data path is shared by the whole process, so later tests would otherwise keep using this
    // test's folder.
    AppPaths::SetPersistentDataPath(previousData);
}

}  // namespace
}  // namespace tollavex
