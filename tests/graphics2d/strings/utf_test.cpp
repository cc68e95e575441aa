// UTF-8, UTF-16 and UCS-4 conversions: valid text converts exactly as Qt
// converts it; broken text (cut, overlong, lone surrogates) converts without
// reading or writing out of bounds (inputs sit in heap blocks of exactly
// their size, so the sanitizers see any overrun); the six-byte scheme for
// code points beyond Unicode.
#include "graphics2d/strings/mmutf.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

struct Freer {
    void operator()(void *p) const { free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, Freer>;

std::vector<MMWChar> units(const MMWChar *s)
{
    return std::vector<MMWChar>(s, s + MMwsstrlen(s));
}

std::vector<uint32_t> codePoints(const uint32_t *s)
{
    return std::vector<uint32_t>(s, s + MMucs4Strlen(s));
}

// The bytes in a heap block of exactly their size: no terminator to lean on.
Owned<char> exactBytes(const std::vector<uint8_t> &bytes)
{
    char *copy = (char *)calloc(bytes.empty() ? 1 : bytes.size(), 1);
    if (!bytes.empty())
        memcpy(copy, bytes.data(), bytes.size());
    return Owned<char>(copy);
}

std::vector<MMWChar> decode(const std::vector<uint8_t> &bytes)
{
    Owned<char> input = exactBytes(bytes);
    Owned<MMWChar> out(MMstrUtf8ToWs(input.get(), bytes.size()));
    EXPECT_TRUE(out);
    return out ? units(out.get()) : std::vector<MMWChar>();
}

std::vector<uint8_t> encode(const std::vector<uint32_t> &ucs4)
{
    std::vector<uint32_t> terminated = ucs4;
    terminated.push_back(0);
    Owned<char> out(MMucs4ToUtf8(terminated.data(), ucs4.size()));
    EXPECT_TRUE(out);
    EXPECT_EQ(getUcs4ToUtf8Size(terminated.data()), strlen(out.get()));
    return std::vector<uint8_t>(out.get(), out.get() + strlen(out.get()));
}

// Valid UTF-8 of every sequence length and of the range ends.
const char *const kValidTexts[] = {
    "",
    "plain ASCII text, digits 0123456789 and ~",
    "caf\xC3\xA9 na\xC3\xAFve \xC3\x9F",                 // two-byte Latin
    "\xE2\x82\xAC 20 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC", // three-byte: euro, dash, CJK
    "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", // Arabic and Hebrew
    "\xE0\xB8\x81\xE0\xB8\xB4 \xE0\xB8\x99\xE0\xB9\x89\xE0\xB8\xB3",     // Thai with marks
    "\xF0\x9F\x98\x80 grin \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD A",          // emoji, modifier, then A
    "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", // range ends
};

} // namespace

TEST(Utf, TheEdgeCasesOfTheFormat)
{
    EXPECT_EQ(decode({ 0xE2, 0x82, 0xAC }), std::vector<MMWChar>{ 0x20AC });

    const MMWChar grin[] = { 0xD83D, 0xDE00, 0 };
    Owned<uint32_t> ucs4(MMutf16ToUcs4(grin, 2));
    EXPECT_EQ(codePoints(ucs4.get()), std::vector<uint32_t>{ 0x1F600 });
    Owned<char> utf8(MMutf16ToUtf8(grin));
    EXPECT_STREQ(utf8.get(), "\xF0\x9F\x98\x80");
}

TEST(Utf, ValidTextConvertsAsQtConvertsIt)
{
    for (const char *text : kValidTexts) {
        SCOPED_TRACE(text);
        const QString reference = QString::fromUtf8(text);
        const std::vector<MMWChar> expected(reference.utf16(), reference.utf16() + reference.size());
        const std::vector<uint8_t> bytes(text, text + strlen(text));
        EXPECT_EQ(decode(bytes), expected);

        std::vector<MMWChar> wide = expected;
        wide.push_back(0);
        Owned<char> back(MMutf16ToUtf8(wide.data()));
        ASSERT_TRUE(back);
        EXPECT_EQ(QByteArray(back.get()), reference.toUtf8());
    }
}

TEST(Utf, AFourByteSequenceNoLongerSwallowsTheNextCharacter)
{
    // Decoded as three bytes, the emoji's last byte would start a two-byte
    // sequence taking the A with it.
    EXPECT_EQ(decode({ 0xF0, 0x9F, 0x98, 0x80, 'A' }), (std::vector<MMWChar>{ 0xD83D, 0xDE00, 'A' }));
}

TEST(Utf, BrokenUtf8StaysInBounds)
{
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<MMWChar> expected;
    } cases[] = {
        // Sequences cut by the count end the string with U+FFFD.
        { { 'a', 0xC3 }, { 'a', 0xFFFD } },
        { { 0xE2, 0x82 }, { 0xFFFD } },
        { { 'x', 0xF0, 0x9F, 0x98 }, { 'x', 0xFFFD } },
        // Four-byte forms of nothing above U+FFFF: overlong, or beyond U+10FFFF.
        { { 0xF0, 0x80, 0x80, 0x80, 'b' }, { 0xFFFD, 'b' } },
        { { 0xF4, 0x90, 0x80, 0x80 }, { 0xFFFD } },
        // Continuation bytes are not checked: a stray one leads a two-byte
        // sequence, as it always did.
        { { 0x80, 0x41 }, { 0x01 } },
        // Five- and six-byte leads decode as three bytes.
        { { 0xF8, 0x88, 0x80 }, { 0x8200 } },
        { { 0xFC, 0x84, 0x80, 0x80, 'A' }, { 0xC100, 0x01 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.bytes), c.expected) << "case " << (&c - cases);
}

TEST(Utf, ZeroBytesGiveTheEmptyString)
{
    Owned<MMWChar> out(MMstrUtf8ToWs(nullptr, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(out.get()[0], 0);
}

TEST(Utf, LoneSurrogatesAreReportedAndCopiedUnchanged)
{
    struct Case {
        std::vector<MMWChar> utf16;
        std::vector<uint32_t> expected;
    } cases[] = {
        { { 0xD83D }, { 0xD83D } },              // high surrogate at the last index
        { { 'a', 0xDE00, 'b' }, { 'a', 0xDE00, 'b' } },
        { { 0xD83D, 'x' }, { 0xD83D, 'x' } },
        { { 0xDE00, 0xD83D }, { 0xDE00, 0xD83D } },
    };
    for (const Case &c : cases) {
        // No terminator inside the block: the count alone bounds the read.
        Owned<MMWChar> input((MMWChar *)malloc(c.utf16.size() * sizeof(MMWChar)));
        memcpy(input.get(), c.utf16.data(), c.utf16.size() * sizeof(MMWChar));
        vesktest::CaptureFd err(2);
        Owned<uint32_t> out(MMutf16ToUcs4(input.get(), c.utf16.size()));
        ASSERT_TRUE(out);
        EXPECT_EQ(codePoints(out.get()), c.expected) << "case " << (&c - cases);
        EXPECT_TRUE(err.text().contains("The sequence of UTF-16 string is in error"));

        // Straight to UTF-8: the bytes of the UCS-4 form (three-byte forms
        // of the lone surrogates).
        std::vector<MMWChar> terminated = c.utf16;
        terminated.push_back(0);
        Owned<char> direct(MMutf16ToUtf8(terminated.data()));
        Owned<char> viaUcs4(MMucs4ToUtf8(out.get(), c.expected.size()));
        ASSERT_TRUE(direct && viaUcs4);
        EXPECT_STREQ(direct.get(), viaUcs4.get());
    }
    const MMWChar lone[] = { 0xD83D, 'x', 0 };
    vesktest::CaptureFd err(2);
    Owned<char> bytes(MMutf16ToUtf8(lone));
    EXPECT_STREQ(bytes.get(), "\xED\xA0\xBDx");
}

TEST(Utf, CodePointsBeyondUnicodeTakeTheSixByteScheme)
{
    struct Case {
        std::vector<uint32_t> ucs4;
        std::vector<uint8_t> expected;
    } cases[] = {
        { { 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF }, { 0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF } },
        { { 0x10000, 0x10FFFF }, { 0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF } },
        { { 0x200000 }, { 0xF8, 0x88, 0x80, 0x80, 0x80 } },
        { { 0x3FFFFFF }, { 0xFB, 0xBF, 0xBF, 0xBF, 0xBF } },
        { { 0x4000000 }, { 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80 } },
        { { 0x7FFFFFFF }, { 0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF } },
        // No form: skipped.
        { { 'a', 0x110000, 0x1FFFFF, 0x80000000, 0xFFFFFFFF, 'b' }, { 'a', 'b' } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(encode(c.ucs4), c.expected) << "case " << (&c - cases);
}

TEST(Utf, Ucs4ToUtf8StopsAtTheCountOrAZero)
{
    const uint32_t text[] = { 'a', 'b', 0, 'c', 0 };
    Owned<char> two(MMucs4ToUtf8(text, 1));
    EXPECT_STREQ(two.get(), "a");
    Owned<char> upToZero(MMucs4ToUtf8(text, 4));
    EXPECT_STREQ(upToZero.get(), "ab");
}
