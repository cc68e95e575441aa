// Thai marks drawn with a Thai font (Debian's fonts-thai-tlwg): a tone mark
// with no vowel under it comes down towards its consonant, one above an
// upper vowel stays stacked over it, and marks over tall consonants are not
// moved into them.
#include "scoped_env.h"
#include "text_support.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>

using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Text;
using vesktest::Ink;
using vesktest::inkOf;
using vesktest::Scene;
using vesktest::textDocument;

namespace {

const char *const ThaiFolder = "/usr/share/fonts/truetype/tlwg";
const char *const ThaiFile = "Garuda.ttf";

// The font engine reads its font when the first context starts it, and
// stops when the last goes: while this lives, contexts made in it use the
// Thai font.
class ThaiFont
{
public:
    static bool installed() { return access((std::string(ThaiFolder) + "/" + ThaiFile).c_str(), R_OK) == 0; }

private:
    vesktest::ScopedEnv mPath{"PYM_RES_FONT_PATH", ThaiFolder};
    vesktest::ScopedEnv mFile{"PYM_RES_FONT_FILE", ThaiFile};
};

Ink thaiInk(const char *utf8)
{
    Scene s(120, 80);
    EXPECT_EQ(0, s.load(textDocument(std::string("<text x='10' y='60' font-size='40'>") + utf8 + "</text>", 120, 80)));
    EXPECT_EQ(0, s.drawAll());
    return inkOf(s);
}

TEST(TextThai, ToneMarksSitOnWhatIsBelowThem)
{
    ASSERT_TRUE(ThaiFont::installed()) << "fonts-thai-tlwg is in scripts/packages.txt";
    ThaiFont font;
    // KO KAI with MAI EK, alone and over SARA II.
    const Ink alone = thaiInk("\xE0\xB8\x81\xE0\xB9\x88");
    const Ink stacked = thaiInk("\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88");
    const Ink consonant = thaiInk("\xE0\xB8\x81");
    ASSERT_FALSE(alone.empty());
    // Without a vowel the mark comes down, still above the consonant.
    EXPECT_GT(alone.y1, stacked.y1);
    EXPECT_LT(alone.y1, consonant.y1);

    // The adjustment itself, with the Thai font's sizes.
    Scene s(10, 10);
    const uint16_t loweredMark[] = {0x0E01, 0x0E48, 0};
    const uint16_t overVowel[] = {0x0E01, 0x0E35, 0x0E48, 0};
    const uint16_t markBeforeVowel[] = {0x0E01, 0x0E48, 0x0E35, 0};
    const uint16_t vowelUnderDescender[] = {0x0E0D, 0x0E38, 0};
    const MMFixed lineBox = 40 << 16;
    EXPECT_GT(Text::performVerticalKerningForThai(1, &s.context, 1, loweredMark, lineBox), 0);
    EXPECT_EQ(0, Text::performVerticalKerningForThai(2, &s.context, 1, overVowel, lineBox));
    EXPECT_EQ(0, Text::performVerticalKerningForThai(1, &s.context, 2, markBeforeVowel, lineBox));
    EXPECT_EQ(0, Text::performVerticalKerningForThai(0, &s.context, 2, loweredMark, lineBox));
    // A lower vowel under YO YING goes down by how far YO YING reaches below
    // KO KAI, less a pixel: 2.34 pixels in Garuda at the default size.
    EXPECT_EQ(Text::performVerticalKerningForThai(1, &s.context, 1, vowelUnderDescender, lineBox), 153092);
}

} // namespace
