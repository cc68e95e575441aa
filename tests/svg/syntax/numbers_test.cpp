// Reading numbers and lengths: the 16.16 encoding, units, saturation.
#include "svg/namespaces/core/syntax/numbers.h"

#include <gtest/gtest.h>
#include <math.h>
#include <random>
#include <stdlib.h>
#include <string.h>
#include <string>

using namespace TIRN::XML;

namespace {
size_t real(const char *text, MMFixed *value)
{
    return readReal(text, strlen(text), value);
}
} // namespace

TEST(ReadReal, TheEncodingOfDecimalText)
{
    struct Case {
        const char *text;
        size_t consumed; // 0: no number
        MMFixed value;
    };
    const Case cases[] = {
        {"12.5", 4, 0xC7FFF},
        {"-0.5", 4, -0x7FFF},
        {"0.5", 3, 0x7FFF},
        {"1e2", 3, 100 << 16},
        {"1E-1", 4, 0x1999},          // 1.0 / 10, truncated
        {"2.5e1", 5, 0x190000 - 10},  // 2.4999.. x 10
        {"1e", 0, 0},
        {"1e.5", 0, 0},
        {"1e2.5", 0, 0},
        {"  7  ", 5, 7 << 16},
        {".25", 3, 0x3FFF},
        {"5.", 1, 5 << 16},           // a '.' without digits is not part of it
        {"-", 0, 0},
        {"+3", 2, 3 << 16},
        {"- 3", 3, -(3 << 16)},
        {"1em", 1, 1 << 16},          // 'e' before 'm' or 'x' starts a unit
        {"2ex", 1, 2 << 16},
        {"70000", 5, (MMFixed)(((70000u) << 16))}, // only the low 16 bits of the whole part stay
        {"0.1234567891234", 15, 0x1F9A},
        {"abc", 0, 0},
    };
    for (const Case &c : cases) {
        MMFixed v = 0;
        EXPECT_EQ(real(c.text, &v), c.consumed) << c.text;
        if (c.consumed) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ReadReal, HugeExponentsSaturateAtOnce)
{
    // A loop of two thousand million steps would not finish; these return
    // once the value saturates or reaches zero.
    struct Case {
        const char *text;
        MMFixed value;
    };
    const Case cases[] = {
        {"1e2000000000", 0x7FFFFFFF},
        {"-1e2000000000", -0x7FFFFFFF},
        {"1e-2000000000", 0},
        {"1e99999999999999999999", 0x7FFFFFFF},
        {"0e2000000000", 0},
        {"30000e1", 0x7FFFFFFF},
    };
    for (const Case &c : cases) {
        MMFixed v = 1;
        EXPECT_EQ(real(c.text, &v), strlen(c.text)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(ReadInt, SaturatesInsteadOfOverflowing)
{
    struct Case {
        const char *text;
        size_t consumed;
        int32_t value;
        bool negative;
    };
    const Case cases[] = {
        {"42", 2, 42, false},           {"-42", 3, -42, true},
        {"- 7", 3, -7, true},           {"-0", 2, 0, true},
        {"2147483647", 10, 2147483647, false},
        {"2147483648", 10, 2147483647, false},
        {"99999999999999999999", 20, 2147483647, false},
        {"-99999999999999999999", 21, -2147483647, true},
        {".5", 0, 0, false},            {"+", 0, 0, false},
    };
    for (const Case &c : cases) {
        int32_t v = 1;
        bool negative = false;
        EXPECT_EQ(readInt(c.text, c.text + strlen(c.text), &v, &negative), c.consumed) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(negative, c.negative) << c.text;
    }
}

TEST(ReadNumber, UnitsAndTheirTags)
{
    struct Case {
        const char *text;
        size_t consumed;
        MMFixed value;
    };
    const Case cases[] = {
        {"10%", 3, 0xA0003},
        {"2in", 3, (192 << 16) | UNIT_IN | UNIT_FLAG},
        {"3pt", 3, (3 << 16) | UNIT_PT | UNIT_FLAG},
        {"1.5em", 5, 0x17FE0 | UNIT_EM | UNIT_FLAG}, // 1.5 read as 0x17FFF, low bits replaced
        {"1pc", 3, (16 << 16) | UNIT_PC | UNIT_FLAG},
        {"5px", 3, 5 << 16},
        {"12.5", 4, 0xC7FFE},  // bit 0 cleared without a unit
        {"4xyz", 1, 4 << 16},  // unknown letters stay unread
        {"4 %", 3, 0x40003},
        {"4Cm", 1, 4 << 16},   // units are lower case
    };
    for (const Case &c : cases) {
        MMFixed v = 0;
        EXPECT_EQ(readNumber(c.text, strlen(c.text), &v, 96), c.consumed) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Centimetres and millimetres convert through their units per inch.
    MMFixed cm, mm;
    ASSERT_EQ(readNumber("2.54cm", 6, &cm, 96), 6u);
    EXPECT_NEAR((cm >> 16) + (cm & 0xFFE0) / 65536.0, 96.0, 0.01);
    EXPECT_EQ(cm & UNIT_BITS, UNIT_CM | UNIT_FLAG);
    ASSERT_EQ(readNumber("25.4mm", 6, &mm, 96), 6u);
    EXPECT_NEAR((mm >> 16) + (mm & 0xFFE0) / 65536.0, 96.0, 0.01);
}

TEST(ReadReal, AgreesWithStrtodThroughTheTruncation)
{
    // The fraction's digit weights are floor(2^32 / 10^k) and the sum is
    // truncated, so the result may sit one unit (1/65536) below
    // trunc(strtod(text) x 65536), never further and never above.
    std::mt19937 random(23);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (random() % 2)
            text += '-';
        text += std::to_string(random() % 32768);
        int decimals = (int)(random() % 10);
        if (decimals) {
            text += '.';
            for (int k = 0; k < decimals; ++k)
                text += (char)('0' + random() % 10);
        }
        MMFixed v;
        ASSERT_EQ(real(text.c_str(), &v), text.size()) << text;
        double expected = trunc(fabs(strtod(text.c_str(), nullptr)) * 65536.0);
        double got = fabs((double)v);
        EXPECT_LE(got, expected) << text;
        EXPECT_GE(got, expected - 1) << text;
    }
}

TEST(NumberLists, CountingAndReading)
{
    EXPECT_EQ(countNumbers("1 2,3", 5, false), 3u);
    EXPECT_EQ(countNumbers("1;2;3", 5, true), 3u);
    EXPECT_EQ(countNumbers("1 x 2", 5, false), 0u);
    EXPECT_EQ(countNumbers("   ", 3, false), 0u);
    EXPECT_EQ(countNumbers("1px 2%", 6, false), 2u);
    MMFixed out[3];
    EXPECT_EQ(readRealList(" 1, 2 3 4", 9, out, 3), 3u);
    EXPECT_EQ(out[2], 3 << 16);
}
