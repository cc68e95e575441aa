/* The document flag word (Document::documentFlags): every bit any folder
 * reads or sets, by name, in one list. A new bit takes a free one; the
 * static_assert below fails when two names share a bit.
 *
 * Free bits: 0x400, 0x8000, 0x2000000 to 0x20000000, 0x80000000. */
#ifndef SVG_CORE_MODEL_DOCUMENTFLAGS_H
#define SVG_CORE_MODEL_DOCUMENTFLAGS_H

#include "svg/namespaces/core/model/flagbits.h"

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* The flag word of the document element is in, null for an element in no
 * document. Built with the document record (document/document.cpp), so that
 * the folders between the element record and the document (listener lists)
 * reach the word without the record. */
uint32_t *documentFlagsOf(XML::XMLElement *element);

/* A base of Document, so that its bits read Document::DF_... there and
 * DocumentFlags::DF_... in folders below the document's. */
struct DocumentFlags {
    enum Flag : uint32_t {
        /* Events and the clock. */
        DF_TARGETS_STALE = 0x1,         /* the event-target list is built again before the next delivery */
        DF_ANIMATED = 0x2,
        DF_DRAWING = 0x4,
        DF_DISPATCHING = 0x8,           /* an event is being dispatched; a listener sets it to end delivery */
        DF_PAUSED = 0x10,
        DF_POST_PROCESSED = 0x20,       /* also: animations resolve their targets again at the next sample */
        DF_MUTATED = 0x40,
        /* Animations composing a target's transform (animation/). */
        DF_APPLYING_TRANSFORM = 0x80,   /* the target's transform is being composed */
        DF_FIRST_TRANSFORM = 0x100,     /* no transform animation applied yet in this walk */
        DF_SEEKING = 0x200,
        DF_REQUESTS_MADE = 0x800,
        DF_REDRAW_ALL = 0x1000,
        /* Measuring walks (bbox/, layout/, style/). */
        DF_BBOX_WALK = 0x2000,          /* the measured element's own transform is left out */
        DF_MEASURING_ONLY = 0x4000,     /* nothing is painted, no paint server resolved */
        DF_ZOOM_PAN_DISABLED = 0x10000,
        DF_DIRTY_RECTANGLES = 0x20000,
        DF_HYPERLINKS = 0x40000,
        DF_LONE_MEASUREMENT = 0x80000,  /* one element measured outside a walk */
        DF_CONSTRAINED_TRANSFORM = 0x100000, /* a ref(...) transform is present */
        DF_FOCUS_LOST = 0x200000,
        DF_XHTML_BLOCK_START = 0x400000, /* XHTML: the next text starts a block, without its leading white space */
        DF_BOX_LAYOUT = 0x800000,       /* a layout is measuring: nested groups are not laid out again */
        DF_COMPUTING_VALUES = 0x1000000, /* computed values are being read: nothing is drawn */
        DF_OUT_OF_MEMORY = 0x40000000   /* an animated value could not be allocated */
    };
};

namespace DocumentFlagCheck {
constexpr uint32_t All[] = {
    DocumentFlags::DF_TARGETS_STALE,     DocumentFlags::DF_ANIMATED,           DocumentFlags::DF_DRAWING,
    DocumentFlags::DF_DISPATCHING,       DocumentFlags::DF_PAUSED,             DocumentFlags::DF_POST_PROCESSED,
    DocumentFlags::DF_MUTATED,           DocumentFlags::DF_APPLYING_TRANSFORM, DocumentFlags::DF_FIRST_TRANSFORM,
    DocumentFlags::DF_SEEKING,           DocumentFlags::DF_REQUESTS_MADE,      DocumentFlags::DF_REDRAW_ALL,
    DocumentFlags::DF_BBOX_WALK,         DocumentFlags::DF_MEASURING_ONLY,     DocumentFlags::DF_ZOOM_PAN_DISABLED,
    DocumentFlags::DF_DIRTY_RECTANGLES,  DocumentFlags::DF_HYPERLINKS,         DocumentFlags::DF_LONE_MEASUREMENT,
    DocumentFlags::DF_CONSTRAINED_TRANSFORM, DocumentFlags::DF_FOCUS_LOST,     DocumentFlags::DF_XHTML_BLOCK_START,
    DocumentFlags::DF_BOX_LAYOUT,        DocumentFlags::DF_COMPUTING_VALUES,   DocumentFlags::DF_OUT_OF_MEMORY};
static_assert(disjointBits(All, sizeof All / sizeof *All), "two document flags share a bit");
static_assert(unionOfBits(All, sizeof All / sizeof *All) == 0x41FF7BFFu, "the free bits named above are free");
} // namespace DocumentFlagCheck

} // namespace MMS
} // namespace TIRN

#endif
