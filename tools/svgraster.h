// Rendering one SVG file into a QImage through the engine: what svgrender
// does and what the reference-suite test checks, in one place.
#ifndef TOOLS_SVGRASTER_H
#define TOOLS_SVGRASTER_H

#include <QImage>

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace TIRN {
namespace Graphics2D {
struct MMPixmap;
}
}

// Renders bytes (plain or gzip SVG) loaded as url (referenced files resolve
// next to it) into a width x height premultiplied ARGB image over a
// transparent background. Answers 0, or non-zero with the engine's report in
// *error.
int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error);

// A file read whole into *bytes; false when it cannot be read.
bool readWholeFile(const char *path, std::vector<uint8_t> *bytes);

// Picture bytes as a direct-colour pixmap (0xAARRGGBB; the pixmap and its
// pixels mmAlloc'd), or null for bytes that are no picture, one wider or
// higher than MaxPictureSide, or, unless anyFormat, one that is not PNG or
// JPEG (what the phone's loader reads). The size the header claims is
// checked before any pixel is made.
enum { MaxPictureSide = 4096 };
TIRN::Graphics2D::MMPixmap *decodePicture(const uint8_t *bytes, size_t length, bool anyFormat);
// Frees a pixmap of decodePicture (null is ignored).
void freePicture(TIRN::Graphics2D::MMPixmap *picture);

// renderSvg of a file read whole.
int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error);

#endif
