#include "RenderDesignCommand.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AdminCommand.h"
#include "cards/catalog/ChemistryStyleCatalog.h"
#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/flags/FlagCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/files/AtomicFile.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/text/TextLayout.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

constexpr const char* SAMPLE_PORTRAIT = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
constexpr const char* SAMPLE_FLAG = "portugal";

struct Options {
    std::vector<int64_t> ids;
    bool all = false;
    std::string outDir;
    std::string contactSheet;
    std::string assetsDir;
    std::string photo;
    bool noPhoto = false;
    bool gridByEdition = false;
};

std::optional<Options> ParseOptions(std::span<const std::string_view> args, std::ostream& err) {
    Options options;
    auto fail = [&](std::string_view word) {
        err << "tollavex-admin: unexpected '" << word << "'\nusage:\n" << renderDesignUsage;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--all") {
            options.all = true;
        } else if (arg == "--no-photo") {
            options.noPhoto = true;
        } else if (arg == "--out" && hasValue) {
            options.outDir = std::string(args[++i]);
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = std::string(args[++i]);
        } else if (arg == "--assets-dir" && hasValue) {
            options.assetsDir = std::string(args[++i]);
        } else if (arg == "--photo" && hasValue) {
            options.photo = std::string(args[++i]);
        } else if (arg == "--grid-by" && hasValue) {
            if (args[++i] != "edition")
                return fail(args[i]);
            options.gridByEdition = true;
        } else {
            int64_t id = 0;
            auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
            if (error != std::errc() || end != arg.data() + arg.size())
                return fail(arg);
            options.ids.push_back(id);
        }
    }
    if (options.outDir.empty() || (options.ids.empty() && !options.all)) {
        err << "tollavex-admin: render-design needs design ids or --all, and --out\nusage:\n"
            << renderDesignUsage;
        return std::nullopt;
    }
    return options;
}

// A made-up player who shows every part of a card.
CustomizedCard SampleCard(const CardDesign& design, const KELChemestryStyles& styles) {
    CustomizedCard card;
    card.cardId = design.id;
    card.name = "Tiago Marendo";
    card.overall = "91";
    card.position = "CAM";
    card.flagSpriteName = SAMPLE_FLAG;
    const char* values[] = {"88", "86", "92", "94", "45", "71"};
    card.attrValue0 = values[0];
    card.attrValue1 = values[1];
    card.attrValue2 = values[2];
    card.attrValue3 = values[3];
    card.attrValue4 = values[4];
    card.attrValue5 = values[5];
    for (const auto& style : styles.kelChemestryStyles)
        if (style.vornVersion == design.vornVersion) {
            card.chemestryStyleId = style.id;
            break;
        }
    return card;
}

// The contact sheet as a PNG file.
bool WritePicture(const Texture& picture, const std::string& path, std::ostream& err) {
    const auto png = ImageCodec::EncodePNG(picture);
    if (png.empty()) {
        err << "tollavex-admin: could not encode " << path << "\n";
        return false;
    }
    try {
        AtomicFile::Write(path,
                          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    } catch (const std::exception& error) {
        err << "tollavex-admin: could not write " << path << ": " << error.what() << "\n";
        return false;
    }
    return true;
}

struct Rendered {
    const CardDesign* design;
    CardPictures pictures;
};

// Where each design goes on the contact sheet: its row and column.
struct SheetCell {
    size_t row = 0, column = 0;
};

// Five designs to a row in the order given, or one row per edition.
std::vector<SheetCell> SheetCells(const std::vector<Rendered>& rendered, bool byEdition) {
    std::vector<SheetCell> cells;
    std::vector<VornVersion> editions;
    std::vector<size_t> used;
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (!byEdition) {
            cells.push_back({i / 5, i % 5});
            continue;
        }
        const VornVersion edition = rendered[i].design->vornVersion;
        auto it = std::find(editions.begin(), editions.end(), edition);
        if (it == editions.end()) {
            editions.push_back(edition);
            used.push_back(0);
            it = editions.end() - 1;
        }
        const auto row = static_cast<size_t>(it - editions.begin());
        cells.push_back({row, used[row]++});
    }
    return cells;
}

