#include "platform/media/PersonSegmentation.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

constexpr const char* INPUT_NAME = "input";
constexpr const char* OUTPUT_NAME = "output";
// The network was trained on RGB values scaled to 0..1, then shifted by 0.5 (scale 1).
constexpr double INPUT_MEAN = 0.5;
constexpr double INPUT_STD = 1.0;

// The picture's straight colour as 8-bit BGR; cairo's words are BGRA in memory.
cv::Mat ToBgr(const Texture& picture) {
    cv::Mat bgr(picture.GetHeight(), picture.GetWidth(), CV_8UC3);
    for (int y = 0; y < bgr.rows; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(picture.GetData() + y * picture.GetStride());
        auto* to = bgr.ptr<uint8_t>(y);
        for (int x = 0; x < bgr.cols; ++x, to += 3) {
            Color32 c = StraightColor(row[x]);
            to[0] = c.b, to[1] = c.g, to[2] = c.r;
        }
    }
    return bgr;
}

std::shared_ptr<Texture> ToMaskTexture(const cv::Mat& values) {
    auto texture = Texture::Create(values.cols, values.rows, "person mask");
    if (!texture)
        throw std::runtime_error("cannot create the mask picture");
    for (int y = 0; y < values.rows; ++y) {
        const auto* from = values.ptr<uint8_t>(y);
        auto* row = reinterpret_cast<uint32_t*>(texture->GetData() + y * texture->GetStride());
        for (int x = 0; x < values.cols; ++x) {
            uint32_t v = from[x];
            row[x] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    }
    texture->MarkDirty();
    return texture;
}

}  // namespace

struct PersonSegmentation::Network {
    std::mutex mutex;  // one picture at a time
    cv::dnn::Net net;
    bool holdsWorkingMemory = false;

    // A run at the smallest size the network takes: its layers drop the buffers of the last
    // run's size (a quarter of a gigabyte at INPUT_SIZE) for buffers of a few kilobytes.
    void ReleaseWorkingMemoryLocked() {
        if (!holdsWorkingMemory)
            return;
        try {
            net.setInput(cv::Mat(std::vector<int>{1, 3, 64, 64}, CV_32F, cv::Scalar(0)),
                         INPUT_NAME);
            net.forward(OUTPUT_NAME);
        } catch (const cv::Exception& e) {
            Log::Warning(std::string("Could not release the segmentation's working memory: ") +
                         e.what());
        }
        holdsWorkingMemory = false;
        malloc_trim(0);
    }
};

std::string PersonSegmentation::DefaultModelPath() {
    return (std::filesystem::path(AppPaths::ShippedAssetsPath()) / MODEL_FILE_NAME).string();
}

PersonSegmentation::PersonSegmentation(std::string path) : modelPath(std::move(path)) {}

bool PersonSegmentation::IsLoaded() const {
    return loaded;
}

bool PersonSegmentation::IsDisposed() const {
    return disposed;
}

void PersonSegmentation::Load() {
    std::lock_guard lock(mutex);
    LoadLocked();
}

void PersonSegmentation::LoadLocked() {
    if (disposed)
        throw std::runtime_error("the person segmentation runner was disposed");
    if (network)
        return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(modelPath, error))
        throw std::runtime_error("person segmentation model not found at " + modelPath +
                                 " (tools/setup.sh fetches it)");
    network = OpenNetwork(modelPath);
    loaded = true;
}

std::shared_ptr<PersonSegmentation::Network> PersonSegmentation::OpenNetwork(
    const std::string& modelPath) {
    static std::mutex openMutex;
    static std::map<std::string, std::shared_ptr<PersonSegmentation::Network>> opened;
    std::lock_guard lock(openMutex);
    if (auto found = opened.find(modelPath); found != opened.end())
        return found->second;
    auto next = std::make_shared<PersonSegmentation::Network>();
    try {
        next->net = cv::dnn::readNetFromONNX(modelPath);
    } catch (const cv::Exception& e) {
        throw std::runtime_error("cannot read the person segmentation model " + modelPath + ": " +
                                 e.what());
    }
    if (next->net.empty())
        throw std::runtime_error("the person segmentation model " + modelPath + " is empty");
    next->net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    next->net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
    // The model file's parse is gone now; hand its memory back before the network runs.
    malloc_trim(0);
    opened.emplace(modelPath, next);
    Log::Info("Person segmentation model loaded from " + modelPath);
    return next;
}

std::shared_ptr<Texture> PersonSegmentation::Process(const Texture& picture) {
    std::lock_guard lock(mutex);
    LoadLocked();
    cv::Mat output;
    {
        std::lock_guard running(network->mutex);
        try {
            cv::Mat blob = cv::dnn::blobFromImage(
                ToBgr(picture), 1.0 / (255.0 * INPUT_STD), cv::Size(INPUT_SIZE, INPUT_SIZE),
                cv::Scalar::all(INPUT_MEAN * 255.0), /*swapRB=*/true, /*crop=*/false);
            network->net.setInput(blob, INPUT_NAME);
            network->holdsWorkingMemory = true;
            output = network->net.forward(OUTPUT_NAME).clone();  // the layers' buffer is reused
        } catch (const cv::Exception& e) {
            throw std::runtime_error(std::string("person segmentation failed: ") + e.what());
        }
    }
    if (output.dims != 4 || output.size[0] != 1 || output.size[1] != 1 ||
        output.size[2] != INPUT_SIZE || output.size[3] != INPUT_SIZE || output.type() != CV_32F)
        throw std::runtime_error("person segmentation gave a mask of an unexpected shape");

    cv::Mat square(INPUT_SIZE, INPUT_SIZE, CV_32F, output.ptr<float>());
    cv::Mat scaled;
    cv::resize(square, scaled, cv::Size(picture.GetWidth(), picture.GetHeight()), 0, 0,
               picture.GetWidth() <= INPUT_SIZE && picture.GetHeight() <= INPUT_SIZE
                   ? cv::INTER_AREA
                   : cv::INTER_LINEAR);
    cv::Mat values;
    scaled.convertTo(values, CV_8U, 255.0);  // saturates outside 0..1
    mask = ToMaskTexture(values);
    return mask;
}

std::shared_ptr<Texture> PersonSegmentation::GetMask() const {
    std::lock_guard lock(mutex);
    return mask;
}

PersonSegmentation::~PersonSegmentation() {
    Dispose();
}

void PersonSegmentation::Dispose() {
    std::lock_guard lock(mutex);
    if (network) {
        std::lock_guard running(network->mutex);
        network->ReleaseWorkingMemoryLocked();
    }
    network.reset();
    mask.reset();
    loaded = false;
    disposed = true;
}

}  // namespace tollavex
