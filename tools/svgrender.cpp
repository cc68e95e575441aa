// svgrender [--bench N] [--time MS] [--focus N] [--click X,Y] [--click WHO@MS]...
// [--background RRGGBB] IN.svg OUT.png WIDTH HEIGHT: renders a plain or gzip SVG
// file through the engine into a WIDTH x HEIGHT viewport over an opaque
// background (white unless --background names another colour, as six hex
// digits, optionally after '#') and writes it as a PNG. The target is opaque
// as the phone's screen is: the engine's blend treats the target's alpha as
// one more channel, so over a transparent target colours with alpha below
// 255 would come out lighter than the engine draws them.
// --time plays the document's animations from 0 to MS in frames of 16 ms
// first; each --click WHO@MS clicks, at that time, the element with id WHO
// (at the centre of its box on the screen) or the device pixel WHO = X,Y.
// Clicks at times play the clock up to the last of them when no --time is
// given. Then --focus moves the focus N times to the next focusable element
// and --click X,Y clicks at device pixel (X, Y), before the picture is
// taken; their outcome is written on standard output ("focus: #id" or
// "focus: none", "click: taken" or "click: not taken").
// Files the document names (pictures, and other documents a use element
// shows, handed to the engine as referenced documents) are read only from the document's
// folder and below it, and under each folder given with --allow DIR; a
// refused one is listed on standard error ("svgrender: IN.svg: refused URL:
// why") and drawn as the engine draws a picture that never came.
// --bench N times the document: after a warm-up it is drawn whole N times
// (render only) and read, set up and drawn N times from its bytes (parse and
// render), and the median and spread of each, in microseconds, are written
// on standard output; the PNG is the last drawing.
// Exit status 0 on success; otherwise non-zero with the engine's error
// report on standard error. Text uses the font under PYM_RES_FONT_PATH, by
// default Debian's DejaVu fonts.
#include "hostfiles.h"
#include "svgraster.h"
#include "toolhost.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const uint32_t FrameMs = 16;

bool readNumber(const char *text, long low, long high, int *value, char stop = 0)
{
    char *end = nullptr;
    long v = strtol(text, &end, 10);
    if (end == text || *end != stop || v < low || v > high)
        return false;
    *value = (int)v;
    return true;
}

bool readSize(const char *text, int *value)
{
    return readNumber(text, 1, 8192, value);
}

bool readPoint(const char *text, int *x, int *y, char stop = 0)
{
    const char *comma = strchr(text, ',');
    return comma && readNumber(text, -32767, 32767, x, ',') && readNumber(comma + 1, -32767, 32767, y, stop);
}

bool readTime(const char *text, uint32_t *value)
{
    char *end = nullptr;
    if (*text < '0' || *text > '9')
        return false;
    unsigned long long v = strtoull(text, &end, 10);
    if (*end || v >= 0xFFFFFFFFull)
        return false;
    *value = (uint32_t)v;
    return true;
}

/* RRGGBB or #RRGGBB, as an opaque 0xAARRGGBB colour. */
bool readColour(const char *text, uint32_t *colour)
{
    if (*text == '#')
        ++text;
    if (strlen(text) != 6 || strspn(text, "0123456789abcdefABCDEF") != 6)
        return false;
    *colour = 0xFF000000u | (uint32_t)strtoul(text, nullptr, 16);
    return true;
}

/* WHO@MS: an element id, or X,Y for a device pixel. */
bool readTimedClick(const char *text, SvgClick *click)
{
    const char *at = strrchr(text, '@');
    if (!at || at == text || !readTime(at + 1, &click->time))
        return false;
    if (!readPoint(text, &click->x, &click->y, '@'))
        click->id.assign(text, (size_t)(at - text));
    return true;
}

/* The value below which a share q (0 to 1) of the sorted times lies,
 * interpolated between neighbours. */
double quantile(const std::vector<double> &sorted, double q)
{
    const double at = q * (double)(sorted.size() - 1);
    const size_t below = (size_t)at;
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - (double)below);
}

void printTimes(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    printf("%s: median %.1f us, quartiles %.1f to %.1f us, min %.1f us, max %.1f us, %zu runs\n", what,
           quantile(times, 0.5), quantile(times, 0.25), quantile(times, 0.75), times.front(), times.back(),
           times.size());
}

/* --bench: the document read, set up and drawn from its bytes runs times
 * after a warm-up, then drawn alone runs times; the last image in *image.
 * Answers 0, or non-zero with *error set. */
