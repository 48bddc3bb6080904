/*
 * Checks the repair that runs when the home screen starts on a data folder left by interrupted
 * saves. Each test writes such a folder by hand, loads the main scene, waits until the keeper is
 * done, and compares its report with the files on disk. Missing pictures of recorded cards are
 * drawn again, while temporaries and pictures without a record are removed. A set-aside copy of
 * the record changes only the last of these. The folder must be complete before the scene loads.
 */
#include "cards/store/CardPicturesKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenes/AppSceneFixture.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "collection/CardItem.h"
#include "collection/CardsSceneManager.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/engine/Scene.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace tollavex::scene_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a data folder looks like after saves were killed: card 11 lost both pictures, card 12
// its small one; card 13 was never recorded, and two writes left their temporaries.
class CardPicturesKeeperTest : public AppSceneTest {
  protected:
    // With keptAsideCopy set, a damaged copy of the record lies beside the good one, which is the
    // only difference between the two tests.
    void WriteKilledSaves(bool keptAsideCopy) {
        fs::create_directories(DataPath("CustomizedCards"));
        fs::create_directories(DataPath("PlayerImages"));
        std::ofstream(DataPath("savedData")) << R"({"customizedCards":[)"
                                                R"({"id":11,"cardId":2301,"name":"Ilse Marr"},)"
                                                R"({"id":12,"cardId":2301,"name":"Oda Brin"}]})";
        // The sample is 40 by 60 pixels, so it can later be told from a drawn card picture, which
        // is 1024 high.
        auto photo = Texture::Create(40, 60);
        photo->Fill(Color{0.8f, 0.3f, 0.2f, 1});
        Write(DataPath("PlayerImages/11.png"), ImageCodec::EncodePNG(*photo));
        Write(DataPath("CustomizedCards/12big.png"), ImageCodec::EncodePNG(*photo));
        // Three arbitrary bytes are enough here, because these files are expected to be removed or
        // kept and not to be opened as pictures.
        for (const char* orphan :
             {"CustomizedCards/13big.png", "CustomizedCards/13small.png", "PlayerImages/13.png",
              ".savedData.tmp-41-2", "CustomizedCards/.12small.png.tmp-41-3"})
            Write(DataPath(orphan), {1, 2, 3});
        if (keptAsideCopy)
            std::ofstream(DataPath("savedData.damaged-20240101-000000")) << "{";
        // Dates everything back two hours, as if the app had been killed long ago. This has to
        // come last, since any later write would make a file new again.
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder.Path()))
            fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - 2h);
    }
    static void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The keeper comes to life with the main scene, so it is looked up again on each check until
    // it exists and has finished.
    CardPicturesKeeper& StartAndWait() {
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        CardPicturesKeeper* keeper = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                keeper = Singleton::GetFirst<CardPicturesKeeper>();
                return keeper && keeper->IsDone();
            },
            2400));
        return *keeper;
    }
};

TEST_F(CardPicturesKeeperTest, ARestartDrawsMissingPicturesAndClearsWhatBelongsToNoCard) {
    WriteKilledSaves(false);
    CardPicturesKeeper& keeper = StartAndWait();
    // The counts follow from the folder: two names with .tmp are leftovers, the three files of
    // card 13 are orphans, and cards 11 and 12 are redrawn.
    EXPECT_EQ(keeper.GetReport().leftoverFiles, 2u);
    EXPECT_EQ(keeper.GetReport().orphanFiles, 3u);
    EXPECT_EQ(keeper.GetReport().cardsRedrawn, 2u);
    for (int64_t id : {11, 12}) {
        for (const std::string& path :
             {CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1),
              CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1)}) {
            auto picture = TextureUtils::GetTexture2D(path);
            ASSERT_TRUE(picture) << path;
            // Card 12 started with a big picture only 60 high, so a height of 1024 shows that it
            // was drawn anew along with the missing small one.
            EXPECT_EQ(picture->GetHeight(), 1024);
        }
    }
    for (const char* gone :
         {"CustomizedCards/13big.png", "CustomizedCards/13small.png", "PlayerImages/13.png",
          ".savedData.tmp-41-2", "CustomizedCards/.12small.png.tmp-41-3"})
        EXPECT_FALSE(fs::exists(DataPath(gone))) << gone;
    // This photo belongs to a recorded card, so clearing the orphans must leave it alone.
    EXPECT_TRUE(fs::exists(DataPath("PlayerImages/11.png")));

    // The list shows both cards with their pictures.
    Scene* main = GetEngine().Scenes().GetSceneByName(SceneName::MAIN);
    ASSERT_TRUE(main);
    auto lists = ComponentUtils::FindComponentsOfTypeInScene<CardsSceneManager>(*main, true);
    ASSERT_EQ(lists.size(), 1u);
    CardsSceneManager& list = *lists.front();
    ASSERT_TRUE(RunUntil([&] { return list.IsListReady(); }));
    // Two cards share one row, so the list has a single cell.
    ASSERT_EQ(list.GetNumberOfCells(*list.scroller), 1);
    ASSERT_TRUE(RunUntil([&] { return list.scroller->GetActiveCell(0) != nullptr; }, 10));
    GetEngine().RunFrames(2);
    const auto& row = list.scroller->GetActiveCell(0)->GetTransform().GetChildren();
    ASSERT_GE(row.size(), 2u);
    // The row's first two children are its left and right halves, and each must have found its
    // redrawn picture.
    for (size_t side = 0; side < 2; ++side) {
        CardItem* item = row[side]->GetSceneObject().GetComponent<CardItem>();
        ASSERT_TRUE(item && item->cardImage);
        EXPECT_TRUE(item->cardImage->sprite) << "side " << side;
    }
}

TEST_F(CardPicturesKeeperTest, PicturesOfNoCardStayWhileACopyOfTheRecordIsKeptAside) {
    WriteKilledSaves(true);
    CardPicturesKeeper& keeper = StartAndWait();
    // The copy set aside may still list card 13, and deleting its pictures would then lose
    // something that could be restored.
    EXPECT_TRUE(keeper.GetReport().orphansKept);
    EXPECT_TRUE(fs::exists(DataPath("CustomizedCards/13big.png")));
    EXPECT_TRUE(fs::exists(DataPath("PlayerImages/13.png")));
    // Temporaries belong to no record, so they go even while the orphans stay.
    EXPECT_FALSE(fs::exists(DataPath(".savedData.tmp-41-2")));
    EXPECT_EQ(keeper.GetReport().cardsRedrawn, 2u);
}

}  // namespace
}  // namespace tollavex::scene_test
