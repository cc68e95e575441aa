/* Document: one SVG document, the root of an element tree.
 *
 * XMLDocument is itself an element of type 254 whose first child is the root
 * element; tree walks stop at it. Document adds the engine's state around the
 * tree. This record holds what the element model needs so far (the key
 * table, the flag word, the graphics context whose scratch stack serves
 * per-call buffers, the host's attribute-mutation callback); the rest of the
 * document's state joins it as the engine grows. */
#ifndef SVG_CORE_DOCUMENT_DOCUMENT_H
#define SVG_CORE_DOCUMENT_DOCUMENT_H

#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/model/xmlidmap.h"

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
}

namespace XML {

struct XMLDocument : XMLElement {
    XMLIdmap idMap;       /* element ids and resource URLs, narrow keys */
    uint32_t pixelsPerInch;

    /* Header of type 254 owned by itself, namespace word 0, the key table.
     * Answers 0, or 1 when memory runs out. */
    int initialize();
    /* Destroys the tree, the document's wrapper and the key table. */
    void deinitialize();
};

} // namespace XML

namespace MMS {

struct Document : XML::XMLDocument {
    /* Bits of the document flag word. */
    enum Flag {
        DF_TARGETS_STALE = 0x1,
        DF_ANIMATED = 0x2,
        DF_DRAWING = 0x4,
        DF_DISPATCHING = 0x8, /* an event is being dispatched; a listener sets it to end delivery */
        DF_MUTATED = 0x40,
        DF_HYPERLINKS = 0x40000,
        DF_CONSTRAINED_TRANSFORM = 0x100000, /* a ref(...) transform is present */
        DF_FOCUS_LOST = 0x200000
    };

    typedef void (*AttributeMutationCallback)(void *userData, int redraw);
    /* Inline image data for the host to decode: key, media type and bytes
     * pass to the host (mmAlloc'd), which frees them. */
    typedef void (*ImageDecodeCallback)(void *userData, char *key, char *mediaType, uint8_t *bytes, uint32_t length);

    uint32_t documentFlags;
    /* Set while values postponed to the end of the document are read again
     * (and when a value must be resolved at once): animation values and
     * references are then read instead of postponed. */
    uint8_t immediateLoad;
    Graphics2D::MMContext2D *context; /* owned by the host; null until given */
    AttributeMutationCallback attributeMutationCallback;
    void *callbackUserData;
    ImageDecodeCallback imageDecodeCallback;
    uint32_t inlineImageCount; /* names inline images "mmbase64<n>" */

    /* A zeroed, initialised document; null when memory runs out. */
    static Document *create();
    static void destroy(Document *document);

    /* A new detached element of the type in this document. Answers 0, 1
     * when memory runs out, or 128 when the type's namespace is not allowed
     * here (out is null then). */
    int createElement(uint8_t type, XML::XMLElement **out);
};

} // namespace MMS
} // namespace TIRN

#endif
