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

// White: what the tools draw over unless told otherwise.
const uint32_t DefaultBackground = 0xFFFFFFFFu;

// A click while the document plays: on the element with id (at the centre
// of its box on the screen), or at device pixel (x, y) when id is empty.
struct SvgClick {
    std::string id;
    uint32_t time = 0;
    int x = 0;
    int y = 0;
};

// Input given to the document, through the player's calls as a host gives
// it. With timed set the document's clock first plays from 0 to timeMs in
// frames of frameMs, with the clicks delivered on the way at their times.
// Then, after a first drawing, the focus moves in direction next and a
// click lands at a device pixel, before the image is taken.
struct RenderInput {
    // The colour the target holds before the document draws (0xAARRGGBB,
    // not premultiplied). The phone draws onto an opaque screen, and the
    // rasteriser's blend treats the target's alpha byte as one more
    // channel, so only an opaque background shows what the phone shows.
    uint32_t background = DefaultBackground;
    bool timed = false;
    uint32_t timeMs = 0;
    uint32_t frameMs = 16;
    std::vector<SvgClick> clicks;
    int focusMoves = 0;
    bool click = false;
    int clickX = 0;
    int clickY = 0;
    // Folders besides the document's own whose files the document may
    // name (hostfiles.h).
    std::vector<std::string> readRoots;
    // With renderRuns, after all that the document is drawn whole once
    // more (a warm-up) and then renderRuns times, each draw timed.
    int renderRuns = 0;
    // What came of it: the id of the focused element ("" for none or no
    // id), whether a listener took the click, and the microseconds of each
    // timed draw.
    std::string focusedId;
    bool clickTaken = false;
    // The files the document named that were not read, each as
    // "refused URL: why".
    std::vector<std::string> refused;
    std::vector<double> renderMicros;
};

// Renders bytes (plain or gzip SVG) loaded as url (referenced files resolve
// next to it, and are read only from its folder and input's readRoots) into
// a width x height premultiplied ARGB image over input's background (white
// without input), through the player's calls as a host drives them. A file
// the document names is handed to the engine as a referenced document when
// the engine asks for a document, and is otherwise decoded as a picture.
// Answers 0, or non-zero with the engine's report in *error.
int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error, RenderInput *input = nullptr);

// Picture bytes as a direct-colour pixmap (0xAARRGGBB; the pixmap and its
// pixels mmAlloc'd), or null for bytes that are not PNG or JPEG (what the
// phone's loader reads), or one wider or higher than MaxPictureSide. The
// format is told from the bytes' signature before any reader looks at them,
// so no other decoder (an SVG one above all) parses them, and the size the
// header claims is checked before any pixel is made.
enum { MaxPictureSide = 4096 };
TIRN::Graphics2D::MMPixmap *decodePicture(const uint8_t *bytes, size_t length);

// picture (any format) composited over an opaque background, as ARGB32:
// what a picture with alpha looks like on the tools' target.
QImage overBackground(const QImage &picture, uint32_t background);
// Frees a pixmap of decodePicture (null is ignored).
void freePicture(TIRN::Graphics2D::MMPixmap *picture);

// renderSvg of a file read whole.
int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error,
                  RenderInput *input = nullptr);

// The document as sampled at timeMs, played in frames of frameMs with the
// clicks delivered on the way.
int renderSvgAt(const char *url, const uint8_t *bytes, size_t length, int width, int height, uint32_t timeMs,
                uint32_t frameMs, const std::vector<SvgClick> &clicks, QImage *out, std::string *error);
int renderSvgFileAt(const char *path, int width, int height, uint32_t timeMs, uint32_t frameMs,
                    const std::vector<SvgClick> &clicks, QImage *out, std::string *error);

#endif
