// Background removal of a 512-pixel player photo as the card editor runs it, in a process of
// its own that links what the app links, so that its peak memory is the removal's: the first
// removal (the network read from the model file, then one cut-out: segmentation, compositor,
// read-back, trim), then the next ones with the network kept. The quality table behind the
// network's input size is bench_segmentation_quality. Figures print beside their targets; the
// target machine has two cores, so run with `taskset -c 0,1`.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchPortraits.h"
#include "cards/photo/BackgroundRemoval.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Log.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/PersonSegmentation.h"

namespace {

using namespace tollavex;
using Clock = std::chrono::steady_clock;

using bench::MsSince;
using bench::SKIMAGE_DATA;

long PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main() {
    Log::SetPrintLevel(LogLevel::Error);
    const std::string modelPath = PersonSegmentation::DefaultModelPath();
    if (!std::filesystem::is_regular_file(modelPath)) {
        std::fprintf(stderr, "no person segmentation model; run tools/setup.sh\n");
        return 1;
    }
    auto photo = MediaPicture::LoadPicture(SKIMAGE_DATA + "astronaut.png",
                                           PlayerPhotoPipeline::MAX_PLAYER_TEXTURE_SIZE);
    if (!photo) {
        std::fprintf(stderr, "the test portrait is missing; run tools/setup.sh\n");
        return 1;
    }
    PhotoCompositorMaterial material;
    std::shared_ptr<RenderTarget> target;
    auto removeBackground = [&](PersonSegmentation& segmentation) {
        const auto start = Clock::now();
        auto composite =
            BackgroundRemoval::RemoveBackground(*photo, segmentation, material, target);
        auto sprite = SpriteUtils::TrimmedSprite(composite, CustomizedCardUtils::TRIM_MIN_ALPHA);
        return MsSince(start);
    };
    std::vector<double> later;
    double first = 0;
    {
        PersonSegmentation segmentation;
        first = removeBackground(segmentation);
        for (int i = 0; i < 3; ++i)
            later.push_back(removeBackground(segmentation));
    }
    std::sort(later.begin(), later.end());
    std::printf("photo %dx%d, network at %d\n", photo->GetWidth(), photo->GetHeight(),
                PersonSegmentation::INPUT_SIZE);
    std::printf("first removal, network read: %6.0f ms\n", first);
    std::printf("later removals: median       %6.0f ms   (target: under 2200 ms on two cores)\n",
                later[later.size() / 2]);
    std::printf("peak memory of the process:  %6ld MB   (target: under 450 MB)\n", PeakMB());
    return 0;
}
