/* The value types of the object DOM's typed traits (16.16 words). */
#ifndef SVG_UDOM_SVGTYPES_H
#define SVG_UDOM_SVGTYPES_H

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"

namespace TIRN {
namespace MMS {
struct Document;
}
} // namespace TIRN

struct SVGRect {
    TIRN::Graphics2D::MMFixed x;
    TIRN::Graphics2D::MMFixed y;
    TIRN::Graphics2D::MMFixed width;
    TIRN::Graphics2D::MMFixed height;
};

/* Six words in matrix order. */
typedef TIRN::Graphics2D::MMMatrix2D SVGMatrix;

struct SVGRGBColor {
    uint32_t red; /* 0 .. 255 each */
    uint32_t green;
    uint32_t blue;
};

typedef TIRN::Graphics2D::MMPath SVGPath;

/* The record the script binding makes its global object from. */
struct SVGGlobal {
    TIRN::MMS::Document *document;
};

/* Exception codes written to the error out-parameters. */
enum SVGDomError : unsigned int {
    SVG_NO_ERROR = 0,
    SVG_NO_MODIFICATION_ALLOWED_ERR = 7,
    SVG_NOT_SUPPORTED_ERR = 9,
    SVG_NAMESPACE_ERR = 14,
    SVG_INVALID_ACCESS_ERR = 15,
    SVG_TYPE_MISMATCH_ERR = 17,
    SVG_OUT_OF_MEMORY_ERR = 0xFFFE
};

#endif
