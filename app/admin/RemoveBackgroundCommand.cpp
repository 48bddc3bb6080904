#include "RemoveBackgroundCommand.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "AdminCommand.h"
#include "cards/photo/BackgroundRemoval.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/PersonSegmentation.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {

namespace {

struct Options {
    std::string in;
    std::string out;
    std::string model = PersonSegmentation::DefaultModelPath();
};

std::optional<Options> ParseOptions(std::span<const std::string_view> args, std::ostream& err) {
    Options options;
    bool haveIn = false, haveOut = false, haveModel = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        bool* seen = flag == "--in"      ? &haveIn
                     : flag == "--out"   ? &haveOut
                     : flag == "--model" ? &haveModel
                                         : nullptr;
        if (!seen) {
            err << "tollavex-admin: unexpected '" << flag << "'\nusage:\n" << removeBackgroundUsage;
            return std::nullopt;
        }
        if (*seen) {
            err << "tollavex-admin: " << flag << " is given more than once\nusage:\n"
                << removeBackgroundUsage;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            err << "tollavex-admin: " << flag << " needs a file\nusage:\n" << removeBackgroundUsage;
            return std::nullopt;
        }
        *seen = true;
        std::string value(args[++i]);
        (flag == "--in"    ? options.in
         : flag == "--out" ? options.out
                           : options.model) = std::move(value);
    }
    if (!haveIn || !haveOut) {
        err << "tollavex-admin: remove-background needs --in and --out\nusage:\n"
            << removeBackgroundUsage;
        return std::nullopt;
    }
    return options;
}

}  // namespace

int RunRemoveBackgroundCommand(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err) {
    const std::optional<Options> options = ParseOptions(args, err);
    if (!options)
        return adminExitUsage;
    // The tool's own lines say what went wrong; the log adds only its errors.
    Log::SetPrintLevel(LogLevel::Error);

    auto photo =
        MediaPicture::LoadPicture(options->in, PlayerPhotoPipeline::MAX_PLAYER_TEXTURE_SIZE);
    if (!photo) {
        err << "tollavex-admin: cannot load the photo " << options->in << "\n";
        return adminExitFailure;
    }
    std::shared_ptr<Texture> composite;
    try {
        PersonSegmentation segmentation(options->model);
        PhotoCompositorMaterial material;
        std::shared_ptr<RenderTarget> target;
        composite = BackgroundRemoval::RemoveBackground(*photo, segmentation, material, target);
    } catch (const std::exception& e) {
        err << "tollavex-admin: could not remove the background: " << e.what() << "\n";
        return adminExitFailure;
    }
    auto trimmed = TextureUtils::GetTrimmedTexture(*composite, CustomizedCardUtils::TRIM_MIN_ALPHA);
    const std::vector<uint8_t> png =
        trimmed ? ImageCodec::EncodePNG(*trimmed) : std::vector<uint8_t>{};
    if (png.empty()) {
        err << "tollavex-admin: could not encode the picture\n";
        return adminExitFailure;
    }
    const std::string outPath = std::filesystem::absolute(options->out).string();
    try {
        AtomicFile::Write(outPath,
                          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    } catch (const std::exception& e) {
        err << "tollavex-admin: cannot write " << options->out << ": " << e.what() << "\n";
        return adminExitFailure;
    }
    out << "wrote " << options->out << " (" << trimmed->GetWidth() << "x" << trimmed->GetHeight()
        << ", from " << photo->GetWidth() << "x" << photo->GetHeight() << ")\n";
    return adminExitOk;
}

}  // namespace tollavex
