#include "cards/renderer/CardPictureWriter.h"

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/renderer/KELCardCustomizer.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WriteGate.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

namespace tollavex {

Task<bool> CardPictureWriter::ShowLayout(WeakRef<KELCardCustomizer> card, bool big) {
    KELCardCustomizer* customizer = card.Get();
    if (!customizer)
        co_return false;
    // Shared: the card's routine may outlive this task, and the other way round.
    auto settled = std::make_shared<bool>(false);
    auto done = [settled] { *settled = true; };
    customizer->StartRoutine(big ? customizer->SetBigRoutine(done)
                                 : customizer->SetSmallRoutine(done));
    Until shown{[settled, card] { return *settled || !card; }};
    co_await shown;
    co_return *settled;
}

namespace {

bool EncodeAndWrite(const Texture& picture, const std::string& path,
                    const std::shared_ptr<WriteGate>& gate) {
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(picture);
    if (png.empty()) {
        Log::Error("Could not encode the card picture " + path);
        return false;
    }
    try {
        auto write = [&] {
            AtomicFile::Write(
                path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        };
        // The one check for every picture: a closed folder (a draft left or kept) gets nothing,
        // whichever render the picture came from.
        if (!gate) {
            write();
        } else if (!gate->WriteIfOpen(write)) {
            Log::Info("Card picture not written, its folder is closed: " + path);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not write the card picture " + path + ": " + error.what());
        return false;
    }
}

// Encoding is the slow part: it runs in the background while the frames go on. Completes with
// the picture once it is on disk, none otherwise.
Task<std::shared_ptr<Texture>> WritePicture(std::shared_ptr<Texture> picture, std::string path,
                                            std::shared_ptr<WriteGate> gate = nullptr) {
    if (!picture)
        co_return nullptr;
    RunInBackground work([picture, path = std::move(path), gate = std::move(gate)] {
        return EncodeAndWrite(*picture, path, gate);
    });
    const bool written = co_await work;
    co_return written ? picture : nullptr;
}

Task<CardPictures> WriteLayoutsWith(std::shared_ptr<CardFrameCamera> camera,
                                    WeakRef<KELCardCustomizer> card, CardPicturePaths paths) {
    // Each await stands alone in a statement, on a named task: GCC 12 mishandles awaits inside
    // larger expressions. A layout that did not show writes nothing, and nothing is
    // photographed for a folder that closed meanwhile.
    auto wanted = [&paths] { return !paths.gate || paths.gate->IsOpen(); };
    Task<bool> bigShown = CardPictureWriter::ShowLayout(card, true);
    const bool bigReady = co_await bigShown;
    Task<std::shared_ptr<Texture>> big = WritePicture(
        bigReady && wanted() ? camera->Capture() : nullptr, std::move(paths.big), paths.gate);
    Task<bool> smallShown = CardPictureWriter::ShowLayout(card, false);
    const bool smallReady = co_await smallShown;
    Task<std::shared_ptr<Texture>> small = WritePicture(
        smallReady && wanted() ? camera->Capture() : nullptr, std::move(paths.small), paths.gate);
    CardPictures pictures;
    pictures.big = co_await big;
    pictures.small = co_await small;
    co_return pictures;
}

}  // namespace

CardPictureWriter::CardPictureWriter(SceneObject& frame, int pictureHeight)
    : camera(std::make_shared<CardFrameCamera>(frame, pictureHeight)) {}

Task<CardPictures> CardPictureWriter::WriteLayouts(WeakRef<KELCardCustomizer> card,
                                                   CardPicturePaths paths) {
    return WriteLayoutsWith(camera, std::move(card), std::move(paths));
}

Task<bool> CardPictureWriter::WritePNG(std::shared_ptr<Texture> picture, std::string path) {
    Task<std::shared_ptr<Texture>> written = WritePicture(std::move(picture), std::move(path));
    const std::shared_ptr<Texture> onDisk = co_await written;
    co_return onDisk != nullptr;
}

Task<bool> CardPictureWriter::WriteShownLayout(std::string path) {
    Task<std::shared_ptr<Texture>> written = WritePicture(camera->Capture(), std::move(path));
    const std::shared_ptr<Texture> picture = co_await written;
    co_return picture != nullptr;
}

std::shared_ptr<Texture> CardPictureWriter::Photograph() {
    return camera->Capture();
}

}  // namespace tollavex
