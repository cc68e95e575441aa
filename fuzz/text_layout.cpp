// Text layout of untrusted text: runs of characters drawn from a palette
// that mixes Latin, Hebrew, Arabic (lam-alef included), Thai marks,
// combining marks, bidi controls, lone surrogates and white space, with line
// breaks, empty runs, sizes from 0 up, preserved and collapsed white space,
// composed for widths of 0, 1 and more pixels, twice. Checks, besides "it
// ends":
//   - 1 to 65535 lines, and every character on one of them with a position;
//   - each line's display text is no longer than the text, and every
//     character's box answers;
//   - answers beyond the text stay empty.
#include "graphics2d/text/mmtextlayout.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const MMWChar kPalette[] = {
    'a',    'b',    'W',    '1',    ' ',    ' ',    '\n',   '\r',   '\t',   '-',    '.',    0xA0,
    0x5D0,  0x5D1,  0x627,  0x644,  0x628,  0x62A,  0x643,  0x660,  0x64B,  0xE01,  0xE31,  0xE34,
    0xE48,  0xE4E,  0x300,  0x301,  0x303,  0x309,  0x323,  0x340,  0x341,  0x36F,  0x202B, 0x202C,
    0x202E, 0x2067, 0x2069, 0x200B, 0x2029, 0xD83D, 0xDE00, 0xFEFF, 0xFFFD, 0x4E00,
};
const size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : mData(data), mSize(size) {}
    bool done() const { return mAt >= mSize; }
    uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }

private:
    const uint8_t *mData;
    size_t mSize;
    size_t mAt = 0;
};

MMFixed widthFrom(uint8_t selector)
{
    switch (selector % 4) {
    case 0:
        return 0;
    case 1:
        return MM_FIX_ONE;
    default:
        return (MMFixed)selector * 3 * MM_FIX_ONE;
    }
}

// A character: mostly from the palette, sometimes any unit.
MMWChar character(Reader &in)
{
    const uint8_t b = in.byte();
    if (b < 0xF0)
        return kPalette[b % kPaletteSize];
    return (MMWChar)(in.byte() << 8 | in.byte());
}

void checkLayout(MMTextLayout *layout)
{
    const int32_t length = layout->getBufferLength();
    const uint16_t lines = layout->getLineCount();
    check(lines >= 1);
    for (int32_t i = 0; i < length; ++i) {
        const uint16_t line = layout->getGlyphLineNumber(i);
        check(line >= 1 && line <= lines);
        check(layout->getGlyphPosition(i) != nullptr);
        MMFixedRegion box;
        check(layout->getGlyphBBox(i, &box) == 0);
    }
    for (uint16_t line = 1; line <= lines; ++line) {
        MMWChar *text = layout->getLineText(line);
        check(text != nullptr && (int32_t)MMwsstrlen(text) <= length);
        free(text);
    }
    check(layout->getLineText(0) == nullptr && layout->getLineText((uint16_t)(lines + 1)) == nullptr);
    check(layout->getGlyph(length) == 0 && layout->getGlyphPosition(length) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static MMContext2D context;
    Reader in(data, size);
    const MMFixed firstWidth = widthFrom(in.byte());
    const MMFixed secondWidth = widthFrom(in.byte());
    MMTextLayout *layout = context.textLayoutManager->createTextLayout();
    check(layout != nullptr);
    while (!in.done()) {
        const uint8_t header = in.byte();
        if (header % 8 == 0) {
            check(layout->appendLineBreak() == 0);
            continue;
        }
        MMStyle style = context.style;
        style.fontSize = (MMFixed)(in.byte() % 64) * MM_FIX_ONE;
        style.preserveSpace = header & 0x10;
        const size_t count = in.byte() % 64 + (header & 0x20 ? 200 : 0);
        std::vector<MMWChar> text;
        const MMWChar repeated = character(in);
        for (size_t i = 0; i < count && !in.done(); ++i)
            text.push_back(header & 0x40 ? repeated : character(in));
        for (MMWChar &c : text)
            if (c == 0)
                c = ' ';
        text.push_back(0);
        check(layout->appendText(text.data(), style) == 0);
    }
    check(layout->compose(firstWidth) == 0);
    checkLayout(layout);
    check(layout->compose(secondWidth) == 0);
    checkLayout(layout);
    context.textLayoutManager->destroyTextLayout(layout);
    return 0;
}
