#include "platform/render/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/text/AlphaBlur.h"
#include "platform/render/text/LabelLayout.h"
#include "platform/render/text/TextCanvas.h"

namespace tollavex {
namespace {

using testing::InkBox;
using testing::TextCanvas;

constexpr const char* kLongName = "Jérémie-Åsmund Øyvindsson-Castañeda";

// The rectangle most tests draw into, with room around it to catch stray ink.
constexpr int kBoxX = 60, kBoxY = 40, kBoxW = 280, kBoxH = 70;
constexpr int kCanvasW = 400, kCanvasH = 150;

TextStyle AutoFit() {
    TextStyle style;
    style.autoSize = true;
    style.minSizePx = 8;
    style.maxSizePx = 72;
    return style;
}

InkBox DrawAlone(std::string_view text, const TextStyle& style, int w = kBoxW, int h = kBoxH) {
    TextCanvas canvas(kCanvasW, kCanvasH);
    TextLayout::Draw(canvas.Cr(), text, style, kBoxX, kBoxY, w, h);
    return canvas.Ink();
}

TEST(TextLayoutFit, LongAccentedNameGetsTheLargestSizeThatKeepsItsInkInTheBox) {
    const TextStyle style = AutoFit();
    const double shortSize = TextLayout::FitFontSize("ROSSI", style, kBoxW, kBoxH);
    const double longSize = TextLayout::FitFontSize(kLongName, style, kBoxW, kBoxH);
    EXPECT_LT(longSize, shortSize - 10);
    EXPECT_GT(longSize, style.minSizePx);

    // The largest: a little bigger no longer fits.
    EXPECT_LE(TextLayout::Measure(kLongName, style, longSize, -1).first, kBoxW);
    EXPECT_GT(TextLayout::Measure(kLongName, style, longSize + 1, -1).first, kBoxW);

    TextCanvas canvas(kCanvasW, kCanvasH);
    TextLayout::Draw(canvas.Cr(), kLongName, style, kBoxX, kBoxY, kBoxW, kBoxH);
    const InkBox ink = canvas.Ink();
    EXPECT_EQ(canvas.InkOutside(kBoxX, kBoxY, kBoxW, kBoxH), 0);
    EXPECT_GT(ink.Width(), kBoxW * 0.9) << "fitted by width, so it spans nearly the whole box";
}

TEST(TextLayoutFit, SizeStaysWithinTheBoundsAndOverflowIsEllipsizedInsideTheBox) {
    const TextStyle fitted = AutoFit();
    EXPECT_DOUBLE_EQ(TextLayout::FitFontSize("ROSSI", fitted, 2000, 2000), fitted.maxSizePx);
    EXPECT_DOUBLE_EQ(TextLayout::FitFontSize(kLongName, fitted, 40, 30), fitted.minSizePx);

    TextStyle fixed;
    fixed.fontSizePx = 48;
    EXPECT_DOUBLE_EQ(TextLayout::FitFontSize(kLongName, fixed, 40, 30), 48);

    struct Case {
        const char* name;
        TextStyle style;
        int w, h;
    } cases[] = {{"auto-fit below its minimum", fitted, 40, kBoxH},
                 {"fixed size too wide", fixed, kBoxW, kBoxH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextCanvas canvas(kCanvasW, kCanvasH);
        TextLayout::Draw(canvas.Cr(), kLongName, c.style, kBoxX, kBoxY, c.w, c.h);
        const InkBox ink = canvas.Ink();
        EXPECT_GT(ink.pixels, 0);
        EXPECT_EQ(canvas.InkOutside(kBoxX, kBoxY, c.w, c.h), 0);
        EXPECT_LT(ink.x1, kBoxX + c.w - 1) << "ends in an ellipsis, not cut off by the box";
    }

    // The ellipsis is Pango's, at the end of the line.
    auto layout = BuildLabelLayout(kLongName, fixed, 48, {kBoxW, kBoxH, true});
    EXPECT_TRUE(pango_layout_is_ellipsized(layout.get()));

    // Wrapped text keeps the lines that fit, the last one ellipsized.
    TextStyle wrapped = fixed;
    wrapped.wrap = true;
    wrapped.fontSizePx = 24;
    const std::string bio = std::string(kLongName) + " " + kLongName + " " + kLongName;
    TextCanvas canvas(kCanvasW, kCanvasH);
    TextLayout::Draw(canvas.Cr(), bio, wrapped, kBoxX, kBoxY, kBoxW, kBoxH);
    EXPECT_EQ(canvas.InkOutside(kBoxX, kBoxY, kBoxW, kBoxH), 0);
    EXPECT_GT(canvas.Ink().Height(), 34) << "two lines";
    auto wrappedLayout = BuildLabelLayout(bio, wrapped, 24, {kBoxW, kBoxH, true});
    EXPECT_TRUE(pango_layout_is_ellipsized(wrappedLayout.get()));
    EXPECT_EQ(pango_layout_get_line_count(wrappedLayout.get()), 2);
}

TEST(TextLayoutFit, WrappingLetsATwoWordNameFitLargerInATallBox) {
    TextStyle single = AutoFit();
    TextStyle wrapped = single;
    wrapped.wrap = true;
    const double singleSize = TextLayout::FitFontSize("Castañeda Øyvindsson", single, 150, 140);
    const double wrappedSize = TextLayout::FitFontSize("Castañeda Øyvindsson", wrapped, 150, 140);
    EXPECT_GT(wrappedSize, singleSize * 1.4);

    TextCanvas canvas(kCanvasW, 220);
    TextLayout::Draw(canvas.Cr(), "Castañeda Øyvindsson", wrapped, kBoxX, kBoxY, 150, 140);
    EXPECT_EQ(canvas.InkOutside(kBoxX, kBoxY, 150, 140), 0);
    EXPECT_GT(canvas.Ink().Height(), wrappedSize * 1.2) << "two lines";
}

TEST(TextLayoutAlign, HorizontalAlignmentPutsTheInkAtTheRequestedSide) {
    for (const auto align : {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        TextStyle style;
        style.fontSizePx = 40;
        style.alignH = align;
        const InkBox ink = DrawAlone("ROSSI", style);
        ASSERT_FALSE(ink.Empty());
        const double gapLeft = ink.x0 - kBoxX, gapRight = kBoxX + kBoxW - ink.x1;
        EXPECT_GE(std::min(gapLeft, gapRight), 0);
        switch (align) {
            case TextAlignH::Left:
                EXPECT_LE(gapLeft, 5);
                break;
            case TextAlignH::Right:
                EXPECT_LE(gapRight, 5);
                break;
            case TextAlignH::Center:
                EXPECT_NEAR(gapLeft, gapRight, 3);
                break;
        }
        EXPECT_GT(gapLeft + gapRight, 150) << "a short name leaves most of the box free";
    }
}

TEST(TextLayoutAlign, CapsAreCentredVerticallyAndTopAndBottomHugTheirEdges) {
    for (const char* family : {"Bebas Neue", "Roboto Condensed"}) {
        SCOPED_TRACE(family);
        TextStyle style;
        style.fontFamily = family;
        style.fontSizePx = 40;
        for (const auto align : {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom}) {
            SCOPED_TRACE(static_cast<int>(align));
            style.alignV = align;
            const InkBox ink = DrawAlone("ROSSI", style);
            ASSERT_FALSE(ink.Empty());
            const double gapTop = ink.y0 - kBoxY, gapBottom = kBoxY + kBoxH - ink.y1;
            EXPECT_GE(gapTop, 0);
            EXPECT_GE(gapBottom, 0);
            switch (align) {
                case TextAlignV::Top:
                    EXPECT_LT(gapTop, gapBottom);
                    break;
                case TextAlignV::Bottom:
                    EXPECT_GT(gapTop, gapBottom);
                    break;
                case TextAlignV::Middle:
                    EXPECT_NEAR(gapTop, gapBottom, 1.0);
                    break;
            }
        }
    }
}

TEST(TextLayoutAlign, NamesWithAndWithoutDescendersShareABaseline) {
    TextStyle style;
    style.fontSizePx = 40;
    const InkBox caps = DrawAlone("ROSSI", style);
    const InkBox accented = DrawAlone("ÅSMUND", style);
    EXPECT_NEAR(caps.y1, accented.y1, 1) << "the ring on the Å does not push the name down";
    EXPECT_LT(accented.y0, caps.y0);
}

// Centre of the ink, weighted by coverage, along x.
double InkCentroidX(const TextCanvas& canvas) {
    double sum = 0, weight = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const int a = canvas.At(x, y).a;
            sum += a * (x + 0.5), weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

TEST(TextLayoutDraw, GlyphsLandOnFractionalPositionsWithGreyAntiAliasing) {
    TextStyle style;
    style.fontSizePx = 30;
    style.alignH = TextAlignH::Left;
    // Glyphs snapped to whole pixels would give the same picture for several of these.
    double previousCentroid = 0;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        TextCanvas canvas(kCanvasW, kCanvasH);
        TextLayout::Draw(canvas.Cr(), "l", style, kBoxX + 0.1 * step, kBoxY, kBoxW, kBoxH);
        const double centroid = InkCentroidX(canvas);
        if (step > 0) {
            EXPECT_NEAR(centroid - previousCentroid, 0.1, 0.04);
        }
        previousCentroid = centroid;
    }

    TextCanvas whole(kCanvasW, kCanvasH);
    TextLayout::Draw(whole.Cr(), "Ilić", style, kBoxX, kBoxY, kBoxW, kBoxH);
    // Black text is grey all through: no colour fringes from subpixel anti-aliasing.
    long partial = 0;
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x) {
            const auto p = whole.At(x, y);
            ASSERT_TRUE(p.r == 0 && p.g == 0 && p.b == 0) << x << "," << y;
            partial += p.a > 0 && p.a < 255;
        }
    EXPECT_GT(partial, 20) << "edges are anti-aliased";
}

TEST(TextLayoutDraw, OutlineWidensTheInkAndStaysUnderTheFill) {
    TextStyle plain;
    plain.fontSizePx = 40;
    plain.color = Color::White();
    TextStyle outlined = plain;
    outlined.outline = TextOutline{Color::Black(), 6};

    TextCanvas canvas(kCanvasW, kCanvasH);
    TextLayout::Draw(canvas.Cr(), "Müller", outlined, kBoxX, kBoxY, kBoxW, kBoxH);
    const InkBox withOutline = canvas.Ink(), without = DrawAlone("Müller", plain);
    EXPECT_NEAR(withOutline.Width() - without.Width(), 6, 2);
    EXPECT_NEAR(withOutline.Height() - without.Height(), 6, 2);

    // Inside the glyphs the white fill covers the stroke.
    long white = 0;
    for (int y = withOutline.y0; y < withOutline.y1; ++y)
        for (int x = withOutline.x0; x < withOutline.x1; ++x)
            white += canvas.At(x, y).r == 255;
    EXPECT_GT(white, without.pixels / 3);
}

TEST(TextLayoutDraw, ShadowIsOffsetAndBlurredUnderTheText) {
    TextStyle style;
    style.fontSizePx = 40;
    const InkBox textOnly = DrawAlone("ROSSI", style);

    struct Case {
        double blur;
        bool soft;
    } cases[] = {{0, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blur);
        style.shadow = TextShadow{Color::FromBytes(255, 0, 0), 8, 6, c.blur};
        TextCanvas canvas(kCanvasW, kCanvasH);
        TextLayout::Draw(canvas.Cr(), "ROSSI", style, kBoxX, kBoxY, kBoxW, kBoxH);
        const InkBox ink = canvas.Ink(8);
        EXPECT_GE(ink.x1, textOnly.x1 + 7);
        EXPECT_GE(ink.y1, textOnly.y1 + 5);
        EXPECT_LE(ink.x0, textOnly.x0 + 1) << "the text itself is still there";

        // The shadow shows red beside the text; blurred, it is mostly half-transparent.
        long red = 0, faint = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = textOnly.x1; x < canvas.Width(); ++x) {
                const auto p = canvas.At(x, y);
                red += p.r > 0;
                faint += p.a > 0 && p.a < 128;
            }
        EXPECT_GT(red, 10);
        EXPECT_EQ(faint > red / 2, c.soft) << faint << " of " << red;

        // The shadow may leave the box only by its offset and blur.
        const int spread = static_cast<int>(std::ceil(1.5 * c.blur)) + 2;
        EXPECT_EQ(canvas.InkOutside(kBoxX - spread, kBoxY - spread, kBoxW + 8 + 2 * spread,
                                    kBoxH + 6 + 2 * spread),
                  0);
    }
}

TEST(TextLayoutShadowBlur, SpreadsASpotEvenlyAndKeepsItsWeight) {
    constexpr int kSide = 41, kCentre = 20;
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide));
    const auto at = [&](int x, int y) -> uint8_t& {
        return cairo_image_surface_get_data(
            surface.get())[y * cairo_image_surface_get_stride(surface.get()) + x];
    };
    cairo_surface_flush(surface.get());
    for (int y = kCentre - 1; y <= kCentre + 1; ++y)
        for (int x = kCentre - 1; x <= kCentre + 1; ++x)
            at(x, y) = 255;
    cairo_surface_mark_dirty(surface.get());

