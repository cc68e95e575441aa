// SVG fonts: the document's font table, glyph lookup with ligatures and the
// missing glyph, Unicode ranges, kerning, and lines measured and drawn with
// glyph outlines.
#include "render/render_support.h"
#include "resource_host.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/fonts/svgtext.h"
#include "svg/namespaces/core/model/element.h"

#include "graphics2d/text/mmtextlayout.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <memory>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMContext2D;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::Graphics2D::MMSVGFont;
using TIRN::Graphics2D::MMWChar;
using TIRN::MMS::Font;
using TIRN::MMS::SVGFontText;
using TIRN::MMS::SVGGlyphData;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const MMFixed One = 0x10000;
const uint32_t Black = 0xFF000000u;

std::u16string wide(const char *text)
{
    std::u16string out;
    for (const char *p = text; *p; ++p)
        out += (char16_t)(unsigned char)*p;
    return out;
}

const MMWChar *w(const std::u16string &s)
{
    return reinterpret_cast<const MMWChar *>(s.c_str());
}

double toDouble(MMFixed v)
{
    return v / 65536.0;
}

// Glyphs are boxes, so that what they cover is known exactly: "A" and "B"
// 500 wide and 700 high, "f" 400 wide, "i" 300, and the "ffi" ligature, whose
// box is lower (300 high) so that it can be told from three single glyphs.
const char *const TestFont =
    "<font id='font' horiz-adv-x='500'>"
    "<font-face font-family='Boxes' units-per-em='1000'/>"
    "<glyph unicode='ffi' glyph-name='ffi' horiz-adv-x='1100' d='M0 0h1100v300h-1100z'/>"
    "<glyph unicode='f' glyph-name='f' horiz-adv-x='400' d='M0 0h400v700h-400z'/>"
    "<glyph unicode='i' glyph-name='i' horiz-adv-x='300' d='M0 0h300v700h-300z'/>"
    "<glyph unicode='A' glyph-name='A' d='M0 0h500v700h-500z'/>"
    "<glyph unicode='B' glyph-name='B'><path d='M0 0h500v700h-500z'/></glyph>"
    "<glyph unicode=' ' horiz-adv-x='250'/>"
    "<hkern u1='U+0041-005A' u2='U+0041-005A' k='100'/>"
    "</font>";

std::string document(const std::string &defs, const std::string &body = "")
{
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'><defs>" + defs + "</defs>" + body +
           "</svg>";
}

struct FontScene : Scene {
    explicit FontScene(const std::string &defs, const std::string &body = "") : Scene(200, 100)
    {
        status = load(document(defs, body));
    }

    MMSVGFont *font(const char *family = "Boxes") const
    {
        std::u16string key = wide(family);
        const TIRN::XML::XMLIdmapEntry *entry = doc()->fontTable.getObject(key.c_str());
        if (!entry || entry->kind != TIRN::MMS::FontEntryKind)
            return nullptr;
        return static_cast<MMSVGFont *>(entry->extra);
    }

    // The style of a black text in the font at size.
    void useFont(MMFixed size, MMSVGFont *f)
    {
        context.style.svgFont = f;
        context.style.fontSize = size;
        context.style.fontStyle = 0;
        context.style.textAnchor = 0;
        context.style.fillPaint.kind = TIRN::Graphics2D::MM_PAINT_SOLID;
        context.style.fillPaint.colour = Black;
        context.style.fillPaint.opacity = One;
        context.style.strokePaint.kind = TIRN::Graphics2D::MM_PAINT_NONE;
        context.style.ctm = context.style.viewportMatrix;
    }

    // How far a line moves the pen.
    double advance(const char *text)
    {
        std::u16string s = wide(text);
        MMFixed x = 0, y = 0;
        EXPECT_EQ(0, SVGFontText::renderSVGText(&context, w(s), &x, &y, 0, 0, false, 0));
        return toDouble(x);
    }

    int status;
};

// ---- the font table ----

