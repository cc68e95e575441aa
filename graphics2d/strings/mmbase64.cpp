/* Base64 decoding, skipping everything outside the alphabet. */
#include "graphics2d/strings/mmbase64.h"

namespace TIRN {
namespace Graphics2D {

namespace {

const int8_t kNotInAlphabet = -1;

struct DecodeTable {
    int8_t value[256];

    DecodeTable()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = kNotInAlphabet;
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            value[(uint8_t)alphabet[i]] = (int8_t)i;
    }
};

const DecodeTable kTable;

} // namespace

size_t MMdecodeBase64(const char *text, size_t length, uint8_t *out)
{
    size_t written = 0;
    uint32_t group = 0;
    int held = 0;
    for (size_t i = 0; i < length; ++i) {
        const int8_t v = kTable.value[(uint8_t)text[i]];
        if (v == kNotInAlphabet)
            continue;
        group = group << 6 | (uint32_t)v;
        if (++held == 4) {
            out[written++] = (uint8_t)(group >> 16);
            out[written++] = (uint8_t)(group >> 8);
            out[written++] = (uint8_t)group;
            group = 0;
            held = 0;
        }
    }
    if (held == 2) {
        out[written++] = (uint8_t)(group >> 4);
    } else if (held == 3) {
        out[written++] = (uint8_t)(group >> 10);
        out[written++] = (uint8_t)(group >> 2);
    }
    return written;
}

} // namespace Graphics2D
} // namespace TIRN