    BlurAlphaSurface(surface.get(), 3);
    cairo_surface_flush(surface.get());
    long total = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            total += at(x, y);
            ASSERT_NEAR(at(x, y), at(kSide - 1 - x, y), 1) << x << "," << y;
            ASSERT_NEAR(at(x, y), at(y, x), 1) << x << "," << y;
        }
    EXPECT_NEAR(total, 9 * 255, 9 * 255 * 0.03);
    EXPECT_LT(at(kCentre, kCentre), 80) << "spread out";
    EXPECT_GT(at(kCentre + 6, kCentre), 0) << "reaches about two deviations";
    EXPECT_EQ(at(0, 0), 0);
}

TEST(TextLayoutDraw, AScaledTargetDrawsTheSameLabelAsABiggerBox) {
    TextStyle big;
    big.fontSizePx = 40;
    big.outline = TextOutline{Color::White(), 4};
    big.shadow = TextShadow{Color::Black(), 4, 4, 4};
    TextStyle small = big;
    small.fontSizePx = 20;
    small.outline->widthPx = 2;
    small.shadow = TextShadow{Color::Black(), 2, 2, 2};

    TextCanvas direct(kCanvasW, kCanvasH), scaled(kCanvasW, kCanvasH);
    TextLayout::Draw(direct.Cr(), "Øyvindsson", big, kBoxX, kBoxY, kBoxW, kBoxH);
    cairo_scale(scaled.Cr(), 2, 2);
    TextLayout::Draw(scaled.Cr(), "Øyvindsson", small, kBoxX / 2.0, kBoxY / 2.0, kBoxW / 2.0,
                     kBoxH / 2.0);

    const InkBox a = direct.Ink(16), b = scaled.Ink(16);
    ASSERT_FALSE(a.Empty());
    EXPECT_NEAR(a.x0, b.x0, 1);
    EXPECT_NEAR(a.x1, b.x1, 1);
    EXPECT_NEAR(a.y0, b.y0, 1);
    EXPECT_NEAR(a.y1, b.y1, 1);
    EXPECT_NEAR(double(b.pixels) / a.pixels, 1.0, 0.03);
}