TEST(SvgFontTable, AFontIsRegisteredUnderItsFirstFamilyWithItsScale)
{
    struct Case {
        const char *fontFace;
        const char *family;
        double unitsPerEm;
    } cases[] = {
        {"<font-face font-family='Boxes, serif' units-per-em='2048'/>", "Boxes", 2048},
        {"<font-face font-family='Boxes'/>", "Boxes", 1000},
        // A units-per-em of 0 or less would make no sense as a scale.
        {"<font-face font-family='Boxes' units-per-em='0'/>", "Boxes", 1000},
        {"<font-face font-family='Boxes' units-per-em='-16'/>", "Boxes", 1000},
        {"<font-face font-family=\"'Two words'\"/>", "Two words", 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fontFace);
        FontScene s(std::string("<font id='font' horiz-origin-x='50'>") + c.fontFace + "</font>");
        ASSERT_EQ(0, s.status);
        MMSVGFont *f = s.font(c.family);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(s.byId("font"), f->font);
        EXPECT_DOUBLE_EQ(c.unitsPerEm, toDouble(f->unitsPerEm));
        EXPECT_DOUBLE_EQ(50.0, toDouble(f->horizOriginX));
        EXPECT_EQ(nullptr, s.font("serif"));
    }
}

TEST(SvgFontTable, AFontWithoutAFamilyIsNotRegistered)
{
    for (const char *defs : {"<font><glyph unicode='A'/></font>", "<font><font-face units-per-em='1000'/></font>"}) {
        SCOPED_TRACE(defs);
        FontScene s(defs);
        ASSERT_EQ(0, s.status);
        EXPECT_EQ(0u, s.doc()->fontTable.getCount());
        EXPECT_EQ(Font::NotRegistered, Font::prepareSVGFont(s.doc()->firstChild->firstChild->firstChild, nullptr));
    }
}

TEST(SvgFontTable, TheStyleOfATextPicksTheFontByItsFirstFamily)
{
    FontScene s(TestFont, "<text id='svg' font-family='Boxes, serif'>A</text>"
                          "<text id='platform' font-family='serif, Boxes'>A</text>");
    ASSERT_EQ(0, s.status);
    struct Case {
        const char *id;
        MMSVGFont *expected;
    } cases[] = {{"svg", s.font()}, {"platform", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        XMLElement *text = s.byId(c.id);
        ASSERT_EQ(0, s.renderer.applyAncestors(text));
        ASSERT_EQ(0, s.renderer.preAction(text));
        EXPECT_EQ(c.expected, s.context.style.svgFont);
        s.renderer.postAction(text);
        s.renderer.unapplyAncestors(text);
    }
}

TEST(SvgFontTable, ADestroyedFontMeasuresNothing)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    MMSVGFont *f = s.font();
    ASSERT_NE(nullptr, f);
    s.useFont(20 * One, f);
    EXPECT_DOUBLE_EQ(10.0, toDouble(TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'A')));
    XMLElement *font = s.byId("font");
    ASSERT_EQ(0, font->parent->removeChild(font));
    TIRN::MMS::Element::destroy(font);
    // The record outlives its font: a style that still points at it is safe.
    EXPECT_EQ(f, s.font());
    EXPECT_EQ(nullptr, f->font);
    EXPECT_EQ(0, TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'A'));
    EXPECT_DOUBLE_EQ(0.0, s.advance("AAA"));
}

TEST(SvgFontTable, AFontOutsideDefsDrawsNothingItself)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
                        "<font><font-face font-family='Boxes'/>"
                        "<glyph unicode='A' d='M0 0h100v100h-100z'/>"
                        "<glyph unicode='B'><path d='M0 0h100v100h-100z'/></glyph>"
                        "<missing-glyph><path d='M0 0h100v100h-100z'/></missing-glyph>"
                        "</font></svg>"));
    ASSERT_EQ(0, s.drawAll());
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7)
            ASSERT_EQ(0u, s.pixel(x, y)) << x << "," << y;
}

