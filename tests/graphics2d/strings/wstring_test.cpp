// Wide-string length, comparison, copying and search: each answer at the
// ends of the strings, and copies that write exactly the units they promise
// (the destinations carry a guard unit after them).
#include "graphics2d/strings/mmwstring.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const MMWChar kGuard = 0xBEEF;

const MMWChar *w(const char16_t *s)
{
    return reinterpret_cast<const MMWChar *>(s);
}

std::vector<MMWChar> guarded(size_t units)
{
    return std::vector<MMWChar>(units, kGuard);
}

} // namespace

TEST(WideString, LengthCountsUnitsBeforeTheTerminator)
{
    EXPECT_EQ(MMwsstrlen(w(u"")), 0u);
    EXPECT_EQ(MMwsstrlen(w(u"a\u20AC\U0001F600")), 4u);
}

TEST(WideString, CompareAnswersMinusOneWhenTheFirstEndsFirst)
{
    struct Case {
        const char16_t *a;
        const char16_t *b;
        int expected;
    } cases[] = {
        { u"", u"", 0 },
        { u"abc", u"abc", 0 },
        { u"ab", u"abc", -1 },
        { u"", u"a", -1 },
        { u"abc", u"ab", 'c' },
        { u"abc", u"abd", 'c' - 'd' },
        { u"\uFFFF", u"a", 0xFFFF - 'a' },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MM_wstrcmp(w(c.a), w(c.b)), c.expected) << "case " << (&c - cases);
        EXPECT_EQ(wideStringCompare(w(c.a), w(c.b)), c.expected == 0);
    }
}

TEST(WideString, NCompareLooksAtMostNUnits)
{
    struct Case {
        const char16_t *a;
        const char16_t *b;
        uint32_t n;
        int expected;
    } cases[] = {
        { u"abc", u"xyz", 0, 0 },     { u"abc", u"abd", 2, 0 },  { u"abc", u"abd", 3, 'c' - 'd' },
        { u"ab", u"abc", 5, -1 },     { u"ab", u"ab", 5, 0 },    { u"abc", u"ab", 3, 'c' },
        { u"ab", u"abc", 2, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(MM_wstrncmp(w(c.a), w(c.b), c.n), c.expected) << c.n;
}

TEST(WideString, NCompareWithAShortFirstStringWantsEquality)
{
    EXPECT_TRUE(wideStringNCompare(w(u"abc"), w(u"abcdef"), 3));
    EXPECT_FALSE(wideStringNCompare(w(u"abc"), w(u"abX"), 3));
    EXPECT_FALSE(wideStringNCompare(w(u"abc"), w(u"ab"), 3));
    // a shorter than n: the whole strings must be equal.
    EXPECT_TRUE(wideStringNCompare(w(u"ab"), w(u"ab"), 5));
    EXPECT_FALSE(wideStringNCompare(w(u"ab"), w(u"abc"), 5));
}

TEST(WideString, NCopyWritesNPlusOneUnitsWhenTheSourceIsLonger)
{
    struct Case {
        const char16_t *source;
        uint32_t n;
        std::vector<MMWChar> written; // then the guard
    } cases[] = {
        { u"abcde", 3, { 'a', 'b', 'c', 0 } },
        { u"abc", 3, { 'a', 'b', 'c', 0 } },
        { u"ab", 5, { 'a', 'b', 0, 0, 0 } },
        { u"abc", 0, { 0 } },
        { u"", 2, { 0, 0 } },
    };
    for (const Case &c : cases) {
        std::vector<MMWChar> dst = guarded(8);
        EXPECT_EQ(MM_wstrncpy(dst.data(), w(c.source), c.n), dst.data());
        std::vector<MMWChar> expected = c.written;
        expected.resize(8, kGuard);
        EXPECT_EQ(dst, expected) << c.n;
    }
}

TEST(WideString, NarrowCopyWidensBytesAsUnsignedAndZeroFillsToN)
{
    std::vector<MMWChar> dst = guarded(6);
    MM_stowstrncpy(dst.data(), "a\xE9", 4);
    EXPECT_EQ(dst, (std::vector<MMWChar>{ 'a', 0xE9, 0, 0, kGuard, kGuard }));

    dst = guarded(6);
    MM_stowstrncpy(dst.data(), "abcdef", 3);
    EXPECT_EQ(dst, (std::vector<MMWChar>{ 'a', 'b', 'c', kGuard, kGuard, kGuard }));
}

TEST(WideString, FindAnswersTheFirstMatchOrTheTerminator)
{
    const MMWChar *s = w(u"abcb");
    EXPECT_EQ(MM_wstrchr(s, 'b'), s + 1);
    EXPECT_EQ(MM_wstrchr(s, 0), s + 4);
    EXPECT_EQ(MM_wstrchr(s, 'z'), nullptr);
}
