#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/render/Texture.h"

namespace tollavex {

// Turns a picture into a person mask with the on-device segmentation network. Creating a
// runner costs nothing: the network is read from the model file at the first Process, so a
// screen that may never need it opens fast. The network read is kept for the process and
// shared by every runner of the same model file, one picture at a time; a runner may be used
// from any thread.
class PersonSegmentation {
  public:
    // The square side the network was trained at.
    static constexpr int MODEL_SIZE = 1024;
    // The side it runs at: photos are at most 512 pixels, and at 768 the mask matches the one
    // at 1024 on the test portraits where that one is steady, in about 60 % of the time and
    // memory (bench_segmentation_quality prints the table). A multiple of 64.
    static constexpr int INPUT_SIZE = 768;
    static constexpr const char* MODEL_FILE_NAME = "models/person_segmentation.onnx";

    // The converted model in the shipped assets folder.
    static std::string DefaultModelPath();

    explicit PersonSegmentation(std::string modelPath = DefaultModelPath());
    ~PersonSegmentation();
    PersonSegmentation(const PersonSegmentation&) = delete;
    PersonSegmentation& operator=(const PersonSegmentation&) = delete;

    const std::string& GetModelPath() const { return modelPath; }
    bool IsLoaded() const;
    bool IsDisposed() const;

    // Reads the network now. Throws std::runtime_error naming the file when it is missing or
    // is not a network this runner can use.
    void Load();

    // The mask of `picture`, of the picture's size: grey, opaque, person white, background
    // black (the red channel carries the value). Also kept as GetMask() until the next call.
    // Throws std::runtime_error when the network cannot be loaded or run, or after Dispose.
    std::shared_ptr<Texture> Process(const Texture& picture);
    std::shared_ptr<Texture> GetMask() const;

    // Lets go of the network (waiting for a picture in progress) and the last mask; Process
    // fails from then on. The network's working memory is freed; its weights stay loaded for
    // the next runner.
    void Dispose();

  private:
    struct Network;
    // Networks read so far, by model file: reading one takes a second and most of its peak
    // memory, so it is done once in the process.
    static std::shared_ptr<Network> OpenNetwork(const std::string& modelPath);
    void LoadLocked();

    std::string modelPath;
    mutable std::mutex mutex;
    std::shared_ptr<Network> network;
    std::shared_ptr<Texture> mask;
    // Readable without waiting for a picture in progress.
    std::atomic<bool> loaded{false};
    std::atomic<bool> disposed{false};
};

}  // namespace tollavex
