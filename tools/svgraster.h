// Rendering one SVG file into a QImage through the engine: what svgrender
// does and what the reference-suite test checks, in one place.
#ifndef TOOLS_SVGRASTER_H
#define TOOLS_SVGRASTER_H

#include <QImage>

#include <stddef.h>
#include <stdint.h>
#include <string>

// Renders bytes (plain or gzip SVG) loaded as url (referenced files resolve
// next to it) into a width x height premultiplied ARGB image over a
// transparent background. Answers 0, or non-zero with the engine's report in
// *error.
int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error);

// renderSvg of a file read whole.
int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error);

#endif
