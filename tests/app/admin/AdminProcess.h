#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tollavex::test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct AdminResult {
    int exitStatus = -1;  // -1 when the tool did not exit normally
    std::string out;      // standard output, byte for byte
    std::string err;
};

// Runs the built tollavex-admin with `args` and no standard input; its output is captured
// through files in `scratch`. `environment` entries ("NAME=value") replace or add to the
// test's own environment.
AdminResult RunAdmin(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                     const std::vector<std::string>& environment = {});

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tollavex::test
