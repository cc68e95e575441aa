// Off-screen buffers: compositing a 240x320 buffer onto a 240x320 target and
// the 4/4 box blur of a 240x320 buffer, side by side with
//   composite_opacity1   pixman_image_composite32 OVER, no mask
//   composite_opacity05  pixman OVER through a solid mask of alpha 0.5
//   blur_4x4             a straightforward separable box blur in plain C++
//                        (running sums, a division per channel and pixel,
//                        the same arithmetic), and ImageMagick's convert
//                        -morphology Convolve with 9x1 and 1x9 box kernels,
//                        timed as a whole process (start-up and file
//                        reading included: for context only)
// The buffer holds what a UI element leaves in one: opaque runs, transparent
// runs and anti-aliased edges (premultiplied). Run with
// --benchmark_repetitions=5: the ratios printed at the end are of the
// medians, ours / pixman, ours / plain and ours / imagemagick.
#include "svg/namespaces/core/buffers/effects.h"
#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using TIRN::Graphics2D::MMPixmap;
using TIRN::Graphics2D::MMRegion;

namespace {

const int W = 240, H = 320;

std::vector<uint32_t> bufferPixels()
{
    std::vector<uint32_t> p((size_t)W * H);
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            const int band = (x / 24 + y / 20) % 5;
            uint32_t a = band < 2 ? 255 : band < 4 ? 0 : (uint32_t)((x * 13 + y * 7) % 256);
            const uint32_t r = (uint32_t)(x * 255 / W) * a / 255, g = (uint32_t)(y * 255 / H) * a / 255,
                           b = 128 * a / 255;
            p[(size_t)y * W + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return p;
}

std::vector<uint32_t> targetPixels()
{
    std::vector<uint32_t> p((size_t)W * H);
    for (size_t i = 0; i < p.size(); i++)
        p[i] = 0xFF000000u | (uint32_t)(i * 2654435761u >> 8 & 0xFFFFFF);
    return p;
}

void compositeOurs(benchmark::State &state, int32_t opacity)
{
    std::vector<uint32_t> src = bufferPixels(), dst = targetPixels();
    MMPixmap target{W, H, W * 4, 0, dst.data(), nullptr, 1}, buffer{W, H, W * 4, 0, src.data(), nullptr, 1};
    const MMRegion box{0, 0, W, H};
    for (auto _ : state) {
        TIRN::MMS::compositeBuffer(&target, box, &buffer, box, TIRN::MMS::DTDNumbers::KW_auto, opacity);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * W * H * 4 * 2);
}

void compositePixman(benchmark::State &state, int32_t opacity)
{
    std::vector<uint32_t> src = bufferPixels(), dst = targetPixels();
    pixman_image_t *s = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, src.data(), W * 4);
    pixman_image_t *d = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, dst.data(), W * 4);
    pixman_image_t *mask = nullptr;
    if (opacity < 0x10000) {
        const pixman_color_t alpha = {0, 0, 0, (uint16_t)(opacity > 0xFFFF ? 0xFFFF : opacity)};
        mask = pixman_image_create_solid_fill(&alpha);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, W, H);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * W * H * 4 * 2);
    if (mask)
        pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
}

// The same blur written plainly: per line, per channel, a running window
// sum and a division for every output.
void plainBlurLines(uint32_t *pixels, int n, int lines, size_t step, size_t lineStep, int r)
{
    std::vector<uint32_t> t((size_t)n);
    for (int l = 0; l < lines; l++) {
        uint32_t *line = pixels + (size_t)l * lineStep;
        for (int i = 0; i < n; i++)
            t[(size_t)i] = line[(size_t)i * step];
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = 0;
            int count = 0;
            for (int i = 0; i < r && i < n; i++, count++)
                sum += (t[(size_t)i] >> shift) & 0xFF;
            for (int i = 0; i < n; i++) {
                if (i + r < n) {
                    sum += (t[(size_t)(i + r)] >> shift) & 0xFF;
                    count++;
                }
                if (i - r - 1 >= 0) {
                    sum -= (t[(size_t)(i - r - 1)] >> shift) & 0xFF;
                    count--;
                }
                const uint32_t v = (sum + ((t[(size_t)i] >> shift) & 0xFF)) / (uint32_t)(count + 1);
                uint32_t &out = line[(size_t)i * step];
                out = (out & ~(0xFFu << shift)) | v << shift;
            }
        }
    }
}

