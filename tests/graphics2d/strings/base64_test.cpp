// Base64 decoding: the published test vectors and valid text decode as Qt
// decodes them; characters outside the alphabet are skipped wherever they
// stand; the output never exceeds three quarters of the input length (the
// output block is exactly that big).
#include "graphics2d/strings/mmbase64.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

std::string decode(const std::string &text)
{
    std::vector<uint8_t> out(text.size() * 3 / 4);
    std::vector<char> input(text.begin(), text.end());
    const size_t written = MMdecodeBase64(input.data(), input.size(), out.data());
    EXPECT_LE(written, out.size());
    return std::string(out.begin(), out.begin() + written);
}

} // namespace

TEST(Base64, DecodesAsQtDoes)
{
    const char *const texts[] = {
        // RFC 4648's vectors.
        "", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy",
        "QUJD", "QQ==", "QUI=", "+/+/", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=",
    };
    for (const char *text : texts) {
        const QByteArray reference = QByteArray::fromBase64(QByteArray(text));
        EXPECT_EQ(decode(text), reference.toStdString()) << text;
    }
}

TEST(Base64, SkipsEverythingOutsideTheAlphabet)
{
    struct Case {
        const char *text;
        std::string expected;
    } cases[] = {
        { "QQ", "A" },                    // padding left out
        { "QU\nJD\r\n", "ABC" },         // line breaks between groups
        { " Q!U@J#D$ ", "ABC" },          // junk anywhere
        { "QUJDR", "ABC" },               // one leftover character gives nothing
        { "QUJDRA", "ABCD" },
        { "==QQ==", "A" },
        { "\x80\xFF=", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}
