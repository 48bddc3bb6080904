#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/SegmentationTestKit.h"

namespace tollavex {
namespace {

using test::AdminResult;
using test::RunAdmin;

class AdminRemoveBackground : public ::testing::Test {
  protected:
    AdminResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "remove-background");
        return RunAdmin(args, scratch.Path());
    }
    std::string In(const std::string& name) const { return (scratch.Path() / name).string(); }

    test::TempFolder scratch;
};

// Runs the network once, in the tool.
TEST_F(AdminRemoveBackground, PortraitIsWrittenCutOutAndTrimmed) {
    TOLLAVEX_REQUIRE_SEGMENTATION_MODEL();
    const std::string out = In("cut.png");
    const AdminResult result = Run({"--in", test::ASTRONAUT_PATH, "--out", out});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("wrote " + out), std::string::npos) << result.out;

    auto picture = MediaPicture::LoadPicture(out, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(picture->GetWidth(), 512);
    EXPECT_LE(picture->GetHeight(), 512);
    EXPECT_LT(picture->GetWidth() * picture->GetHeight(), 512 * 512)
        << "the flag and the wall are trimmed away";
    // The top-left corner of the trimmed picture is still background, left of the hair.
    EXPECT_LT(picture->GetPixel32(2, picture->GetHeight() - 3).a, 25);
}

TEST_F(AdminRemoveBackground, BadArgumentsExitWithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--in", "a.jpg"},
        {"--out", "b.png"},
        {"--in", "a.jpg", "--out"},
        {"--in", "a.jpg", "--in", "c.jpg", "--out", "b.png"},
        {"--in", "a.jpg", "--out", "b.png", "--colour", "red"},
    };
    for (const auto& args : cases) {
        const AdminResult result = Run(args);
        EXPECT_EQ(result.exitStatus, 2) << testing::PrintToString(args);
        EXPECT_NE(result.err.find("remove-background --in PHOTO --out PNG"), std::string::npos)
            << result.err;
    }
}

TEST_F(AdminRemoveBackground, FailuresExitOneAndWriteNothing) {
    const std::string photo = In("photo.png");
    test::WritePlainPicture(photo, 64, 48);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {"missing photo",
         {"--in", In("missing.jpg"), "--out", In("out.png")},
         "cannot load the photo"},
        {"missing model",
         {"--in", photo, "--out", In("out.png"), "--model", In("absent.onnx")},
         "could not remove the background: person segmentation model not found at " +
             In("absent.onnx")},
    };
    for (const Case& c : cases) {
        const AdminResult result = Run(c.args);
        EXPECT_EQ(result.exitStatus, 1) << c.what;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists(In("out.png"))) << c.what;
    }
}

}  // namespace
}  // namespace tollavex