TEST(TextLayoutDraw, MarkupIsParsedOnlyWhenAskedAndOnlyWhenValid) {
    TextStyle style;
    style.fontSizePx = 40;
    const double x = DrawAlone("x", style).Width();
    const double literal = DrawAlone("<b>x</b>", style).Width();
    EXPECT_GT(literal, 4 * x) << "plain text is drawn as written";

    style.markup = true;
    EXPECT_LT(DrawAlone("<b>x</b>", style).Width(), 2 * x);
    EXPECT_GT(DrawAlone("Fran<b>ç</b>ois", style).Width(), 4 * x);
    EXPECT_NEAR(DrawAlone(TextLayout::EscapeMarkup("<b>x</b>"), style).Width(), literal, 1)
        << "an escaped name shows literally inside markup";

    // Unique per run: the warning is given once per text for the life of the thread.
    static int run = 0;
    const std::string broken = "<b>x unclosed " + std::to_string(++run);
    LogCapture log;
    const double shownBroken = DrawAlone(broken, style).Width();
    DrawAlone(broken, style);
    style.markup = false;
    EXPECT_NEAR(shownBroken, DrawAlone(broken, style).Width(), 1)
        << "invalid markup shows as plain text";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "logged once, not on every draw";
}

TEST(TextLayoutDraw, MarkupColoursAndUnderlinesAreDrawn) {
    TextStyle style;
    style.fontSizePx = 40;
    style.markup = true;
    TextCanvas canvas(kCanvasW, kCanvasH);
    TextLayout::Draw(canvas.Cr(), "<span foreground='#ff0000'>RO</span>SSI", style, kBoxX, kBoxY,
                     kBoxW, kBoxH);
    long red = 0, black = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto p = canvas.At(x, y);
            red += p.a == 255 && p.r == 255 && p.g == 0;
            black += p.a == 255 && p.r == 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(black, 50) << "the rest keeps the label's colour";

    EXPECT_GT(DrawAlone("<u>ROSSI</u>", style).y1, DrawAlone("ROSSI", style).y1 + 1)
        << "underline below the baseline";
}

