#include "RenderCardCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "FlagValues.h"
#include "cards/catalog/ChemistryStyleCatalog.h"
#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/flags/FlagCatalog.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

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
    const bool read = ReadFlagValues(args, err, [&](std::string_view flag, std::string_view value) {
        if (flag == "--record") {
            parsed.record = value;
        } else if (flag == "--out") {
            parsed.out = value;
        } else if (flag == "--photo") {
            parsed.photo = std::string(value);
        } else if (flag == "--draft-team") {
            const std::optional<int64_t> team = ParseWholeNumber(value);
            if (!team || *team < 1) {
                err << "tollavex-admin: --draft-team needs a whole number of 1 or more, not '"
                    << value << "'\n";
                return FlagTaken::REFUSED;
            }
            parsed.draftTeam = *team;
        } else {
            return FlagTaken::UNKNOWN;
        }
        return FlagTaken::TAKEN;
    });
    if (!read)
        return std::nullopt;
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

// The card's flag: the record names a flag file, or a nationality for cards of real players.
CustomizedCardUtils::FlagSprites FlagOf(const CustomizedCard& card) {
    CustomizedCardUtils::FlagSprites sprites;
    if (!card.flagSpriteName)
        return sprites;
    const FlagCatalog flags;
    const std::string name =
        flags.FindNameByNationality(*card.flagSpriteName).value_or(*card.flagSpriteName);
    if (auto sprite = flags.GetSprite(name))
        sprites.push_back(std::move(sprite));
    return sprites;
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

    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    if (designs.empty()) {
        err << "tollavex-admin: no card designs to render with\n";
        return adminExitFailure;
    }
    // As in the editor, an id no design has shows the last design.
    const CardDesign design =
        CardDesignCatalog::FindDesign(designs, card->cardId).value_or(designs.back());
    std::error_code ec;
    fs::create_directories(parsed->out, ec);
    if (ec) {
        err << "tollavex-admin: cannot create " << parsed->out << ": " << ec.message() << "\n";
        return adminExitFailure;
    }

    Log::SetPrintLevel(LogLevel::Error);
    CardPictureMaker::Options options;
    options.flagSprites = FlagOf(*card);
    options.chemestryStyles = ChemistryStyleCatalog::LoadShipped().kelChemestryStyles;
    options.playerPicturePath = parsed->photo;
    const std::string base = (fs::path(parsed->out) / std::to_string(card->id)).string();
    const CardPicturePaths paths{base + "big.png", base + "small.png"};
    Engine engine(EngineOptions{.fixedDeltaTime = 1.0 / 60});
    CardPictures pictures;
    {
        CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
        pictures = maker.Write(CardTemplateBuilder::MakeTemplate(design), *card, options, paths);
    }
    engine.DrainPendingWork();
    if (!pictures.big || !pictures.small) {
        err << "tollavex-admin: card " << card->id << " could not be rendered\n";
        return adminExitFailure;
    }
    out << paths.big << "\n" << paths.small << "\n";
    return adminExitOk;
}

}  // namespace tollavex
