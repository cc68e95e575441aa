// svgrender IN.svg OUT.png WIDTH HEIGHT: renders a plain or gzip SVG file
// through the engine into a WIDTH x HEIGHT viewport over a transparent
// background and writes it as a non-premultiplied RGBA PNG. Exit status 0 on
// success; otherwise non-zero with the engine's error report on standard
// error. Text uses the font under PYM_RES_FONT_PATH, by default Debian's
// DejaVu fonts.
#include "svgraster.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

bool readSize(const char *text, int *value)
{
    char *end = nullptr;
    long v = strtol(text, &end, 10);
    if (!*text || *end || v < 1 || v > 8192)
        return false;
    *value = (int)v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int width = 0, height = 0;
    if (argc != 5 || !readSize(argv[3], &width) || !readSize(argv[4], &height)) {
        fprintf(stderr, "usage: svgrender IN.svg OUT.png WIDTH HEIGHT (sizes 1 to 8192)\n");
        return 2;
    }
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    QImage image;
    std::string error;
    if (renderSvgFile(argv[1], width, height, &image, &error) != 0) {
        fprintf(stderr, "svgrender: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        fprintf(stderr, "svgrender: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
