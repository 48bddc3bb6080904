#include "platform/script/Screenshot.h"

#include <fstream>
#include <system_error>

#include "platform/render/ScreenSurface.h"

namespace tollavex {

bool WriteScreenshot(ScreenSurface& screen, const std::filesystem::path& file,
                     std::string& whyNot) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        whyNot = "folder " + folder.string() + " does not exist";
        return false;
    }
    if (fs::is_directory(file, error)) {
        whyNot = file.string() + " is a folder";
        return false;
    }
    if (screen.GetFrameCount() == 0) {
        whyNot = "no frame has been drawn yet";
        return false;
    }
    const auto png = screen.EncodePNG();
    if (png.empty()) {
        whyNot = "the frame could not be encoded";
        return false;
    }
    fs::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(partial, error);
            whyNot = "cannot write " + partial.string();
            return false;
        }
    }
    fs::rename(partial, file, error);
    if (error) {
        whyNot = "cannot rename into " + file.string() + ": " + error.message();
        fs::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace tollavex