// A host that answers every request at once, while the document that asks
// is still being read.
struct EagerHost : vesktest::ResourceHost {
    explicit EagerHost(MMGPlayer *player) : ResourceHost(player)
    {
        recordRequest = player->requestResource;
        player->requestResource = answerNow;
    }
    static void answerNow(void *self, const char *url, int type, TIRN::MMS::Document *document)
    {
        recordRequest(self, url, type, document);
        static_cast<EagerHost *>(self)->answerRequests();
    }
    static TIRN::MMS::DocumentHost::RequestResource recordRequest;
};
TIRN::MMS::DocumentHost::RequestResource EagerHost::recordRequest = nullptr;

TEST(SvgFontTable, AFontFaceUriMakesAnotherDocumentsFontOneOfThisDocuments)
{
    Scene s(100, 100);
    auto host = std::make_unique<EagerHost>(s.player);
    host->files["file:///skins/fonts.svg"] =
        document(std::string(TestFont) + "<font id='other'><font-face font-family='Other'/></font>");
    // The first reference brings the file in; the second finds it there.
    ASSERT_EQ(0, s.load(document("<font-face font-family='Mine'><font-face-src>"
                                 "<font-face-uri xlink:href='fonts.svg#other'/>"
                                 "<font-face-uri xlink:href='fonts.svg#font'/>"
                                 "</font-face-src></font-face>")));
    std::u16string key = wide("Boxes");
    const TIRN::XML::XMLIdmapEntry *entry = s.doc()->fontTable.getObject(key.c_str());
    ASSERT_NE(nullptr, entry);
    ASSERT_EQ(TIRN::MMS::FontEntryKind, entry->kind);
    MMSVGFont *f = static_cast<MMSVGFont *>(entry->extra);
    ASSERT_NE(nullptr, f->font);
    EXPECT_NE(s.doc(), f->font->ownerDocument);
    s.context.style.svgFont = f;
    s.context.style.fontSize = 20 * One;
    EXPECT_DOUBLE_EQ(10.0, toDouble(TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'A')));
    // The other document goes first: this document's record forgets its font.
    host.reset();
    EXPECT_EQ(nullptr, f->font);
    EXPECT_EQ(0, TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'A'));
}

// ---- glyph lookup ----

TEST(SvgFontGlyphs, ALigatureIsUsedOnlyWhenAllItsCharactersFollow)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    struct Case {
        const char *text;
        uint32_t length; // of the text handed over
        const char *glyph;
        uint32_t count;
    } cases[] = {
        {"ffi", 3, "ffi", 3},
        {"ffix", 4, "ffi", 3},
        {"ff", 2, "f", 1},
        // The text ends before the ligature's last character: what follows
        // it in memory is never read.
        {"ffi", 2, "f", 1},
        {"if", 2, "i", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text, c.length));
        std::u16string t = wide(c.text);
        SVGGlyphData glyph = {}, missing = {};
        ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(s.font(), w(t), c.length, &glyph, &missing));
        EXPECT_EQ(wide(c.glyph), std::u16string(reinterpret_cast<const char16_t *>(glyph.name)));
        EXPECT_EQ(c.count, glyph.count);
        EXPECT_NE(nullptr, glyph.outline);
    }
}

TEST(SvgFontGlyphs, AdvancesOutlinesAndTheMissingGlyph)
{
    FontScene s("<font horiz-adv-x='600'><font-face font-family='Boxes'/>"
                "<glyph unicode='a' horiz-adv-x='300' d='M0 0h10v10z'/>"
                "<missing-glyph d='M0 0h20v20z'/>"
                "<glyph unicode='b'><path d='M0 0h5v5z'/></glyph>"
                "</font>");
    ASSERT_EQ(0, s.status);
    SVGGlyphData glyph = {}, missing = {};
    std::u16string a = wide("a"), b = wide("b"), z = wide("z");
    // 'a' is found before the missing glyph is met.
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(s.font(), w(a), 1, &glyph, &missing));
    EXPECT_DOUBLE_EQ(300.0, toDouble(glyph.advance));
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(s.font(), w(b), 1, &glyph, &missing));
    EXPECT_DOUBLE_EQ(600.0, toDouble(glyph.advance)); // the font's
    ASSERT_NE(nullptr, glyph.outline);                // the path child's
    EXPECT_EQ(5 * One, glyph.outline->points[1].x);
    ASSERT_EQ(SVGFontText::MissingGlyphOnly, SVGFontText::getGlyphData(s.font(), w(z), 1, &glyph, &missing));
    EXPECT_EQ(1u, missing.count);
    EXPECT_DOUBLE_EQ(600.0, toDouble(missing.advance));
    ASSERT_NE(nullptr, missing.outline);
    EXPECT_EQ(20 * One, missing.outline->points[1].x);
}

