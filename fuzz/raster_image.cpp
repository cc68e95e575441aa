// Images from untrusted bytes: random image sizes (0 included), strides,
// palette and alpha flags, matrices (singular ones too) and opacities drawn
// with drawImage (copied, as patterns in every sampling, rounded, as nine
// slices with margins larger than the image or the box); then flushes at
// and past the edges, pans of up to +-32768 and the pixel conversions on
// random rectangles.
//
// Checks, besides "no memory error, no hang": nothing is written outside
// the target (its border in a larger buffer stays untouched).
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/image/mmimage.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kSide = 24;

// Bytes and words, with values: small pixel counts mostly, anything sometimes.
class Reader : public FuzzReader
{
public:
    using FuzzReader::FuzzReader;
    uint16_t half() { return (uint16_t)(byte() << 8 | byte()); }
    MMFixed value() { return (byte() & 3) == 0 ? (MMFixed)word() : (MMFixed)((int8_t)byte()) * 0x4000; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in(data, size);
    MMContext2D gc;
    BorderedTarget target(gc, kSide, kSide);
    gc.target.fillColour = in.word();
    gc.style.deviceClip = MMRegion{ (int16_t)(in.byte() % 40 - 8), (int16_t)(in.byte() % 40 - 8),
                                    (int16_t)(in.byte() % 40 - 8), (int16_t)(in.byte() % 40 - 8) };

    while (!in.done()) {
        const uint16_t w = in.byte() % 12, h = in.byte() % 12;
        const bool palette = in.byte() & 1;
        /* Rows from two bytes too short to eight bytes too long. */
        const int32_t rowBytes = (int32_t)w * (palette ? 1 : 4) + in.byte() % 9 - 2;
        const uint32_t bytesPerLine = rowBytes < 0 ? 0 : (uint32_t)rowBytes;
        std::vector<uint32_t> pixels((bytesPerLine * (size_t)h + 3) / 4 + 1);
        for (uint32_t &p : pixels)
            p = in.word();
        std::vector<uint32_t> colours(256, in.word());
        const MMPixmap image{ w, h, bytesPerLine, 0, pixels.data(), palette ? colours.data() : nullptr,
                              (uint8_t)(in.byte() & 1) };
        const uint8_t flags = in.byte();
        gc.style.ctm = (flags & 1) ? MMMatrix2D{ in.value(), in.value(), in.value(), in.value(), in.value(), in.value() }
                                   : MMMatrix2D{ MM_FIX_ONE, 0, 0, MM_FIX_ONE, in.value(), in.value() };
        gc.style.opacity = (flags & 2) ? in.value() : MM_FIX_ONE;
        gc.style.imageSampling = in.byte() % 3;
        gc.style.drawFlags = (flags & 4) ? MM_DRAW_NINE_SLICE : 0;
        gc.boundsOnly = (flags >> 3) & 1;
        gc.sliceLeft = in.value();
        gc.sliceTop = in.value();
        gc.sliceRight = in.value();
        gc.sliceBottom = in.value();
        const MMFixed x = in.value(), y = in.value();
        const MMFixed width = (flags & 16) ? (MMFixed)w << 16 : in.value();
        const MMFixed height = (flags & 16) ? (MMFixed)h << 16 : in.value();
        const MMFixed r = (flags & 32) ? in.value() : 0;
        gc.drawImage(&image, x, y, width, height, r, r, (flags >> 6) & 1);
        fuzzCheck(gc.coverage.isEmpty());
        fuzzCheck(gc.stack.used == 0);

        MMG_flushRegion(&gc.target, in.half() % 40, in.half() % 40, in.half(), in.half(), in.word());
        panPixmap(&gc.target, (int16_t)in.half(), (int16_t)in.half());
        panPixmap(&gc.target, (int16_t)(in.byte() % 64 - 32), (int16_t)(in.byte() % 64 - 32));

        const uint16_t cw = in.byte() % 10, ch = in.byte() % 6, cx = in.byte() % 10, cy = in.byte() % 6;
        std::vector<uint32_t> frame(16 * 8);
        std::vector<uint16_t> frame565(16 * 8);
        for (uint32_t &p : frame)
            p = in.word();
        if (cx + cw <= 16 && cy + ch <= 8)
            MMG_convert888to565(frame565.data(), frame.data(), 16, 8, cx, cy, cw, ch);
        const uint32_t bytesPerLine3 = cw * 3 + in.byte() % 4;
        std::vector<uint8_t> packed(bytesPerLine3 * ch + 4);
        MMG_convert888To666(packed.data() + in.byte() % 4, bytesPerLine3, frame.data(), cw, cw, ch);
        std::vector<uint32_t> unpacked((size_t)cw * ch);
        MMG_convert666to888(packed.data(), cw, ch, bytesPerLine3, unpacked.data());
        MMG_convert565to888(reinterpret_cast<const uint8_t *>(frame565.data()), cw, ch, 32, unpacked.data());
    }
    target.checkBorder();
    return 0;
}
