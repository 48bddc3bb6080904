// The quality table behind the segmentation network's input size: on the test portraits, how
// far the mask at each size agrees with the one at the size the network was trained at
// (intersection over union of the masks cut at one half), and the network's time at each size.
// The target machine has two cores, so run with `taskset -c 0,1`.
#include <opencv2/dnn.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchPortraits.h"
#include "platform/media/PersonSegmentation.h"

namespace {

using namespace tollavex;
using Clock = std::chrono::steady_clock;

using bench::MsSince;
using bench::SKIMAGE_DATA;

// The test portraits: the two photographs, and framings of them a fan's photos also have.
std::vector<std::pair<std::string, cv::Mat>> Portraits() {
    const cv::Mat astronaut = cv::imread(SKIMAGE_DATA + "astronaut.png", cv::IMREAD_COLOR);
    const cv::Mat cameraman = cv::imread(SKIMAGE_DATA + "camera.png", cv::IMREAD_COLOR);
    if (astronaut.empty() || cameraman.empty())
        return {};
    cv::Mat head, upperBody, mirrored, tilted;
    cv::resize(astronaut(cv::Rect(120, 0, 300, 300)), head, {512, 512}, 0, 0, cv::INTER_CUBIC);
    cv::flip(cameraman(cv::Rect(100, 0, 320, 360)), upperBody, 1);
    cv::flip(astronaut, mirrored, 1);
    mirrored = mirrored(cv::Rect(0, 0, 384, 512)).clone();
    const cv::Mat turn = cv::getRotationMatrix2D({256, 256}, 8, 1.15);
    cv::warpAffine(cameraman, tilted, turn, cameraman.size(), cv::INTER_LINEAR, cv::BORDER_REFLECT);
    return {{"astronaut", astronaut},
            {"cameraman", cameraman},
            {"astronaut, head and shoulders", head},
            {"cameraman, upper body, mirrored", upperBody},
            {"astronaut, mirrored, three quarters", mirrored},
            {"cameraman, tilted 8 degrees", tilted}};
}

// The mask of one portrait with the network run at `size`, at the portrait's own size.
cv::Mat Mask(cv::dnn::Net& net, const cv::Mat& bgr, int size) {
    cv::Mat blob = cv::dnn::blobFromImage(bgr, 1.0 / 255, {size, size}, cv::Scalar::all(0.5 * 255),
                                          true, false);
    net.setInput(blob, "input");
    cv::Mat out = net.forward("output");
    cv::Mat square(size, size, CV_32F, out.ptr<float>()), mask;
    cv::resize(square, mask, bgr.size(), 0, 0, cv::INTER_AREA);
    return mask > 0.5;
}

double IntersectionOverUnion(const cv::Mat& a, const cv::Mat& b) {
    const double all = cv::countNonZero(a | b);
    return all > 0 ? cv::countNonZero(a & b) / all : 1.0;
}

void QualityTable(const std::string& modelPath) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(modelPath);
    const std::vector<int> sizes{640, 704, PersonSegmentation::INPUT_SIZE, 832, 896};
    std::printf(
        "\nmask agreement with the %d-pixel mask (intersection over union; target: at "
        "least 0.98), and the network's time:\n%-38s",
        PersonSegmentation::MODEL_SIZE, "portrait");
    for (int size : sizes)
        std::printf(" %13d", size);
    std::printf("\n");
    std::vector<double> seconds(sizes.size(), 0);
    for (const auto& [name, photo] : Portraits()) {
        const cv::Mat reference = Mask(net, photo, PersonSegmentation::MODEL_SIZE);
        std::printf("%-38s", name.c_str());
        for (size_t i = 0; i < sizes.size(); ++i) {
            const auto start = Clock::now();
            const cv::Mat mask = Mask(net, photo, sizes[i]);
            seconds[i] += MsSince(start) / 1000;
            std::printf(" %13.3f", IntersectionOverUnion(reference, mask));
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("%-38s", "seconds a portrait, on average");
    for (double s : seconds)
        std::printf(" %13.2f", s / static_cast<double>(Portraits().size()));
    std::printf("\n");
}

}  // namespace

int main() {
    const std::string modelPath = PersonSegmentation::DefaultModelPath();
    if (!std::filesystem::is_regular_file(modelPath)) {
        std::fprintf(stderr, "no person segmentation model; run tools/setup.sh\n");
        return 1;
    }
    if (Portraits().empty()) {
        std::fprintf(stderr, "the test portraits are missing; run tools/setup.sh\n");
        return 1;
    }
    QualityTable(modelPath);
    return 0;
}
