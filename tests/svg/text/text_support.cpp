#include "text_support.h"

#include <stdlib.h>

namespace vesktest {

Ink inkOf(const Scene &scene, int x, int y, int w, int h)
{
    if (w < 0)
        w = scene.width - x;
    if (h < 0)
        h = scene.height - y;
    Ink ink;
    ink.x1 = x + w;
    ink.y1 = y + h;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if ((scene.pixel(i, j) >> 24) == 0)
                continue;
            if (i < ink.x1) ink.x1 = i;
            if (j < ink.y1) ink.y1 = j;
            if (i > ink.x2) ink.x2 = i;
            if (j > ink.y2) ink.y2 = j;
        }
    }
    if (ink.x2 < 0)
        ink = Ink();
    return ink;
}

std::string textDocument(const std::string &body, int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:zind' width='" + w + "' height='" + h +
           "' viewBox='0 0 " + w + " " + h + "'>" + body + "</svg>";
}

void useDefaultFont()
{
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
}

} // namespace vesktest

namespace {
// Before any test makes a context: the font engine reads the folder once.
const bool fontChosen = (vesktest::useDefaultFont(), true);
} // namespace
