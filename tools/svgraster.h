// Rendering one SVG file into a QImage through the engine: what svgrender
// does and what the reference-suite test checks, in one place.
#ifndef TOOLS_SVGRASTER_H
#define TOOLS_SVGRASTER_H

#include <QImage>

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// Renders bytes (plain or gzip SVG) loaded as url (referenced files resolve
// next to it) into a width x height premultiplied ARGB image over a
// transparent background. Answers 0, or non-zero with the engine's report in
// *error.
int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error);

// renderSvg of a file read whole.
int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error);

// A click on the element with the id, at a document time in ms.
struct SvgClick {
    std::string id;
    uint32_t time;
};

// Renders the document as it is at timeMs: its clock runs from 0 in frames
// of frameMs (the last one ends exactly at timeMs), and each click is
// delivered at its time, as a player would. A click on an id that names
// no element is an error.
int renderSvgAt(const char *url, const uint8_t *bytes, size_t length, int width, int height, uint32_t timeMs,
                uint32_t frameMs, const std::vector<SvgClick> &clicks, QImage *out, std::string *error);
int renderSvgFileAt(const char *path, int width, int height, uint32_t timeMs, uint32_t frameMs,
                    const std::vector<SvgClick> &clicks, QImage *out, std::string *error);

#endif
