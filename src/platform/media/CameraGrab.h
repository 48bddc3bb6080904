#pragma once

// The camera's frame grab, the one part of it that needs OpenCV's video input, which loads a
// couple of hundred libraries: it lives in the module libtollavex_camera.so (src/modules/camera),
// which CameraCapture opens the first time a photo is taken. This names the module and its
// entry point for both sides.

#include <cstdint>
#include <string>
#include <vector>

namespace tollavex {

inline constexpr const char* CAMERA_MODULE_FILE = "libtollavex_camera.so";
inline constexpr const char* CAMERA_GRAB_SYMBOL = "tollavex_camera_grab_jpeg";

// Opens `device`, reads `warmUpFrames` frames and one more, scales the last one down so that
// its longer side is at most maxSize (when maxSize > 0) and encodes it as JPEG into `jpeg`.
// False, with `why` said, when the device cannot be opened or gives no picture.
using CameraGrabFunction = bool (*)(const char* device, int maxSize, int warmUpFrames,
                                    int jpegQuality, std::vector<uint8_t>* jpeg, std::string* why);

}  // namespace tollavex
