// Rendering one SVG file into a QImage through the engine: what svgrender
// does and what the reference-suite test checks, in one place.
#ifndef TOOLS_SVGRASTER_H
#define TOOLS_SVGRASTER_H

#include <QImage>

#include <stddef.h>
#include <stdint.h>
#include <string>

// Input given to the document after it is first drawn, before the image is
// taken: focus moves in direction next, then a click at a device pixel.
struct RenderInput {
    int focusMoves = 0;
    bool click = false;
    int clickX = 0;
    int clickY = 0;
    // What came of it: the id of the focused element ("" for none or no
    // id), and whether a listener took the click.
    std::string focusedId;
    bool clickTaken = false;
};

// Renders bytes (plain or gzip SVG) loaded as url (referenced files resolve
// next to it) into a width x height premultiplied ARGB image over a
// transparent background, through the player's calls as a host drives
// them. Answers 0, or non-zero with the engine's report in *error.
int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error, RenderInput *input = nullptr);

// renderSvg of a file read whole.
int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error,
                  RenderInput *input = nullptr);

#endif
