#pragma once
// Helpers of the text tests: documents of text drawn by the render walk
// with the DejaVu font, and the ink they leave.
#include "render/render_support.h"

#include "svg/namespaces/core/text/text.h"

#include <string>

namespace vesktest {

// Where drawing left pixels that are not transparent; empty when none.
struct Ink {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1; // inclusive
    bool empty() const { return x2 < x1; }
    int width() const { return empty() ? 0 : x2 - x1 + 1; }
    int height() const { return empty() ? 0 : y2 - y1 + 1; }
};

// The ink of the scene inside the rectangle (the whole scene by default).
Ink inkOf(const Scene &scene, int x = 0, int y = 0, int w = -1, int h = -1);

// An svg of width x height user units (one per pixel) around body, with the
// zind namespace declared.
std::string textDocument(const std::string &body, int width = 200, int height = 100);

// Points the font engine at Debian's DejaVu fonts (fonts-dejavu-core),
// whatever folder the environment named before.
void useDefaultFont();

} // namespace vesktest
