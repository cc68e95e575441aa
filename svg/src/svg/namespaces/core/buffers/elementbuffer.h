/* Off-screen buffers of elements with zind:buffer: the drawing of an element
 * and its subtree kept in a pixmap of its own, so that while the element
 * stays unchanged the walk puts the kept pixels on the target instead of
 * walking the subtree again.
 *
 * One ElementBuffer per buffered element, in the document's list
 * (Document::offscreenBuffers), found by the element's identity. The render
 * walk redirects drawing into the buffer (preApplyBuffer) and
 * composites it when it leaves the element (postApplyBuffer);
 * see buffers/bufferwalk.h. */
#ifndef SVG_CORE_BUFFERS_ELEMENTBUFFER_H
#define SVG_CORE_BUFFERS_ELEMENTBUFFER_H

#include "graphics2d/context/mmcontext.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;

/* The largest buffer made, in bytes (2048 x 2048 pixels): a bigger box is
 * drawn straight onto the target instead. */
static constexpr size_t MaxBufferBytes = (size_t)16 << 20;

struct ElementBuffer {
    XML::XMLElement *element;      /* identity only: what the record is found by */
    Graphics2D::MMPixmap pixmap;   /* owned pixels; null until the first drawing */
    Graphics2D::MMRegion savedClip; /* the context's device clip while drawing into the buffer */
    /* The context's target while drawing into the buffer: its pixels are
     * non-null exactly while the target is redirected. */
    Graphics2D::MMPixmap savedTarget;
    uint32_t mode;                 /* the zind:buffer keyword of the last call */
    uint8_t savedMeasuring;        /* the walk's measure state when the element was found changed */
    int32_t savedRedrawDepth;
    uint8_t savedDrawAll;
    uint8_t valid;                 /* the pixels hold the element's current drawing */
    uint8_t measuring;             /* this record switched measuring on */
    /* Beside those: what else redirecting changes and gives back. */
    uint8_t savedBoundsOnly;
    uint8_t listing;               /* the subtree is walked undrawn to list its event targets */
    Graphics2D::MMFixed savedTx;   /* the viewport matrix's translation */
    Graphics2D::MMFixed savedTy;
    Graphics2D::MMFixed opacity;   /* the element's opacity, applied once when compositing */
};

/* The element's record in the document's list, or null. */
ElementBuffer *findBuffer(Document *document, const XML::XMLElement *element);

/* A new record for element, without pixels and not valid, appended to the
 * list; null when memory runs out (the element is then drawn without a
 * buffer). The pointer holds until the list next changes. */
ElementBuffer *addBuffer(Document *document, XML::XMLElement *element);

/* Sizes the buffer's pixels for a device box and clears them to
 * transparent; marks the record not valid and not redirected. A pixmap at
 * least as wide and high is kept (a buffer never shrinks). Answers false,
 * with the record left without pixels, when the box is empty, the pixels
 * would pass MaxBufferBytes or memory runs out. */
bool allocateBuffer(ElementBuffer *record, const Graphics2D::MMRegion &box);

/* The buffer size of a device box (exclusive far edges): width and height
 * at least 1. Answers false when the pixels would pass MaxBufferBytes. */
bool bufferSize(const Graphics2D::MMRegion &box, uint32_t *width, uint32_t *height);

/* Frees the element's record and its pixels; nothing without one. */
void releaseBuffer(Document *document, const XML::XMLElement *element);

/* Frees every record and the list (the document goes). */
void releaseAllBuffers(Document *document);

/* Puts the buffer's pixels for the device box onto target, within clip and
 * the target (far edges exclusive); buffer pixel (0, 0) is device pixel
 * (box.x1, box.y1). Mode KW_opaque copies (transparent pixels included);
 * any other mode is premultiplied source-over with each source channel
 * first scaled by opacity (16.16; nothing at 0 or below). */
void compositeBuffer(Graphics2D::MMPixmap *target, const Graphics2D::MMRegion &clip,
                     const Graphics2D::MMPixmap *buffer, const Graphics2D::MMRegion &box, uint32_t mode,
                     Graphics2D::MMFixed opacity);

} // namespace MMS
} // namespace TIRN

#endif
