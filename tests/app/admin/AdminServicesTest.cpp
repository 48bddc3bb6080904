#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/admin/AdminProcess.h"
#include "cloud/CloudSavedData.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "storage/ByteArrayUtils.h"

namespace tollavex {
namespace {

using test::AdminResult;

class AdminServices : public ::testing::Test {
  protected:
    AdminResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "services");
        args.insert(args.end(), {"--services-dir", folderPath});
        return test::RunAdmin(args, scratch.Path());
    }
    nlohmann::json Show() {
        const AdminResult shown = Run({"show", "--json"});
        EXPECT_EQ(shown.exitStatus, 0) << shown.err;
        return nlohmann::json::parse(shown.out);
    }

    test::TempFolder scratch;
    std::string folderPath = (scratch.Path() / "services").string();
    GameServicesFolder folder{folderPath};
};

TEST_F(AdminServices, SignInShowAndSignOut) {
    const AdminResult signedIn = Run({"sign-in", " Ann Lee "});
    ASSERT_EQ(signedIn.exitStatus, 0) << signedIn.err;
    EXPECT_EQ(folder.LoadPlayer(), "Ann Lee");

    folder.RecordProgress("tvx.achievement.first-card", 100);
    folder.RecordScore("tvx.leaderboard.draft-classic", "Bo", 150);
    folder.RecordScore("tvx.leaderboard.draft-classic", "Ann Lee", 171);
    folder.WriteSlot("saved_game",
                     ByteArrayUtils::ObjectToByteArray(CloudSavedData{"Laptop", 2.5}));
    folder.WriteSlot("other", std::vector<uint8_t>{'n', 'o', 'p', 'e'});

    const nlohmann::json shown = Show();
    EXPECT_EQ(shown["player"], "Ann Lee");
    EXPECT_EQ(shown["achievements"].size(), 7u);
    EXPECT_EQ(shown["achievements"][0], (nlohmann::json{{"id", "tvx.achievement.first-card"},
                                                        {"title", "First Card"},
                                                        {"progress", 100}}));
    EXPECT_EQ(shown["leaderboards"][0]["scores"],
              nlohmann::json::parse(R"([{"rank": 1, "player": "Ann Lee", "score": 171},
                                        {"rank": 2, "player": "Bo", "score": 150}])"));
    ASSERT_EQ(shown["slots"].size(), 2u);
    EXPECT_EQ(shown["slots"][0]["record"], nullptr);  // not the app's slot: its size only
    EXPECT_EQ(shown["slots"][1]["record"],
              (nlohmann::json{{"lastSaveDeviceName", "Laptop"}, {"lastSaveTimeS", 2.5}}));

    const AdminResult text = Run({"show"});
    EXPECT_NE(text.out.find("Player: Ann Lee"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("1. Ann Lee 171"), std::string::npos) << text.out;

    // Bytes that are no record are shown as such, not decoded.
    folder.WriteSlot("saved_game", std::vector<uint8_t>{0xDE, 0xAD});
    EXPECT_TRUE(
        Show()["slots"][1]["record"]["error"].get<std::string>().starts_with("not a cloud record"));

    const AdminResult signedOut = Run({"sign-out"});
    ASSERT_EQ(signedOut.exitStatus, 0) << signedOut.err;
    EXPECT_EQ(Show()["player"], nullptr);
}

TEST_F(AdminServices, ANameThatIsNoPlayerNameIsRefused) {
    for (const std::string& name : std::vector<std::string>{"", "   ", std::string(25, 'x'), "\xC3",
                                                            std::string("tab\there")}) {
        const AdminResult refused = Run({"sign-in", name});
        EXPECT_EQ(refused.exitStatus, 2) << name;
        EXPECT_NE(refused.err.find("a player name is 1 to 24 characters"), std::string::npos);
    }
    EXPECT_FALSE(folder.LoadPlayer());
    EXPECT_EQ(Run({"sign-in", "Ann", "Bo"}).exitStatus, 2);
    EXPECT_EQ(Run({"show", "--verbose"}).exitStatus, 2);
}

}  // namespace
}  // namespace tollavex
