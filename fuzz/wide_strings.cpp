// The wide-string conversions on untrusted bytes: the input as UTF-8 (cut,
// overlong, stray continuation bytes, four- to six-byte leads), as UTF-16
// units (lone surrogates anywhere, at the last index too) and as Base64 with
// junk and padding. Every input sits in a block of exactly its size, so the
// sanitizers catch a read past a count (the conversion's messages about lone
// surrogates are kept off standard error). Checks, besides "no crash":
//   - UTF-8 decoding writes at most one unit per byte;
//   - valid UTF-8 comes back byte for byte through UTF-16 and UCS-4;
//   - UTF-16 gives at most one code point per unit, and the UTF-8 size
//     computed beforehand is the size written;
//   - Base64 writes at most three bytes per four characters, and bytes
//     encoded here decode to themselves.
#include "graphics2d/strings/mmbase64.h"
#include "graphics2d/strings/mmutf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Strict UTF-8 without a 0 byte: shortest forms, no surrogates, up to U+10FFFF.
bool isValidUtf8(const uint8_t *b, size_t n)
{
    for (size_t i = 0; i < n;) {
        const uint8_t lead = b[i];
        size_t length;
        uint32_t c;
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2, c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4, c = lead & 0x07;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            c = c << 6 | (b[i + k] & 0x3F);
        }
        const uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void utf8(const uint8_t *data, size_t size)
{
    char *input = (char *)malloc(size ? size : 1);
    if (size)
        memcpy(input, data, size);
    MMWChar *wide = MMstrUtf8ToWs(input, size);
    check(wide != nullptr);
    check(MMwsstrlen(wide) <= size);
    if (isValidUtf8(data, size)) {
        char *back = MMutf16ToUtf8(wide);
        check(back && strlen(back) == size && memcmp(back, data, size) == 0);
        free(back);
    }
    free(wide);
    free(input);
}

// Keeps the conversion's report of every lone surrogate off standard error
// while it lives: at libFuzzer's pace it would fill the disk.
class QuietStderr
{
public:
    QuietStderr()
    {
        fflush(stderr);
        mSaved = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr()
    {
        fflush(stderr);
        if (mSaved >= 0) {
            dup2(mSaved, 2);
            close(mSaved);
        }
    }

private:
    int mSaved;
};

void utf16(const uint8_t *data, size_t size)
{
    QuietStderr quiet;
    const size_t count = size / 2;
    MMWChar *units = (MMWChar *)malloc((count ? count : 1) * sizeof(MMWChar));
    for (size_t i = 0; i < count; ++i)
        units[i] = (MMWChar)(data[2 * i] | data[2 * i + 1] << 8);
    uint32_t *ucs4 = MMutf16ToUcs4(units, count);
    check(ucs4 != nullptr);
    const uint32_t points = MMucs4Strlen(ucs4);
    check(points <= count);
    const size_t expected = getUcs4ToUtf8Size(ucs4);
    char *utf8 = MMucs4ToUtf8(ucs4, points);
    check(utf8 && strlen(utf8) == expected);
    free(utf8);
    free(ucs4);
    free(units);
}

std::string encodeBase64(const uint8_t *data, size_t size)
{
    const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        uint32_t group = (uint32_t)data[i] << 16;
        if (i + 1 < size)
            group |= (uint32_t)data[i + 1] << 8;
        if (i + 2 < size)
            group |= data[i + 2];
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += i + 1 < size ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < size ? alphabet[group & 63] : '=';
    }
    return out;
}

void base64(const uint8_t *data, size_t size)
{
    const size_t room = size * 3 / 4;
    uint8_t *out = (uint8_t *)malloc(room ? room : 1);
    check(MMdecodeBase64((const char *)data, size, out) <= room);
    free(out);

    const std::string encoded = encodeBase64(data, size);
    std::vector<uint8_t> decoded(encoded.size() * 3 / 4 + 1);
    const size_t written = MMdecodeBase64(encoded.data(), encoded.size(), decoded.data());
    check(written == size && (size == 0 || memcmp(decoded.data(), data, size) == 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    utf8(data, size);
    utf16(data, size);
    base64(data, size);
    return 0;
}
