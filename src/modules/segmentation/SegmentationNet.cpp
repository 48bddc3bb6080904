// The segmentation module's entry points (see platform/media/SegmentationModule.h).
#include <opencv2/dnn.hpp>

#include <memory>

#include "platform/media/SegmentationModule.h"

namespace {

using tollavex::SegmentationFunctions;

constexpr const char* INPUT_NAME = "input";
constexpr const char* OUTPUT_NAME = "output";
// The network was trained on RGB values scaled to 0..1, then shifted by 0.5 (scale 1).
constexpr double INPUT_MEAN = 0.5;
constexpr double INPUT_STD = 1.0;
// The smallest side the network takes.
constexpr int SMALLEST_SIDE = 64;

void* Open(const char* modelPath, std::string* why) {
    try {
        auto net = std::make_unique<cv::dnn::Net>(cv::dnn::readNetFromONNX(modelPath));
        if (net->empty()) {
            *why = "the model is empty";
            return nullptr;
        }
        net->setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        net->setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        return net.release();
    } catch (const cv::Exception& e) {
        *why = e.what();
        return nullptr;
    }
}

bool Run(void* network, const uint8_t* bgr, int width, int height, size_t stride, int inputSize,
         std::vector<float>* mask, std::string* why) {
    auto& net = *static_cast<cv::dnn::Net*>(network);
    try {
        const cv::Mat picture(height, width, CV_8UC3, const_cast<uint8_t*>(bgr), stride);
        cv::Mat blob = cv::dnn::blobFromImage(
            picture, 1.0 / (255.0 * INPUT_STD), cv::Size(inputSize, inputSize),
            cv::Scalar::all(INPUT_MEAN * 255.0), /*swapRB=*/true, /*crop=*/false);
        net.setInput(blob, INPUT_NAME);
        const cv::Mat output = net.forward(OUTPUT_NAME);
        if (output.dims != 4 || output.size[0] != 1 || output.size[1] != 1 ||
            output.size[2] != inputSize || output.size[3] != inputSize || output.type() != CV_32F ||
            !output.isContinuous()) {
            *why = "the network gave a mask of an unexpected shape";
            return false;
        }
        const float* values = output.ptr<float>();
        mask->assign(values, values + static_cast<size_t>(inputSize) * inputSize);
        return true;
    } catch (const cv::Exception& e) {
        *why = e.what();
        return false;
    }
}

bool ReleaseWorkingMemory(void* network, std::string* why) {
    auto& net = *static_cast<cv::dnn::Net*>(network);
    try {
        net.setInput(
            cv::Mat(std::vector<int>{1, 3, SMALLEST_SIDE, SMALLEST_SIDE}, CV_32F, cv::Scalar(0)),
            INPUT_NAME);
        net.forward(OUTPUT_NAME);
        return true;
    } catch (const cv::Exception& e) {
        *why = e.what();
        return false;
    }
}

void Close(void* network) {
    delete static_cast<cv::dnn::Net*>(network);
}

constexpr SegmentationFunctions FUNCTIONS{Open, Run, ReleaseWorkingMemory, Close};

}  // namespace

extern "C" const SegmentationFunctions* tollavex_segmentation_functions() {
    return &FUNCTIONS;
}
