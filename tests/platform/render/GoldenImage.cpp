#include "platform/render/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/ImageCodec.h"

namespace tollavex::rendertest {

namespace {

std::filesystem::path GoldenDir() {
    return std::filesystem::path(__FILE__).parent_path() / "golden";
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Texture& actual, const std::string& name,
                                         int tolerance, double outlierFraction) {
    const auto goldenPath = GoldenDir() / (name + ".png");
    const auto actualPath = GoldenDir() / (name + ".actual.png");
    std::vector<uint8_t> actualPng = ImageCodec::EncodePNG(actual);
    const char* update = std::getenv("TOLLAVEX_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        WriteAll(goldenPath, actualPng);
        return ::testing::AssertionSuccess() << "golden written: " << goldenPath;
    }

    auto golden = ImageCodec::Decode(ReadAll(goldenPath), 0, goldenPath.string());
    auto seen = ImageCodec::Decode(actualPng, 0, name);
    auto fail = [&](const std::string& why) {
        WriteAll(actualPath, actualPng);
        return ::testing::AssertionFailure()
               << name << ": " << why << "; actual written to " << actualPath;
    };
    if (!golden)
        return fail("golden picture missing or unreadable");
    if (golden->GetWidth() != seen->GetWidth() || golden->GetHeight() != seen->GetHeight())
        return fail("size differs");

    int64_t outliers = 0;
    int worst = 0;
    for (int y = 0; y < seen->GetHeight(); ++y) {
        for (int x = 0; x < seen->GetWidth(); ++x) {
            uint32_t a = seen->GetRawPixel(x, y), b = golden->GetRawPixel(x, y);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most =
                    std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            worst = std::max(worst, most);
            if (most > tolerance)
                ++outliers;
        }
    }
    double allowed = outlierFraction * seen->GetWidth() * seen->GetHeight();
    if (outliers > allowed)
        return fail(std::to_string(outliers) + " pixels beyond tolerance (worst difference " +
                    std::to_string(worst) + ")");
    std::filesystem::remove(actualPath);
    return ::testing::AssertionSuccess();
}

}  // namespace tollavex::rendertest