int bench(const char *path, int width, int height, int runs, RenderInput *input, QImage *image, std::string *error)
{
    std::vector<uint8_t> bytes;
    const std::string why = readOutsideFile(path, &bytes);
    if (!why.empty()) {
        *error = std::string("cannot read ") + path + ": " + why;
        return 2;
    }
    std::vector<double> whole;
    for (int i = 0; i <= runs; ++i) {
        RenderInput once = *input;
        const auto start = std::chrono::steady_clock::now();
        const int status = renderSvg(path, bytes.data(), bytes.size(), width, height, image, error, &once);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (status != 0)
            return status;
        if (i > 0)
            whole.push_back(took.count());
    }
    RenderInput timed = *input;
    timed.renderRuns = runs;
    const int status = renderSvg(path, bytes.data(), bytes.size(), width, height, image, error, &timed);
    input->focusedId = timed.focusedId;
    input->clickTaken = timed.clickTaken;
    input->refused = timed.refused;
    if (status != 0)
        return status;
    printTimes("render", timed.renderMicros);
    printTimes("parse and render", whole);
    return 0;
}

int usage()
{
    fprintf(stderr, "usage: svgrender [--bench N] [--time MS] [--focus N] [--click X,Y] [--click ID@MS|X,Y@MS]... [--allow DIR]... "
                    "[--background RRGGBB] IN.svg OUT.png WIDTH HEIGHT (sizes 1 to 8192, times 0 to 4294967294 ms, N 1 to 100000)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    interruptScriptsOnSignals();
    RenderInput input;
    input.frameMs = FrameMs;
    bool timeGiven = false;
    int benchRuns = 0;
    const char *positional[4];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--bench") == 0) {
            if (++i >= argc || !readNumber(argv[i], 1, 100000, &benchRuns))
                return usage();
        } else if (strcmp(argv[i], "--focus") == 0) {
            if (++i >= argc || !readNumber(argv[i], 0, 100000, &input.focusMoves))
                return usage();
        } else if (strcmp(argv[i], "--time") == 0) {
            if (++i >= argc || !readTime(argv[i], &input.timeMs))
                return usage();
            timeGiven = input.timed = true;
        } else if (strcmp(argv[i], "--background") == 0) {
            if (++i >= argc || !readColour(argv[i], &input.background))
                return usage();
        } else if (strcmp(argv[i], "--allow") == 0) {
            if (++i >= argc)
                return usage();
            input.readRoots.push_back(argv[i]);
        } else if (strcmp(argv[i], "--click") == 0) {
            if (++i >= argc)
                return usage();
            SvgClick click;
            if (strchr(argv[i], '@')) {
                if (!readTimedClick(argv[i], &click))
                    return usage();
                input.clicks.push_back(click);
                input.timed = true;
            } else if (readPoint(argv[i], &input.clickX, &input.clickY)) {
                input.click = true;
            } else {
                return usage();
            }
        } else if (count < 4 && argv[i][0] != '-') {
            positional[count++] = argv[i];
        } else {
            return usage();
        }
    }
    int width = 0, height = 0;
    if (count != 4 || !readSize(positional[2], &width) || !readSize(positional[3], &height))
        return usage();
    if (!timeGiven) {
        /* Clicks at times need a clock: it plays up to the last of them. */
        for (const SvgClick &c : input.clicks)
            input.timeMs = c.time > input.timeMs ? c.time : input.timeMs;
    }
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    QImage image;
    std::string error;
    const int status = benchRuns > 0 ? bench(positional[0], width, height, benchRuns, &input, &image, &error)
                                     : renderSvgFile(positional[0], width, height, &image, &error, &input);
    for (const std::string &refusal : input.refused)
        fprintf(stderr, "svgrender: %s: %s\n", positional[0], refusal.c_str());
    if (status != 0) {
        fprintf(stderr, "svgrender: %s: %s\n", positional[0], error.c_str());
        return 1;
    }
    if (input.focusMoves > 0)
        printf("focus: %s\n", input.focusedId.empty() ? "none" : ("#" + input.focusedId).c_str());
    if (input.click)
        printf("click: %s\n", input.clickTaken ? "taken" : "not taken");
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(positional[1]), "PNG")) {
        fprintf(stderr, "svgrender: cannot write %s\n", positional[1]);
        return 1;
    }
    return 0;
}