TEST(SvgFontGlyphs, UnicodeRanges)
{
    struct Case {
        const char *range;
        std::vector<MMWChar> inside;
        std::vector<MMWChar> outside;
    } cases[] = {
        {"U+004?", {0x40, 0x45, 0x4F}, {0x3F, 0x50, 0x04}},
        {"U+0041-005A", {'A', 'M', 'Z'}, {'@', '[', 'a'}},
        {"U+00??", {0x00, 0x80, 0xFF}, {0x100, 0x1FF, 0xFFFF}},
        {"U+e9", {0xE9}, {0xE8, 0xEA, 0x9E}},
        // A value beyond 16 bits covers no 16-bit character.
        {"U+1F600", {}, {0xF600, 0x1F60, 0x0}},
        {"U+10041-1005A", {}, {'A', 'M', 'Z'}},
        // A hyphen without a last value covers nothing.
        {"U+41-", {}, {'A', 0, 0xFFFF}},
        {"A", {}, {'A'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range);
        std::u16string r = wide(c.range);
        for (MMWChar ch : c.inside)
            EXPECT_TRUE(SVGFontText::matchUnicodeRange(w(r), (uint32_t)r.size(), ch)) << ch;
        for (MMWChar ch : c.outside)
            EXPECT_FALSE(SVGFontText::matchUnicodeRange(w(r), (uint32_t)r.size(), ch)) << ch;
    }
}

TEST(SvgFontGlyphs, AnHkernOverTheCapitalsKernsEveryCapitalPair)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            std::u16string ua(1, a), ub(1, b);
            SVGGlyphData first = {nullptr, nullptr, 0, w(ua), 1}, second = {nullptr, nullptr, 0, w(ub), 1};
            ASSERT_DOUBLE_EQ(100.0, toDouble(SVGFontText::getKernData(s.font(), first, second))) << a << b;
        }
    }
    std::u16string A = wide("A"), f = wide("f");
    SVGGlyphData capital = {nullptr, nullptr, 0, w(A), 1}, small = {nullptr, nullptr, 0, w(f), 1};
    EXPECT_EQ(0, SVGFontText::getKernData(s.font(), capital, small));
    EXPECT_EQ(0, SVGFontText::getKernData(s.font(), small, capital));
}

TEST(SvgFontGlyphs, KerningByNameOrTextTakesTheFirstHkernThatApplies)
{
    FontScene s("<font><font-face font-family='Boxes'/>"
                "<hkern g1='one' g2='two' k='10'/>"
                "<hkern u1='x,y' u2='z' k='20'/>"
                "<hkern g1='one' u2='z' k='30'/>"
                "<hkern g1='one' k='40'/>"
                "</font>");
    ASSERT_EQ(0, s.status);
    std::u16string one = wide("one"), two = wide("two"), x = wide("x"), y = wide("y"), z = wide("z"),
                   xy = wide("xy");
    auto glyph = [&](const std::u16string &name, const std::u16string &text) {
        return SVGGlyphData{w(name), nullptr, 0, w(text), (uint32_t)text.size()};
    };
    struct Case {
        SVGGlyphData first, second;
        double k;
    } cases[] = {
        {glyph(one, x), glyph(two, y), 10}, {glyph(two, y), glyph(one, z), 20}, {glyph(one, xy), glyph(two, z), 10},
        {glyph(one, xy), glyph(one, z), 30}, {glyph(two, xy), glyph(one, z), 0},
        // An hkern without a second list applies to no pair.
        {glyph(one, xy), glyph(two, y), 10}, {glyph(one, xy), glyph(one, y), 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(c.k, toDouble(SVGFontText::getKernData(s.font(), c.first, c.second)));
}

TEST(SvgFontGlyphs, AListItemHoldingAZeroNamesNoShorterText)
{
    // The glyph's text is "x" in a block of its own; the item "x", 0, "y"
    // must not be compared past the glyph text's end.
    const std::string defs = std::string("<font><font-face font-family='Boxes'/><glyph unicode='x' glyph-name='x'/>"
                                         "<glyph unicode='z'/><hkern u1='x") +
                             '\0' + "y' g1='x" + '\0' + "y' u2='z' k='10'/></font>";
    FontScene s(defs);
    ASSERT_EQ(0, s.status);
    std::u16string x = wide("x"), z = wide("z");
    SVGGlyphData first = {}, second = {}, missing = {};
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(s.font(), w(x), 1, &first, &missing));
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(s.font(), w(z), 1, &second, &missing));
    EXPECT_EQ(0, SVGFontText::getKernData(s.font(), first, second));
}

