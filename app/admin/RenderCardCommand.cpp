#include "RenderCardCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"

namespace tollavex {

namespace {

namespace fs = std::filesystem;

struct RenderCardArgs {
    std::string record;
    std::string out;
    std::optional<std::string> photo;
    int64_t draftTeam = 1;
};

std::optional<RenderCardArgs> ParseArgs(std::span<const std::string_view> args, std::ostream& err) {
    RenderCardArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (i + 1 >= args.size()) {
            err << "tollavex-admin: " << flag << " needs a value\n";
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        if (flag == "--record") {
            parsed.record = value;
        } else if (flag == "--out") {
            parsed.out = value;
        } else if (flag == "--photo") {
            parsed.photo = std::string(value);
        } else if (flag == "--draft-team") {
            int64_t team = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), team);
            if (ec != std::errc{} || end != value.data() + value.size() || team < 1) {
                err << "tollavex-admin: --draft-team needs a whole number of 1 or more, not '"
                    << value << "'\n";
                return std::nullopt;
            }
            parsed.draftTeam = team;
        } else {
            err << "tollavex-admin: unknown option '" << flag << "'\n";
            return std::nullopt;
        }
    }
    if (parsed.record.empty() || parsed.out.empty()) {
        err << "tollavex-admin: render-card needs --record and --out\n";
        return std::nullopt;
    }
    return parsed;
}

std::optional<CustomizedCard> ReadRecord(const std::string& path, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "tollavex-admin: cannot read " << path << "\n";
        return std::nullopt;
    }
    try {
        CustomizedCard card = nlohmann::ordered_json::parse(file).get<CustomizedCard>();
        if (card.id == 0) {
            err << "tollavex-admin: " << path << ": the record has no id\n";
            return std::nullopt;
        }
        return card;
    } catch (const std::exception& error) {
        err << "tollavex-admin: " << path << " is no card record: " << error.what() << "\n";
        return std::nullopt;
    }
}

// The photo as the card's stored player picture: PNG with transparency at the picture path.
bool PlacePhoto(const std::string& photo, int64_t id, std::ostream& err) {
    std::shared_ptr<Texture> picture = TextureUtils::GetTexture2D(photo);
    if (!picture) {
        err << "tollavex-admin: cannot read the photo " << photo << "\n";
        return false;
    }
    const fs::path target = CustomizedCardUtils::GetPlayerImagePNGPath(id);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream png(target, std::ios::binary);
    const std::vector<uint8_t> encoded = ImageCodec::EncodePNG(*picture);
    png.write(reinterpret_cast<const char*>(encoded.data()),
              static_cast<std::streamsize>(encoded.size()));
    return static_cast<bool>(png);
}

}  // namespace

int RunRenderCardCommand(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err) {
    auto parsed = ParseArgs(args, err);
    if (!parsed) {
        err << "usage:\n" << renderCardUsage;
        return adminExitUsage;
    }
    auto card = ReadRecord(parsed->record, err);
    if (!card)
        return adminExitFailure;

    // The editor writes into a data folder of its own, so nothing of the fan's is touched.
    std::error_code ec;
    const fs::path work =
        fs::temp_directory_path() /
        ("tollavex-render-" + std::to_string(card->id) + "-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    const std::string previousData = AppPaths::PersistentDataPath();
    AppPaths::SetPersistentDataPath(work.string());
    struct Restore {
        std::string data;
        fs::path work;
        ~Restore() {
            AppPaths::SetPersistentDataPath(data);
            std::error_code ignored;
            fs::remove_all(work, ignored);
        }
    } restore{previousData, work};

    if (parsed->photo && !PlacePhoto(*parsed->photo, card->id, err))
        return adminExitFailure;

    Log::SetPrintLevel(LogLevel::Error);
    AudioDevice::ConfigureDefault({.silent = true});
    AppRuntime app({.fixedDeltaTime = 1.0 / 60.0, .gameServices = std::nullopt});
    Engine& engine = app.GetEngine();
    engine.Scenes().LoadScene(SceneName::MAIN);
    AddEditCardSceneManager::draftTeamId = parsed->draftTeam;
    AddEditCardSceneManager::sceneInstanceIndex = -1;
    AddEditCardSceneManager::draftGameCustomizedCards = {*card};
    engine.Scenes().LoadSceneAdditive(SceneName::ADD_EDIT_CARD);

    const std::string big =
        CustomizedCardUtils::GetCustomizedCardBigPNGPath(card->id, parsed->draftTeam);
    const std::string small =
        CustomizedCardUtils::GetCustomizedCardSmallPNGPath(card->id, parsed->draftTeam);
    const bool done = engine.RunUntil(
        [&] {
            return engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD) == nullptr &&
                   fs::exists(small);
        },
        60 * 60);
    engine.DrainPendingWork();
    AddEditCardSceneManager::draftTeamId = 0;
    AddEditCardSceneManager::draftGameCustomizedCards.clear();
    if (!done || !fs::exists(big) || !fs::exists(small)) {
        err << "tollavex-admin: the card editor did not render card " << card->id << "\n";
        return adminExitFailure;
    }
    fs::create_directories(parsed->out, ec);
    for (const std::string& file : {big, small}) {
        const fs::path target = fs::path(parsed->out) / fs::path(file).filename();
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            err << "tollavex-admin: cannot write " << target.string() << ": " << ec.message()
                << "\n";
            return adminExitFailure;
        }
        out << target.string() << "\n";
    }
    return adminExitOk;
}

}  // namespace tollavex