void plainBlur(uint32_t *pixels, int r)
{
    plainBlurLines(pixels, W, H, 1, W, r);
    plainBlurLines(pixels, H, W, W, 1, r);
}

void blurOurs(benchmark::State &state)
{
    std::vector<uint32_t> src = bufferPixels(), work = src;
    MMPixmap p{W, H, W * 4, 0, work.data(), nullptr, 1};
    for (auto _ : state) {
        state.PauseTiming();
        work = src;
        state.ResumeTiming();
        TIRN::MMS::fx_blurAxis(&p, 4, 4, 0);
        TIRN::MMS::fx_blurAxis(&p, 4, 4, 1);
        benchmark::DoNotOptimize(work.data());
    }
}

void blurPlain(benchmark::State &state)
{
    std::vector<uint32_t> src = bufferPixels(), work = src;
    for (auto _ : state) {
        state.PauseTiming();
        work = src;
        state.ResumeTiming();
        plainBlur(work.data(), 4);
        benchmark::DoNotOptimize(work.data());
    }
}

const char *const Convert = "/usr/bin/convert";

bool haveImageMagick()
{
    std::string command = std::string(Convert) + " -version 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char line[256] = {0};
    const bool found = fgets(line, sizeof line, pipe) && strstr(line, "ImageMagick");
    pclose(pipe);
    return found;
}

void blurImageMagick(benchmark::State &state)
{
    const std::string in = "/tmp/vesk_buffers_bench_in.pam", out = "/tmp/vesk_buffers_bench_out.pam";
    FILE *f = fopen(in.c_str(), "wb");
    if (!f) {
        state.SkipWithError("cannot write the input image");
        return;
    }
    fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", W, H);
    for (uint32_t v : bufferPixels()) {
        const unsigned char rgba[4] = {(unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v,
                                       (unsigned char)(v >> 24)};
        fwrite(rgba, 1, 4, f);
    }
    fclose(f);
    const std::string command = std::string(Convert) + " " + in +
                                " -define convolve:scale=! -morphology Convolve Rectangle:9x1"
                                " -morphology Convolve Rectangle:1x9 " +
                                out;
    for (auto _ : state) {
        if (system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
    remove(in.c_str());
    remove(out.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Both blurs compute the same pixels.
        std::vector<uint32_t> a = bufferPixels(), b = a;
        MMPixmap p{W, H, W * 4, 0, a.data(), nullptr, 1};
        TIRN::MMS::fx_blurAxis(&p, 4, 4, 0);
        TIRN::MMS::fx_blurAxis(&p, 4, 4, 1);
        plainBlur(b.data(), 4);
        if (a != b) {
            fprintf(stderr, "the two blurs differ\n");
            return 1;
        }
    }
    benchmark::RegisterBenchmark("BM_Buffer/composite_opacity1/ours", compositeOurs, 0x10000);
    benchmark::RegisterBenchmark("BM_Buffer/composite_opacity1/pixman", compositePixman, 0x10000);
    benchmark::RegisterBenchmark("BM_Buffer/composite_opacity05/ours", compositeOurs, 0x8000);
    benchmark::RegisterBenchmark("BM_Buffer/composite_opacity05/pixman", compositePixman, 0x8000);
    benchmark::RegisterBenchmark("BM_Buffer/blur_4x4/ours", blurOurs);
    benchmark::RegisterBenchmark("BM_Buffer/blur_4x4/plain", blurPlain);
    if (haveImageMagick())
        benchmark::RegisterBenchmark("BM_Buffer/blur_4x4/imagemagick", blurImageMagick);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", {{"ours", "pixman"}, {"ours", "plain"}, {"ours", "imagemagick"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