// ---- measuring ----

TEST(SvgFontLines, AdvancesAreScaledFromFontUnits)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    // 500 units at 20 / 1000: 10.0.
    EXPECT_DOUBLE_EQ(10.0, toDouble(TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'A')));
    // A lone 'f' is drawn with its own glyph, not the ligature that begins with it.
    EXPECT_DOUBLE_EQ(8.0, toDouble(TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'f')));
    EXPECT_EQ(0, TIRN::MMS::svgGlyphWidthHelper(&s.context.style, 'z'));
    struct Case {
        const char *text;
        double advance;
    } cases[] = {
        {"A", 10.0},
        {"ffi", 22.0},     // one ligature of 1100
        {"ff", 16.0},      // two single glyphs
        {"AB", 18.0},      // kerned by 100
        {"AzB", 20.0},     // z has no glyph: no advance, and the kerning restarts
        {"zzz", 0.0},
        {"  A \t\n B ", 10.0 + 5.0 + 10.0 + 5.0}, // white space collapsed, the leading space dropped
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(c.advance, s.advance(c.text)) << c.text;
    s.context.style.preserveSpace = 1;
    EXPECT_DOUBLE_EQ(5.0 + 10.0 + 5.0 + 5.0, s.advance(" A\t\n\r"));
}

TEST(SvgFontLines, TextLayoutsMeasureCharactersInTheFont)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    ASSERT_NE(nullptr, s.context.textLayoutManager);
    TIRN::Graphics2D::MMTextLayout *layout = s.context.textLayoutManager->createTextLayout();
    ASSERT_NE(nullptr, layout);
    std::u16string t = wide("AAf");
    EXPECT_EQ(0, layout->appendText(w(t), s.context.style));
    EXPECT_EQ(0, layout->compose(0));
    // Character by character: 10 + 10 + 8.
    ASSERT_EQ(1, layout->getLineCount());
    EXPECT_DOUBLE_EQ(28.0, toDouble(layout->getLine(1)->width));
    s.context.textLayoutManager->destroyTextLayout(layout);
}

