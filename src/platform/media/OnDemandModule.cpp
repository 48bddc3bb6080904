/*
 * Opens a shared module on the first Symbol call and looks names up in it. Places gives the
 * candidate paths in order, and the handle found is shared by later calls.
 */
#include "platform/media/OnDemandModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace tollavex {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Places(const std::string& fileName) {
    std::vector<fs::path> places;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        places.push_back(program.parent_path() / fileName);
        places.push_back(program.parent_path() / TOLLAVEX_MODULES_FROM_BIN / fileName);
    }
    places.push_back(fs::path(TOLLAVEX_BUILD_MODULES_DIR) / fileName);
    return places;
}

}  // namespace

void* OnDemandModule::Symbol(const char* name) {
    // Runs once even when opening fails: later calls then return null without searching or logging
    // again. Other threads wait here until the first is done.
    std::call_once(opened, [this] {
        std::string tried;
        for (const fs::path& place : Places(fileName)) {
            std::error_code error;
            if (!fs::is_regular_file(place, error))
                continue;
            // RTLD_NOW makes unresolved functions fail here and not in the middle of a call;
            // RTLD_LOCAL keeps the module's symbols out of other libraries' lookups.
            handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                return;
            // The first file found decides; a broken one does not lead on to the next place.
            const char* why = dlerror();
            Log::Error("Cannot open the module " + place.string() + ": " + (why ? why : "?"));
            return;
        }
        Log::Error("The module " + fileName + " is not installed beside the program");
    });
    if (!handle)
        return nullptr;
    void* symbol = dlsym(handle, name);
    if (!symbol)
        Log::Error("The module " + fileName + " lacks " + name);
    return symbol;
}

}  // namespace tollavex
