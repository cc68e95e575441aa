// SVG font lookups through the font's index answer what a scan of the
// font's children answers: glyphs (with ligatures and the missing glyph),
// the layout advance, and kerning pairs, on random fonts; the index follows
// the font's children as the object DOM changes them.
#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/fonts/svgtext.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMSVGFont;
using TIRN::Graphics2D::MMWChar;
using TIRN::MMS::Font;
using TIRN::MMS::SVGFontText;
using TIRN::MMS::SVGGlyphData;
using vesktest::Loader;

namespace {

const char Alphabet[] = "abcd";

std::string randomText(std::mt19937 &random, int most)
{
    std::string text;
    const int n = 1 + (int)(random() % (unsigned)most);
    for (int i = 0; i < n; ++i)
        text += Alphabet[random() % 4];
    return text;
}

std::string randomItem(std::mt19937 &random, bool texts)
{
    switch (random() % (texts ? 6 : 3)) {
    case 0:
        return "g" + std::to_string(random() % 12);
    case 1:
        return "nobody";
    case 2:
        return randomText(random, 2);
    case 3:
        return "U+6" + std::string(1, "1234"[random() % 4]) + "-6" + std::string(1, "234"[random() % 3]);
    case 4:
        return "U+6?";
    default:
        return "U+6" + std::string(1, "1234"[random() % 4]);
    }
}

std::string randomList(std::mt19937 &random, bool texts)
{
    std::string list = randomItem(random, texts);
    for (unsigned n = random() % 3; n > 0; --n)
        list += "," + randomItem(random, texts);
    return list;
}

// A font of random glyphs (texts over a small alphabet, with ligatures),
// missing-glyphs among them, and hkerns with random lists.
std::string randomFont(std::mt19937 &random)
{
    std::string font = "<font id='f' horiz-adv-x='500'><font-face font-family='R' units-per-em='1000'/>";
    for (int i = 0; i < 60; ++i) {
        switch (random() % 10) {
        case 0:
            font += "<missing-glyph horiz-adv-x='" + std::to_string(100 + i) + "' d='M0 0h" + std::to_string(i + 1) +
                    "v1z'/>";
            break;
        case 1:
        case 2:
        case 3: {
            std::string hkern = "<hkern k='" + std::to_string(i + 1) + "'";
            if (random() % 2)
                hkern += " g1='" + randomList(random, false) + "'";
            if (random() % 2)
                hkern += " u1='" + randomList(random, true) + "'";
            if (random() % 2)
                hkern += " g2='" + randomList(random, false) + "'";
            if (random() % 2)
                hkern += " u2='" + randomList(random, true) + "'";
            font += hkern + "/>";
            break;
        }
        case 4:
            font += "<glyph glyph-name='g" + std::to_string(random() % 12) + "' horiz-adv-x='" + std::to_string(i) +
                    "'/>";
            break;
        default:
            font += "<glyph unicode='" + randomText(random, 3) + "' glyph-name='g" + std::to_string(random() % 12) +
                    "' d='M0 0h" + std::to_string(i + 1) + "v2z'/>";
        }
    }
    return font + "</font>";
}

std::u16string wide(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

const MMWChar *w(const std::u16string &s)
{
    return reinterpret_cast<const MMWChar *>(s.c_str());
}

const SVGGlyphData Untouched = {nullptr, nullptr, 0x7777, nullptr, 77};

bool same(const SVGGlyphData &a, const SVGGlyphData &b)
{
    return a.name == b.name && a.outline == b.outline && a.advance == b.advance && a.unicode == b.unicode &&
           a.count == b.count;
}

MMSVGFont *fontOf(const Loader &loader)
{
    static const char16_t family[] = u"R";
    const TIRN::XML::XMLIdmapEntry *entry = loader.doc()->fontTable.getObject(family);
    return entry ? static_cast<MMSVGFont *>(entry->extra) : nullptr;
}

// Every lookup through the index answers as the scan does: glyphs for
// random texts (the missing record included, also whether it is written at
// all), and kerning for pairs of the glyphs found.
void expectIndexAnswersAsTheScan(const MMSVGFont *font, std::mt19937 &random)
{
    std::vector<SVGGlyphData> found;
    for (int i = 0; i < 200; ++i) {
        const std::u16string text = wide(randomText(random, 4));
        SVGGlyphData glyph = Untouched, missing = Untouched, scanGlyph = Untouched, scanMissing = Untouched;
        const int status = SVGFontText::getGlyphData(font, w(text), (uint32_t)text.size(), &glyph, &missing);
        const int scanStatus =
            SVGFontText::getGlyphDataByScan(font, w(text), (uint32_t)text.size(), &scanGlyph, &scanMissing);
        ASSERT_EQ(scanStatus, status);
        ASSERT_TRUE(same(scanGlyph, glyph));
        ASSERT_TRUE(same(scanMissing, missing));
        if (status == SVGFontText::GlyphFound)
            found.push_back(glyph);
        if (status != SVGFontText::NoGlyph)
            found.push_back(missing);
    }
    for (int i = 0; i < 400 && !found.empty(); ++i) {
        const SVGGlyphData &a = found[random() % found.size()], &b = found[random() % found.size()];
        ASSERT_EQ(SVGFontText::getKernDataByScan(font, a, b), SVGFontText::getKernData(font, a, b));
    }
}

} // namespace

TEST(FontIndex, AnswersAsTheScanOnRandomFonts)
{
    std::mt19937 random(46);
    int kerned = 0, ligatures = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Loader loader;
        const std::string font = randomFont(random);
        ASSERT_EQ(0, loader.load("<svg xmlns='http://www.w3.org/2000/svg'><defs>" + font + "</defs></svg>"));
        const MMSVGFont *record = fontOf(loader);
        ASSERT_NE(nullptr, record);
        expectIndexAnswersAsTheScan(record, random);
        ASSERT_NE(nullptr, record->index) << "the lookups went through the index";
        // The fonts do exercise what the index must get right.
        const std::u16string ab = u"ab";
        SVGGlyphData g = Untouched, m = Untouched;
        if (SVGFontText::getGlyphDataByScan(record, w(ab), 2, &g, &m) == SVGFontText::GlyphFound && g.count == 2)
            ++ligatures;
        if (font.find("<hkern") != std::string::npos)
            ++kerned;
    }
    EXPECT_GT(kerned, 30);
    EXPECT_GT(ligatures, 3);
}

