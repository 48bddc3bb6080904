#pragma once

// The person segmentation's network runner, the one part of it that needs OpenCV's deep
// learning module (and the protocol buffers library behind it): it lives in the module
// libtollavex_segmentation.so (src/modules/segmentation), which PersonSegmentation opens the
// first time a network is read. This names the module and its entry points for both sides.

#include <cstdint>
#include <string>
#include <vector>

namespace tollavex {

inline constexpr const char* SEGMENTATION_MODULE_FILE = "libtollavex_segmentation.so";
inline constexpr const char* SEGMENTATION_FUNCTIONS_SYMBOL = "tollavex_segmentation_functions";

// What the module does; its one symbol is a function answering this table.
struct SegmentationFunctions {
    // Reads the network from an ONNX model file; null, with `why` said, when it cannot.
    void* (*open)(const char* modelPath, std::string* why);
    // Runs the network on `width` x `height` 8-bit BGR pixels (rows `stride` bytes apart),
    // scaled to an `inputSize` square, and gives its mask as inputSize * inputSize values,
    // person near 1. False, with `why` said, when the network fails.
    bool (*run)(void* network, const uint8_t* bgr, int width, int height, size_t stride,
                int inputSize, std::vector<float>* mask, std::string* why);
    // Runs the network at its smallest size, so that its layers drop the buffers of the last
    // run for buffers of a few kilobytes. False, with `why` said, when that fails.
    bool (*releaseWorkingMemory)(void* network, std::string* why);
    // Frees a network that open gave.
    void (*close)(void* network);
};

using SegmentationFunctionsEntry = const SegmentationFunctions* (*)();

}  // namespace tollavex
