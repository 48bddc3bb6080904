// The camera module's one entry point (see platform/media/CameraGrab.h).
#include "platform/media/CameraGrab.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>

extern "C" bool tollavex_camera_grab_jpeg(const char* device, int maxSize, int warmUpFrames,
                                          int jpegQuality, std::vector<uint8_t>* jpeg,
                                          std::string* why) {
    const std::string path(device);
    const bool isVideoDevice = path.starts_with("/dev/video");
    try {
        cv::VideoCapture capture;
        if (!capture.open(path, isVideoDevice ? cv::CAP_V4L2 : cv::CAP_ANY) ||
            !capture.isOpened()) {
            *why = "it could not be opened";
            return false;
        }
        cv::Mat frame, next;
        for (int i = 0; i <= warmUpFrames; ++i) {
            if (!capture.read(next) || next.empty())
                break;
            frame = next.clone();
        }
        capture.release();
        if (frame.empty()) {
            *why = "it gave no picture";
            return false;
        }
        if (frame.channels() == 4)
            cv::cvtColor(frame, frame, cv::COLOR_BGRA2BGR);
        if (frame.channels() == 1)
            cv::cvtColor(frame, frame, cv::COLOR_GRAY2BGR);
        if (maxSize > 0 && std::max(frame.cols, frame.rows) > maxSize) {
            const double scale = static_cast<double>(maxSize) / std::max(frame.cols, frame.rows);
            cv::Size size(std::max(1, static_cast<int>(std::lround(frame.cols * scale))),
                          std::max(1, static_cast<int>(std::lround(frame.rows * scale))));
            cv::resize(frame, frame, size, 0, 0, cv::INTER_AREA);
        }
        if (!cv::imencode(".jpg", frame, *jpeg, {cv::IMWRITE_JPEG_QUALITY, jpegQuality})) {
            *why = "its picture could not be encoded as JPEG";
            return false;
        }
        return true;
    } catch (const cv::Exception& e) {
        *why = e.what();
        return false;
    }
}