TEST(FontIndex, TheLayoutAdvanceIsTheLoneCharactersGlyph)
{
    Loader loader;
    ASSERT_EQ(0, loader.load("<svg xmlns='http://www.w3.org/2000/svg'><font horiz-adv-x='900'>"
                             "<font-face font-family='R' units-per-em='1000'/><missing-glyph horiz-adv-x='100'/>"
                             "<glyph unicode='ab' horiz-adv-x='300'/><glyph unicode='a' horiz-adv-x='400'/>"
                             "</font></svg>"));
    TIRN::Graphics2D::MMStyle style = {};
    style.svgFont = fontOf(loader);
    style.fontSize = 1000 << 16;
    EXPECT_EQ(400 << 16, TIRN::MMS::svgGlyphWidthHelper(&style, 'a'));
    EXPECT_EQ(100 << 16, TIRN::MMS::svgGlyphWidthHelper(&style, 'z')) << "the missing glyph's";
}

TEST(FontIndex, FollowsTheFontsChildrenThroughTheObjectDom)
{
    Loader loader;
    ASSERT_EQ(0, loader.load("<svg xmlns='http://www.w3.org/2000/svg'><font id='f' horiz-adv-x='500'>"
                             "<font-face font-family='R'/><glyph id='a' unicode='a' glyph-name='A'/>"
                             "<hkern id='k' u1='a' u2='a' k='7'/></font>"
                             "<font id='other'><font-face font-family='O'/><glyph id='b' unicode='b'/></font></svg>"));
    const MMSVGFont *font = fontOf(loader);
    ASSERT_NE(nullptr, font);
    const std::u16string a = u"a", b = u"b";
    SVGGlyphData glyph = Untouched, missing = Untouched;
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(font, w(a), 1, &glyph, &missing));
    EXPECT_EQ(7 << 16, SVGFontText::getKernData(font, glyph, glyph));

    std::mt19937 random(7);
    unsigned error = 0;
    auto node = [&](const char *id) { return static_cast<SVGElement *>(SVGNode::addRef(loader.byId(id))); };
    SVGElement *fontNode = node("f"), *otherNode = node("other"), *glyphA = node("a"), *glyphB = node("b"),
               *hkern = node("k");

    // A glyph moved in from another font is found (taken out first, as the
    // script bindings' checks do).
    otherNode->removeChild(glyphB, error);
    fontNode->appendChild(glyphB, error);
    EXPECT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(font, w(b), 1, &glyph, &missing));
    expectIndexAnswersAsTheScan(font, random);
    // Kerning pairs and glyphs that go are no longer found.
    fontNode->removeChild(hkern, error);
    SVGGlyphData found = Untouched;
    ASSERT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(font, w(a), 1, &found, &missing));
    EXPECT_EQ(0, SVGFontText::getKernData(font, found, found));
    fontNode->removeChild(glyphA, error);
    EXPECT_EQ(SVGFontText::NoGlyph, SVGFontText::getGlyphData(font, w(a), 1, &glyph, &missing));
    expectIndexAnswersAsTheScan(font, random);
    // A glyph made by a script is found once it is in the font.
    SVGDocument *document = static_cast<SVGDocument *>(SVGNode::addRef(loader.doc()));
    SVGElement *added = document->createElementNS("http://www.w3.org/2000/svg", "glyph", error);
    ASSERT_NE(nullptr, added);
    added->setTraitNS(nullptr, "unicode", "d", error);
    fontNode->insertBefore(added, glyphB, error);
    const std::u16string d = u"d";
    EXPECT_EQ(SVGFontText::GlyphFound, SVGFontText::getGlyphData(font, w(d), 1, &glyph, &missing));
    expectIndexAnswersAsTheScan(font, random);
    // The removed elements go back, so that the document owns them again.
    fontNode->appendChild(hkern, error);
    fontNode->appendChild(glyphA, error);
    expectIndexAnswersAsTheScan(font, random);
    for (SVGNode *n : {(SVGNode *)fontNode, (SVGNode *)otherNode, (SVGNode *)glyphA, (SVGNode *)glyphB, (SVGNode *)hkern,
                       (SVGNode *)document, (SVGNode *)added})
        SVGNode::deleteRef(n);
}
