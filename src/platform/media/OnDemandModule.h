#pragma once

#include <mutex>
#include <string>

namespace tollavex {

// A shared module of the app, opened the first time something needs it, so that the heavy
// libraries behind it stay out of the program's start-up. It is looked for beside the running
// program, then in the installed layout (lib/tollavex beside bin/), then where the build tree
// puts it; it stays open for the rest of the process. Used by the camera and the person
// segmentation.
class OnDemandModule {
  public:
    explicit OnDemandModule(std::string fileName) : fileName(std::move(fileName)) {}
    OnDemandModule(const OnDemandModule&) = delete;
    OnDemandModule& operator=(const OnDemandModule&) = delete;

    // The symbol, the module opened first; none, logged once, when the module cannot be found
    // or opened or lacks it.
    void* Symbol(const char* name);

  private:
    std::string fileName;
    std::once_flag opened;
    void* handle = nullptr;
};

}  // namespace tollavex
