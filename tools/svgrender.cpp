// svgrender [--time MS] [--click ID@MS]... IN.svg OUT.png WIDTH HEIGHT:
// renders a plain or gzip SVG file through the engine into a WIDTH x HEIGHT
// viewport over a transparent background and writes it as a
// non-premultiplied RGBA PNG. With --time the document's animations play
// from 0 to MS in frames of 1/60 s first, and each --click delivers a click
// on the element with that id at that time. Exit status 0 on success;
// otherwise non-zero with the engine's error report on standard error. Text
// uses the font under PYM_RES_FONT_PATH, by default Debian's DejaVu fonts.
#include "svgraster.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char *const Usage = "usage: svgrender [--time MS] [--click ID@MS]... IN.svg OUT.png WIDTH HEIGHT "
                          "(sizes 1 to 8192, times 0 to 4294967294 ms)\n";
const uint32_t FrameMs = 16;

bool readSize(const char *text, int *value)
{
    char *end = nullptr;
    long v = strtol(text, &end, 10);
    if (!*text || *end || v < 1 || v > 8192)
        return false;
    *value = (int)v;
    return true;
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

bool readClick(const char *text, SvgClick *click)
{
    const char *at = strrchr(text, '@');
    if (!at || at == text || !readTime(at + 1, &click->time))
        return false;
    click->id.assign(text, (size_t)(at - text));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bool timed = false;
    uint32_t time = 0;
    std::vector<SvgClick> clicks;
    int arg = 1;
    for (; arg + 1 < argc; arg += 2) {
        SvgClick click;
        if (strcmp(argv[arg], "--time") == 0 && readTime(argv[arg + 1], &time)) {
            timed = true;
        } else if (strcmp(argv[arg], "--click") == 0 && readClick(argv[arg + 1], &click)) {
            clicks.push_back(click);
        } else {
            break;
        }
    }
    int width = 0, height = 0;
    if (argc - arg != 4 || argv[arg][0] == '-' || !readSize(argv[arg + 2], &width) ||
        !readSize(argv[arg + 3], &height)) {
        fputs(Usage, stderr);
        return 2;
    }
    const char *in = argv[arg], *out = argv[arg + 1];
    if (!clicks.empty() && !timed) {
        /* Clicks need a clock: they play up to the last one. */
        timed = true;
        for (const SvgClick &c : clicks)
            time = c.time > time ? c.time : time;
    }
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    QImage image;
    std::string error;
    int status = timed ? renderSvgFileAt(in, width, height, time, FrameMs, clicks, &image, &error)
                       : renderSvgFile(in, width, height, &image, &error);
    if (status != 0) {
        fprintf(stderr, "svgrender: %s: %s\n", in, error.c_str());
        return 1;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(out), "PNG")) {
        fprintf(stderr, "svgrender: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