// Every design's big and small picture side by side, named beneath.
std::shared_ptr<Texture> ContactSheet(const std::vector<Rendered>& rendered, bool byEdition) {
    constexpr int cardHeight = 320, gap = 24, caption = 44;
    const int cardWidth = static_cast<int>(cardHeight * CardTemplateBuilder::CARD_WIDTH /
                                           CardTemplateBuilder::CARD_HEIGHT);
    const int cellWidth = 2 * cardWidth + 3 * gap, cellHeight = cardHeight + caption + gap;
    const std::vector<SheetCell> cells = SheetCells(rendered, byEdition);
    size_t rows = 0, columns = 1;
    for (const SheetCell& cell : cells) {
        rows = std::max(rows, cell.row + 1);
        columns = std::max(columns, cell.column + 1);
    }
    auto sheet = Texture::Create(static_cast<int>(columns) * cellWidth + gap,
                                 static_cast<int>(std::max<size_t>(1, rows)) * cellHeight + gap,
                                 "contact-sheet");
    if (!sheet)
        return nullptr;
    {
        CairoContextPtr context(cairo_create(sheet->GetSurface()));
        cairo_t* cr = context.get();
        cairo_set_source_rgb(cr, 0.11, 0.12, 0.15);
        cairo_paint(cr);
        TextStyle style;
        style.fontFamily = "Roboto Condensed";
        style.fontSizePx = 24;
        style.color = Color::FromBytes(230, 232, 238);
        for (size_t i = 0; i < rendered.size(); ++i) {
            const double x = gap + static_cast<double>(cells[i].column) * cellWidth;
            const double y = gap + static_cast<double>(cells[i].row) * cellHeight;
            const std::shared_ptr<Texture> pictures[] = {rendered[i].pictures.big,
                                                         rendered[i].pictures.small};
            for (int k = 0; k < 2; ++k) {
                if (!pictures[k])
                    continue;
                const double scale = static_cast<double>(cardHeight) / pictures[k]->GetHeight();
                cairo_save(cr);
                cairo_translate(cr, x + k * (cardWidth + gap), y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, pictures[k]->GetSurface(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            const CardDesign& design = *rendered[i].design;
            TextLayout::Draw(cr, std::to_string(design.id) + "  " + design.name, style, x,
                             y + cardHeight + 6, 2 * cardWidth + gap, caption - 10);
        }
    }
    sheet->MarkDirty();
    return sheet;
}

}  // namespace

int RunRenderDesignCommand(std::span<const std::string_view> args, std::ostream& out,
                           std::ostream& err) {
    auto options = ParseOptions(args, err);
    if (!options)
        return adminExitUsage;
    if (!options->assetsDir.empty())
        AppPaths::SetShippedAssetsPath(options->assetsDir);

    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    if (designs.empty()) {
        err << "tollavex-admin: no card designs could be read\n";
        return adminExitFailure;
    }
    std::vector<const CardDesign*> chosen;
    if (options->all) {
        for (const auto& design : designs)
            chosen.push_back(&design);
    }
    for (int64_t id : options->ids) {
        const CardDesign* found = nullptr;
        for (const auto& design : designs)
            if (design.id == id)
                found = &design;
        if (!found) {
            err << "tollavex-admin: no card design " << id << "\n";
            return adminExitFailure;
        }
        chosen.push_back(found);
    }

    std::error_code folderError;
    std::filesystem::create_directories(options->outDir, folderError);
    if (folderError) {
        err << "tollavex-admin: could not create " << options->outDir << ": "
            << folderError.message() << "\n";
        return adminExitFailure;
    }

    CardPictureMaker::Options sample;
    const FlagCatalog flags;
    if (auto flag = flags.GetSprite(SAMPLE_FLAG))
        sample.flagSprites.push_back(flag);
    sample.chemestryStyles = ChemistryStyleCatalog::LoadShipped().kelChemestryStyles;
    if (!options->photo.empty()) {
        if (!std::filesystem::exists(options->photo)) {
            err << "tollavex-admin: no photo " << options->photo << "\n";
            return adminExitFailure;
        }
        sample.playerPicturePath = options->photo;
    } else if (!options->noPhoto && std::filesystem::exists(SAMPLE_PORTRAIT)) {
        sample.playerPicturePath = SAMPLE_PORTRAIT;
    }

    Engine engine(EngineOptions{.fixedDeltaTime = 1.0 / 60});
    Scene& scene = engine.Scenes().GetKeptScene();
    std::vector<Rendered> rendered;
    bool ok = true;
    {
        CardPictureMaker maker(engine, scene);
        for (const CardDesign* design : chosen) {
            const ObjectTemplate cardTemplate = CardTemplateBuilder::MakeTemplate(*design);
            const std::string base = options->outDir + "/" + std::to_string(design->id);
            const CardPicturePaths paths{base + "big.png", base + "small.png"};
            CardPictures pictures = maker.Write(
                cardTemplate, SampleCard(*design, sample.chemestryStyles), sample, paths);
            for (const auto& [picture, path] :
                 {std::pair{pictures.big, paths.big}, std::pair{pictures.small, paths.small}}) {
                if (picture) {
                    out << path << "\n";
                } else {
                    err << "tollavex-admin: design " << design->id << " could not be rendered\n";
                    ok = false;
                }
            }
            rendered.push_back({design, std::move(pictures)});
        }
    }
    engine.DrainPendingWork();

    if (!options->contactSheet.empty()) {
        auto sheet = ContactSheet(rendered, options->gridByEdition);
        if (sheet && WritePicture(*sheet, options->contactSheet, err))
            out << options->contactSheet << "\n";
        else
            ok = false;
    }
    return ok ? adminExitOk : adminExitFailure;
}

}  // namespace tollavex
