/* The engine's part of the drawing state: what the walk keeps beside the
 * rasteriser's style block (MMStyle) while it applies an element.
 *
 * EngineStyle holds the engine's own fields of the style block; the walk
 * copies it from parent to child together with MMStyle, so inheritance is the
 * plain copying of both. StyleContext bundles the document, its graphics
 * context and the engine style with the document-wide values the walk reads
 * and writes while it applies attributes. */
#ifndef SVG_CORE_STYLE_STYLESTATE_H
#define SVG_CORE_STYLE_STYLESTATE_H

#include "graphics2d/context/mmcontext.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/documentflags.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
struct XMLClassMap;
}
namespace MMS {

struct Document;

/* A rectangle of user space: corner and size, 16.16. */
struct SVGViewport {
    Graphics2D::MMFixed x;
    Graphics2D::MMFixed y;
    Graphics2D::MMFixed width;
    Graphics2D::MMFixed height;
};

/* What a gradient paint record needs beyond the rasteriser's words: the
 * user-space geometry it was built from, kept until the element's box is
 * known (objectBoundingBox) and restored after drawing. */
struct GradientGeometry {
    uint8_t objectBoundingBox;
    const Graphics2D::MMMatrix2D *transform; /* gradientTransform, owned by the element; null for none */
    Graphics2D::MMFixed startX;    /* linear: start and direction */
    Graphics2D::MMFixed startY;
    Graphics2D::MMFixed directionX;
    Graphics2D::MMFixed directionY;
    Graphics2D::MMFixed centreX;   /* radial: centre and radius */
    Graphics2D::MMFixed centreY;
    Graphics2D::MMFixed radius;
};

/* The style's draw-flag word (MMStyle::drawFlags), shared with the
 * rasteriser: the engine's bits by name, beside the rasteriser's own
 * (Graphics2D::MMDrawFlags: MM_DRAW_BOUNDS, MM_DRAW_NINE_SLICE). */
enum EngineDrawFlags {
    EDF_FONT_CHANGED = 0x1,
    EDF_FILL_GRADIENT = 0x2,
    EDF_STROKE_GRADIENT = 0x4,
    EDF_VIEWPORT_FILL = 0x10,
    EDF_VIEWPORT_FILL_OPACITY = 0x20,
    /* The caller's change bits: while either is set, the walk does not ask
     * the interrupt callback. */
    EDF_HOLD_POLL = 0x40,
    EDF_HOLD_POLL_NESTED = 0x80,
    EDF_LAYOUT = 0x100,
    EDF_MARGIN = 0x200,
    EDF_SOURCE_SIZE_SOURCE = 0x400,
    EDF_SOURCE_SIZE_RATIO = 0x800,
    EDF_POLL_BITS = EDF_HOLD_POLL | EDF_HOLD_POLL_NESTED,
    /* The bits cleared when an element is applied. The rasteriser's bounds
     * mode and the poll bits belong to the caller and survive. */
    EDF_PER_ELEMENT = EDF_FONT_CHANGED | EDF_FILL_GRADIENT | EDF_STROKE_GRADIENT | EDF_VIEWPORT_FILL |
                      EDF_VIEWPORT_FILL_OPACITY | EDF_LAYOUT | EDF_MARGIN | EDF_SOURCE_SIZE_SOURCE |
                      EDF_SOURCE_SIZE_RATIO | Graphics2D::MM_DRAW_NINE_SLICE
};

namespace DrawFlagCheck {
constexpr uint32_t All[] = {EDF_FONT_CHANGED,       EDF_FILL_GRADIENT,     EDF_STROKE_GRADIENT,
                            Graphics2D::MM_DRAW_BOUNDS, EDF_VIEWPORT_FILL, EDF_VIEWPORT_FILL_OPACITY,
                            EDF_HOLD_POLL,          EDF_HOLD_POLL_NESTED,  EDF_LAYOUT,
                            EDF_MARGIN,             EDF_SOURCE_SIZE_SOURCE, EDF_SOURCE_SIZE_RATIO,
                            Graphics2D::MM_DRAW_NINE_SLICE};
static_assert(disjointBits(All, sizeof All / sizeof *All), "two draw flags share a bit");
static_assert(unionOfBits(All, sizeof All / sizeof *All) <= 0xFFFF, "the draw-flag word has 16 bits");
} // namespace DrawFlagCheck

struct EngineStyle {
    uint32_t currentColour;          /* ARGB: what currentColor stands for */
    const void *fontFamily;          /* the platform family list (a string list value), or null */
    uint8_t textAlign;               /* 0 start, 1 center, 2 end, 3 left, 4 right */
    uint8_t displayAlign;            /* 0 before, 1 center, 2 after */
    uint8_t rightToLeft;
    Graphics2D::MMFixed lineIncrement;
    SVGViewport viewport;            /* the visible viewport */
    SVGViewport workingViewport;     /* the copy that percentages and layout use */
    Graphics2D::MMFixed svgWidth;    /* size of the current svg */
    Graphics2D::MMFixed svgHeight;
    Graphics2D::MMFixed margins[4];      /* left, top, right, bottom */
    Graphics2D::MMFixed sliceMargins[4]; /* left, top, right, bottom */
    GradientGeometry fillGradient;
    GradientGeometry strokeGradient;
    /* The opacity the fill's and the stroke's paint server folded into the
     * paint's opacity (a lone or last gradient stop's, a solidColor's; 1.0
     * for a plain colour): a descendant that inherits the paint and sets its
     * own fill-opacity or stroke-opacity keeps it, as the element naming the
     * server does. */
    Graphics2D::MMFixed fillServerOpacity;
    Graphics2D::MMFixed strokeServerOpacity;
    /* Box layout: the size a layout group lays its children into, and a
     * laid-out child's slot while it is applied (layout/). */
    MMLayoutData layoutBox;
    /* XHTML lists (xhtml/): depth, kind (1 ordered, 2 unordered) and the
     * number of the last item. */
    uint8_t listDepth;
    uint8_t listKind;
    uint8_t listCounter;

