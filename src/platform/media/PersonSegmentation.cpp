/*
 * Turns a picture into a grey mask of the same size by running a segmentation network that lives
 * in an on-demand module. Process loads the model if needed, converts the picture to BGR, runs the
 * network and scales its square output back. Networks are shared by model path for the whole
 * process, while each runner keeps its own mask and state. Locks are taken in one order, the
 * runner's first and then the network's. Dispose is final: loading or processing afterwards
 * throws.
 */
#include "platform/media/PersonSegmentation.h"

#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/media/OnDemandModule.h"
#include "platform/media/SegmentationModule.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// The module's table, opened at the first network read; none, logged once, when it cannot be.
const SegmentationFunctions* Functions() {
    static OnDemandModule module(SEGMENTATION_MODULE_FILE);
    // Set up once, whichever thread comes first, and a failure is remembered too, so a missing
    // module is not looked for again.
    static const SegmentationFunctions* functions = [] {
        auto entry = reinterpret_cast<SegmentationFunctionsEntry>(
            module.Symbol(SEGMENTATION_FUNCTIONS_SYMBOL));
        return entry ? entry() : nullptr;
    }();
    return functions;
}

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

// Writes each value into all three colour channels with full alpha, so 128 becomes 0xFF808080.
// Being opaque, the pixels read the same whether or not colour is premultiplied.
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

// One loaded model, possibly shared by several runners. Its mutex guards both the module's network
// and the working memory flag.
struct PersonSegmentation::Network {
    std::mutex mutex;  // one picture at a time
    const SegmentationFunctions* functions = nullptr;
    // The module's network, kept for the process.
    void* net = nullptr;
    bool holdsWorkingMemory = false;

    ~Network() {
        if (net)
            functions->close(net);
    }

    // Its layers hold the buffers of the last run's size (a quarter of a gigabyte at
    // INPUT_SIZE) until a run at the smallest size swaps them for a few kilobytes.
    void ReleaseWorkingMemoryLocked() {
        // The caller holds this network's mutex. The flag skips the extra run when nothing has
        // been processed since the last release.
        if (!holdsWorkingMemory)
            return;
        std::string why;
        if (!functions->releaseWorkingMemory(net, &why))
            Log::Warning("Could not release the segmentation's working memory: " + why);
        // Cleared even after a failed release, so that is not tried again until another picture
        // has been run.
        holdsWorkingMemory = false;
        // Freed memory can stay in the process's heap; this asks the allocator to give it back to
        // the system.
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

// Needs the runner's mutex held. Process already holds it and could not call Load, which would
// lock it a second time.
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

// Gives the one network for a model path. The map keeps its own reference, so a runner that lets
// go does not close the network, and the next runner gets it without reading the model again.
std::shared_ptr<PersonSegmentation::Network> PersonSegmentation::OpenNetwork(
    const std::string& modelPath) {
    // The module first: the networks below are then freed at exit before its statics are.
    const SegmentationFunctions* functions = Functions();
    static std::mutex openMutex;
    static std::map<std::string, std::shared_ptr<PersonSegmentation::Network>> opened;
    // Held through the whole open, so two runners starting together do not both read the model. A
    // failed open throws before anything is stored, and a later call tries the model again.
    std::lock_guard lock(openMutex);
    if (auto found = opened.find(modelPath); found != opened.end())
        return found->second;
    if (!functions)
        throw std::runtime_error(std::string("the person segmentation module ") +
                                 SEGMENTATION_MODULE_FILE + " could not be opened");
    auto next = std::make_shared<PersonSegmentation::Network>();
    next->functions = functions;
    std::string why;
    next->net = functions->open(modelPath.c_str(), &why);
    if (!next->net)
        throw std::runtime_error("cannot read the person segmentation model " + modelPath + ": " +
                                 why);
    // The model file's parse is gone now; hand its memory back before the network runs.
    malloc_trim(0);
    opened.emplace(modelPath, next);
    Log::Info("Person segmentation model loaded from " + modelPath);
    return next;
}

std::shared_ptr<Texture> PersonSegmentation::Process(const Texture& picture) {
    std::lock_guard lock(mutex);
    LoadLocked();
    std::vector<float> output;
    {
        // Covers the run alone: the output is this call's own, so another runner can use the
        // network while the mask is being scaled.
        std::lock_guard running(network->mutex);
        const cv::Mat bgr = ToBgr(picture);
        std::string why;
        // Set before the run, so that buffers left by a run that fails are released as well.
        network->holdsWorkingMemory = true;
        if (!network->functions->run(network->net, bgr.data, bgr.cols, bgr.rows, bgr.step,
                                     INPUT_SIZE, &output, &why))
            throw std::runtime_error("person segmentation failed: " + why);
    }

    // A view of `output` without a copy, so the vector must outlive it and hold INPUT_SIZE times
    // INPUT_SIZE floats.
    cv::Mat square(INPUT_SIZE, INPUT_SIZE, CV_32F, output.data());
    cv::Mat scaled;
    // Width and height are stretched separately, so a wide picture gets a wide mask from the
    // square. Averaging is used when neither side grows, interpolation as soon as one does.
    cv::resize(square, scaled, cv::Size(picture.GetWidth(), picture.GetHeight()), 0, 0,
               picture.GetWidth() <= INPUT_SIZE && picture.GetHeight() <= INPUT_SIZE
                   ? cv::INTER_AREA
                   : cv::INTER_LINEAR);
    cv::Mat values;
    // An output of 0.5 becomes 127.5 and is rounded to 128.
    scaled.convertTo(values, CV_8U, 255.0);  // saturates outside 0..1
    // Replaced only once all steps have worked, so a failed call leaves the earlier mask in place.
    // Holders of an older mask keep it unchanged, as each call makes a new texture.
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

// Waits for a Process call in progress, which holds the same mutex throughout. A second call, such
// as the destructor's, finds no network and changes nothing.
void PersonSegmentation::Dispose() {
    std::lock_guard lock(mutex);
    if (network) {
        std::lock_guard running(network->mutex);
        // The network stays open for other runners, so its large buffers are released here
        // explicitly; another runner's next picture allocates them again.
        network->ReleaseWorkingMemoryLocked();
    }
    network.reset();
    mask.reset();
    loaded = false;
    disposed = true;
}

}  // namespace tollavex