TEST(SvgFontLines, TheOriginShiftAndListedPositions)
{
    FontScene s("<font horiz-adv-x='500' horiz-origin-x='100'><font-face font-family='Boxes'/>"
                "<glyph unicode='A' d='M0 0h500v700h-500z'/></font>");
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    // The first glyph starts 100 units left of the pen.
    EXPECT_DOUBLE_EQ(-2.0 + 30.0, s.advance("AAA"));
    MMFixed xs[3] = {5 * One, 50 * One, 90 * One}, ys[3] = {10 * One, 20 * One, 30 * One};
    s.context.style.xList = xs;
    s.context.style.yList = ys;
    std::u16string t = wide("AAAA");
    struct Case {
        uint32_t xCount, yCount, firstIndex;
        double x, y;
    } cases[] = {
        {3, 3, 0, 90.0 + 20.0, 30.0}, // the last listed position, then two advances
        {3, 3, 2, 90.0 + 40.0, 30.0}, // the line starts at list index 2
        {3, 3, 3, 39.0 - 2.0 + 40.0, 40.0}, // past the lists: the pen
        {1, 1, 0, 39.0 - 2.0 + 40.0, 40.0}, // a single value is the pen's start, not a list
    };
    for (const Case &c : cases) {
        MMFixed x = 39 * One, y = 40 * One;
        ASSERT_EQ(0, SVGFontText::renderSVGText(&s.context, w(t), &x, &y, c.xCount, c.yCount, false, c.firstIndex));
        EXPECT_DOUBLE_EQ(c.x, toDouble(x)) << c.firstIndex;
        EXPECT_DOUBLE_EQ(c.y, toDouble(y)) << c.firstIndex;
    }
    MMFixed x = 0, y = 0;
    EXPECT_EQ(TIRN::ST_INVALID_VALUE, SVGFontText::renderSVGText(&s.context, nullptr, &x, &y, 0, 0, false, 0));
}

TEST(SvgFontLines, TextAnchorMovesOnlyTextWithoutPositionLists)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    std::u16string a = wide("ABA"), b = wide("A");
    const MMWChar *lines[2] = {w(a), w(b)}; // 10 + 8 + 8, and 10
    MMFixed xs[3] = {0, 0, 0};
    struct Case {
        uint8_t anchor;
        uint32_t xCount;
        double x;
    } cases[] = {
        {0, 0, 100.0}, {1, 0, 100.0 - 18.0}, {2, 0, 100.0 - 36.0}, {1, 1, 100.0 - 18.0},
        {1, 3, 100.0}, // positions are listed: middle does not move the text
        {2, 3, 100.0},
    };
    for (const Case &c : cases) {
        s.context.style.textAnchor = c.anchor;
        s.context.style.xList = xs;
        s.context.style.xCount = c.xCount;
        MMFixed x = 100 * One;
        SVGFontText::applyAnchor(&s.context, lines, 2, &x);
        EXPECT_DOUBLE_EQ(c.x, toDouble(x)) << (int)c.anchor << " " << c.xCount;
    }
}

// ---- drawing ----

// The user box of a line drawn in bounds mode.
MMFixedRegion boundsOf(FontScene &s, const char *text, MMFixed x, MMFixed y)
{
    std::u16string t = wide(text);
    const MMWChar *line = w(t);
    s.context.style.ctm = TIRN::Graphics2D::MMMatrix2D::identity();
    s.context.style.drawFlags |= TIRN::Graphics2D::MM_DRAW_BOUNDS;
    EXPECT_EQ(0, SVGFontText::drawSVGText(&s.context, &line, 1, x, y));
    s.context.style.drawFlags &= ~TIRN::Graphics2D::MM_DRAW_BOUNDS;
    return s.context.bbox;
}

TEST(SvgFontDrawing, ItalicsLeanTwentyDegrees)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    MMFixedRegion upright = boundsOf(s, "A", 10 * One, 50 * One);
    EXPECT_NEAR(10.0, toDouble(upright.x1), 0.01);
    EXPECT_NEAR(20.0, toDouble(upright.x2), 0.01);
    EXPECT_NEAR(36.0, toDouble(upright.y1), 0.01);
    EXPECT_NEAR(50.0, toDouble(upright.y2), 0.01);
    const double lean = 14.0 * tan(20.0 * M_PI / 180.0);
    for (uint32_t slant : {1u, 2u}) {
        s.context.style.fontStyle = slant << 4;
        MMFixedRegion italic = boundsOf(s, "A", 10 * One, 50 * One);
        // The baseline stays; the top leans right.
        EXPECT_NEAR(10.0, toDouble(italic.x1), 0.01);
        EXPECT_NEAR(20.0 + lean, toDouble(italic.x2), 0.01);
        EXPECT_NEAR(36.0, toDouble(italic.y1), 0.01);
    }
}

