// svgrender [--focus N] [--click X,Y] IN.svg OUT.png WIDTH HEIGHT: renders a
// plain or gzip SVG file through the engine into a WIDTH x HEIGHT viewport
// over a transparent background and writes it as a non-premultiplied RGBA
// PNG. --focus moves the focus N times to the next focusable element and
// --click clicks at device pixel (X, Y) after the first drawing, before the
// picture is taken; the outcome is written on standard output ("focus: #id"
// or "focus: none", "click: taken" or "click: not taken"). Exit status 0 on success; otherwise non-zero with the
// engine's error report on standard error. Text uses the font under
// PYM_RES_FONT_PATH, by default Debian's DejaVu fonts.
#include "svgraster.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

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

bool readPoint(const char *text, int *x, int *y)
{
    const char *comma = strchr(text, ',');
    return comma && readNumber(text, -32767, 32767, x, ',') && readNumber(comma + 1, -32767, 32767, y);
}

int usage()
{
    fprintf(stderr, "usage: svgrender [--focus N] [--click X,Y] IN.svg OUT.png WIDTH HEIGHT (sizes 1 to 8192)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    RenderInput input;
    const char *positional[4];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--focus") == 0) {
            if (++i >= argc || !readNumber(argv[i], 0, 100000, &input.focusMoves))
                return usage();
        } else if (strcmp(argv[i], "--click") == 0) {
            if (++i >= argc || !readPoint(argv[i], &input.clickX, &input.clickY))
                return usage();
            input.click = true;
        } else if (count < 4) {
            positional[count++] = argv[i];
        } else {
            return usage();
        }
    }
    int width = 0, height = 0;
    if (count != 4 || !readSize(positional[2], &width) || !readSize(positional[3], &height))
        return usage();
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    QImage image;
    std::string error;
    if (renderSvgFile(positional[0], width, height, &image, &error, &input) != 0) {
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
