#pragma once

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/PersonSegmentation.h"
#include "platform/render/Texture.h"

namespace tollavex::test {

// A public-domain portrait that the set-up installs (python3-skimage): a woman in a spacesuit
// before a flag and a rocket model, 512 x 512.
inline const std::string ASTRONAUT_PATH =
    "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";

// Fails the calling test, saying how to get the model, when the set-up has not fetched it.
#define TOLLAVEX_REQUIRE_SEGMENTATION_MODEL()                                                 \
    ASSERT_TRUE(                                                                              \
        std::filesystem::is_regular_file(::tollavex::PersonSegmentation::DefaultModelPath())) \
        << "the person segmentation model is missing at "                                     \
        << ::tollavex::PersonSegmentation::DefaultModelPath()                                 \
        << "; run the set-up (bash tools/setup.sh, or make test) to fetch it";                \
    ASSERT_TRUE(std::filesystem::is_regular_file(::tollavex::test::ASTRONAUT_PATH))           \
        << "the test portrait " << ::tollavex::test::ASTRONAUT_PATH                           \
        << " is missing; run the set-up"

// The portrait stretched to width x height and written as a JPEG at `path`.
inline void WritePortraitJpeg(const std::string& path, int width, int height) {
    cv::Mat portrait = cv::imread(ASTRONAUT_PATH, cv::IMREAD_COLOR);
    ASSERT_FALSE(portrait.empty()) << ASTRONAUT_PATH;
    cv::Mat scaled;
    cv::resize(portrait, scaled, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    ASSERT_TRUE(cv::imwrite(path, scaled, {cv::IMWRITE_JPEG_QUALITY, 90}));
}

// A plain picture file of the given size and colour (PNG or JPEG by the name's extension).
inline void WritePlainPicture(const std::string& path, int width, int height,
                              cv::Scalar bgr = {40, 120, 200}) {
    cv::Mat picture(height, width, CV_8UC3, bgr);
    ASSERT_TRUE(cv::imwrite(path, picture));
}

// Mask value at (x, y) counted from the top-left corner, as the portrait is described.
inline int MaskAtTopDown(const Texture& mask, int x, int y) {
    return mask.GetPixel32(x, mask.GetHeight() - 1 - y).r;
}

}  // namespace tollavex::test