TEST(SvgFontDrawing, RotatedGlyphsTurnAboutThePen)
{
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    MMFixed quarter = 90 * One;
    s.context.style.rotateList = &quarter;
    s.context.style.rotateCount = 1;
    // Turned a quarter clockwise, the glyph lies right of the pen, below the baseline.
    MMFixedRegion box = boundsOf(s, "A", 10 * One, 50 * One);
    EXPECT_NEAR(10.0, toDouble(box.x1), 0.01);
    EXPECT_NEAR(24.0, toDouble(box.x2), 0.01);
    EXPECT_NEAR(50.0, toDouble(box.y1), 0.01);
    EXPECT_NEAR(60.0, toDouble(box.y2), 0.01);
}

// Whether every pixel of the box (whole pixels, inclusive) has the colour.
bool filled(const Scene &s, int x1, int y1, int x2, int y2, uint32_t colour)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (s.pixel(x, y) != colour)
                return false;
    return true;
}

TEST(SvgFontDrawing, GlyphOutlinesArePaintedAtTheirPlaces)
{
    // "ffi A B" at size 20 from (10, 50): the ligature 22 x 6, a space of 5,
    // then A and B (kerned by 2: no space between them kerns... the space has
    // no kerning) each 10 x 14.
    FontScene s(TestFont);
    ASSERT_EQ(0, s.status);
    s.useFont(20 * One, s.font());
    std::u16string t = wide("ffi AB");
    const MMWChar *line = w(t);
    ASSERT_EQ(0, SVGFontText::drawSVGText(&s.context, &line, 1, 10 * One, 50 * One));
    // Ink boxes, their edge pixels left out (outlines are scaled by
    // 20 / 1000 in 16.16, a hair small). Pixel (i, j) covers user i .. i + 1
    // and j .. j + 1 in this scene.
    EXPECT_TRUE(filled(s, 11, 45, 30, 48, Black)); // the ligature: x 10..32, y 44..50
    EXPECT_EQ(0u, s.pixel(20, 42));                // not three tall glyphs
    EXPECT_TRUE(filled(s, 38, 37, 45, 48, Black)); // A: x 37..47
    EXPECT_TRUE(filled(s, 46, 37, 53, 48, Black)); // B: x 45..55, kerned 2 into A
    EXPECT_EQ(0u, s.pixel(56, 45));
    EXPECT_EQ(0u, s.pixel(34, 45)); // the space
    EXPECT_EQ(0u, s.pixel(40, 34));
    EXPECT_EQ(0u, s.pixel(40, 51));
    // The drawn box covers the ink, in device pixels.
    EXPECT_NEAR(10.0, toDouble(s.context.bbox.x1), 1.0);
    EXPECT_NEAR(55.0, toDouble(s.context.bbox.x2), 1.0);
    EXPECT_NEAR(36.0, toDouble(s.context.bbox.y1), 1.0);
    EXPECT_NEAR(50.0, toDouble(s.context.bbox.y2), 1.0);
}

} // namespace

namespace {

TEST(SvgFontDrawing, ATextElementInTheFontIsDrawnWithItsGlyphs)
{
    // A text element naming the font draws its characters with the glyph
    // outlines where the layout places them: "AB" at size 20 from (10, 50),
    // each glyph 10 x 14 and advancing 10 (the layout places characters one
    // by one, so no kerning pair applies here).
    // Text layouts need the rasteriser's font even when an SVG font draws.
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
    FontScene s(TestFont, "<text x='10' y='50' font-family='Boxes' font-size='20'>AB</text>");
    ASSERT_EQ(0, s.status);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_TRUE(filled(s, 11, 38, 18, 48, Black)); // A: x 10..20, y 36..50
    EXPECT_TRUE(filled(s, 21, 38, 28, 48, Black)); // B: x 20..30
    EXPECT_EQ(0u, s.pixel(8, 45));
    EXPECT_EQ(0u, s.pixel(31, 45));
    EXPECT_EQ(0u, s.pixel(15, 34));
    EXPECT_EQ(0u, s.pixel(15, 51));
}

} // namespace