    /* The state of a document's root: opaque black as current colour. */
    static EngineStyle initial();
};

/* Document-wide values that applying attributes reads and writes. */
struct StyleDocumentState {
    uint32_t viewportFillColour;
    Graphics2D::MMFixed viewportFillOpacity;
    Graphics2D::MMFixed fontScale; /* 1.0 unless the host scales fonts */
    int32_t hostWidth;             /* the document size set by the host, 0 for none */
    int32_t hostHeight;
    uint8_t bufferAbort;
    XML::XMLClassMap *classMap; /* null while the document has none */
};

struct StyleContext {
    Document *document;
    Graphics2D::MMContext2D *gc;
    EngineStyle *engine;
    StyleDocumentState *documentState;
};

/* What applying an element's attributes remembered for the later steps of
 * applying it (transform, clip, buffer, layout, focus). */
struct AppliedAttributes {
    uint8_t skip;                      /* the element is not drawn */
    uint8_t notFocusable;
    uint32_t focusable;                /* keyword of focusable, KW_auto when absent */
    const XML::XMLAttrData *transform; /* the transform value, or null */
    uint8_t constrainedTransform;      /* the transform is a ref(...) form (kind 6) */
    uint8_t transformKind;             /* the value kind of the transform */
    const XML::XMLAttrData *zindTransform;
    const XML::XMLNumberList *clip;    /* four numbers, or null */
    uint32_t bufferKeyword;            /* 0xFF for none */
    uint8_t releaseBuffer;
    uint32_t layoutKeyword;            /* 0xFF for none */
    /* fill and stroke references (key-table indexes) kept for
     * resolvePaintReferences, each with its flag */
    uint32_t fillReference;
    uint32_t strokeReference;
    uint8_t hasFillReference;
    uint8_t hasStrokeReference;
};

} // namespace MMS
} // namespace TIRN

#endif