TEST(TextLayoutDraw, NamesInAnyScriptShapeWithoutMissingGlyphs) {
    struct Case {
        const char* family;
        const char* name;
    } cases[] = {
        {"Roboto Condensed", "Ğüneş Çağlar Łukasz Ñúñez"},
        {"Roboto Condensed", "Jose\xCC\x81"},  // e + combining acute
        {"Bebas Neue", "Жорж Ωμέγα"},
        {"Roboto Condensed", "ჯორჯი"},  // Georgian: only the fallback font has it
        {"Bebas Neue", "Արամ"},         // Armenian
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.fontFamily = c.family;
        style.fontSizePx = 32;
        auto layout = BuildLabelLayout(c.name, style, 32, {});
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
        EXPECT_GT(DrawAlone(c.name, style).pixels, 100);
    }
}

TEST(TextLayoutDraw, DegenerateInputDrawsNothingOrDrawsSafely) {
    TextStyle style;
    TextCanvas canvas(kCanvasW, kCanvasH);
    cairo_set_source_rgba(canvas.Cr(), 0.2, 0.4, 0.6, 1);
    cairo_paint(canvas.Cr());
    const auto before = canvas.Bytes();

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::string_view text;
        double w, h, size;
    } untouched[] = {
        {"empty text", "", kBoxW, kBoxH, 32},     {"empty box", "ROSSI", 0, kBoxH, 32},
        {"negative box", "ROSSI", kBoxW, -5, 32}, {"NaN box", "ROSSI", nan, kBoxH, 32},
        {"zero size", "ROSSI", kBoxW, kBoxH, 0},
    };
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.name);
        style.fontSizePx = c.size;
        TextLayout::Draw(canvas.Cr(), c.text, style, kBoxX, kBoxY, c.w, c.h);
        EXPECT_EQ(canvas.Bytes(), before);
    }

    style.fontSizePx = 32;
    using namespace std::string_view_literals;
    for (const auto text : {"Jos\xFF\xFE"sv, "Ro\0ssi"sv}) {
        TextCanvas fresh(kCanvasW, kCanvasH);
        TextLayout::Draw(fresh.Cr(), text, style, kBoxX, kBoxY, kBoxW, kBoxH);
        EXPECT_GT(fresh.Ink().pixels, 0) << "bad bytes show as replacement characters";
    }
}

TEST(TextLayoutCase, UppercaseLaysOutAndFitsAsCapitalsWouldEvenWithMarkup) {
    TextStyle style = AutoFit();
    style.uppercase = true;
    TextStyle capitals = AutoFit();
    EXPECT_DOUBLE_EQ(TextLayout::Measure("Tiago Marendo", style, 40, -1).first,
                     TextLayout::Measure("TIAGO MARENDO", capitals, 40, -1).first);
    EXPECT_DOUBLE_EQ(TextLayout::FitFontSize("Tiago Marendo", style, kBoxW, kBoxH),
                     TextLayout::FitFontSize("TIAGO MARENDO", capitals, kBoxW, kBoxH));
    EXPECT_EQ(DrawAlone("Tiago Marendo", style).pixels,
              DrawAlone("TIAGO MARENDO", capitals).pixels);
    style.markup = capitals.markup = true;
    EXPECT_DOUBLE_EQ(TextLayout::Measure("<b>Tiago</b>", style, 40, -1).first,
                     TextLayout::Measure("<b>TIAGO</b>", capitals, 40, -1).first)
        << "markup keeps its own attributes beside the capitals";
}

TEST(TextLayoutFonts, InstalledFamiliesAreFoundWhateverTheirCaseAndOthersAreNot) {
    EXPECT_TRUE(TextLayout::HasFontFamily("Roboto Condensed"));
    EXPECT_TRUE(TextLayout::HasFontFamily("roboto condensed"));
    EXPECT_FALSE(TextLayout::HasFontFamily("No Such Face Sans"));
    EXPECT_FALSE(TextLayout::HasFontFamily(""));
}

}  // namespace
}  // namespace tollavex
