/* SVGNode: the object face of one engine element or document, for the host
 * widgets and the script bindings.
 *
 * Each engine element has at most one wrapper at a time, kept in its wrapper
 * field and counted by references: addRef makes it on first use (through the
 * host's factory when one is installed) and the last deleteRef deletes it.
 * An element destroyed while its wrapper lives detaches the wrapper: the
 * wrapper's element becomes null and every call on it answers null or does
 * nothing, so that a holder never reaches freed memory. */
#ifndef SVG_UDOM_SVGNODE_H
#define SVG_UDOM_SVGNODE_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {
struct Document;
}
}

class SVGNode {
public:
    typedef SVGNode *(*CreateFunction)(TIRN::XML::XMLElement *element);
    /* The host's factories; each answers a new wrapper with count 1. */
    static CreateFunction mpfnCreateElement;
    static CreateFunction mpfnCreateDocument;

    explicit SVGNode(TIRN::XML::XMLElement *element);
    virtual ~SVGNode();

    /* The element's wrapper, made on first use, with one more reference;
     * null for a null element. */
    static SVGNode *addRef(TIRN::XML::XMLElement *element);
    /* One more reference on a wrapper already held, also one whose element
     * went away; answers node (null for null). */
    static SVGNode *share(SVGNode *node);
    /* Drops one reference; the last one deletes the wrapper. */
    static void deleteRef(SVGNode *node);
    /* The engine's element went away: the wrapper stays until its last
     * reference, with no element. */
    void detach() { mElement = nullptr; }

    TIRN::XML::XMLElement *element() const { return mElement; }
    uint32_t refCount() const { return mRefCount; }

    const char *namespaceURI() const;
    /* Null for the document. */
    const char *localName() const;
    /* The key of the element's own id, or null. */
    const char *getId() const;
    /* Gives the element's id entry a new key (copied); nothing without an
     * id entry of its own, or for a null or empty text. */
    void setId(const char *id);

    /* Tree edits without hierarchy checks (callers ask isValidParent,
     * isAnAncestor and createdFromSameDoc first). Each answers node, or null
     * when this wrapper or node has no element. */
    SVGNode *appendChild(SVGNode *node, unsigned int &error);
    SVGNode *insertBefore(SVGNode *node, SVGNode *reference, unsigned int &error);
    /* The node right after reference, a child of this node, in one step: a
     * caller adding many children keeps the last one it added and appends
     * after it, where appendChild walks every sibling. */
    SVGNode *insertAfter(SVGNode *node, SVGNode *reference, unsigned int &error);
    SVGNode *removeChild(SVGNode *node, unsigned int &error);
    /* A detached copy whose ids carry the number of this wrapper's clones
     * as suffix; its wrapper (one reference for the caller), or null. */
    SVGNode *cloneNode(bool deep, unsigned int &error);

    /* The text of the first child when it is character data, or null; the
     * text belongs to the element. */
    const uint16_t *getTextContent() const;
    /* Replaces the character-data, tspan and tbreak children by one
     * character-data child holding a copy of text, and marks the element
     * and its ancestors up to the enclosing text for redraw. */
    void setTextContent(const uint16_t *text);
    /* The element's text read from its children alone, without laying it
     * out: the character data of its one text child, or an empty text when
     * it has none; null when tspans, tbreaks or several pieces of character
     * data make it up (only its layout knows that text). */
    const uint16_t *getPlainTextContent() const;

    /* Wrappers with one reference for the caller, or null. */
    SVGNode *ownerDocument() const;
    SVGNode *parentNode() const;

    bool isValidParent(const SVGNode *node) const;
    bool isAnAncestor(const SVGNode *node) const;
    bool isAChild(const SVGNode *node) const;
    bool createdFromSameDoc(const SVGNode *node) const;

protected:
    TIRN::XML::XMLElement *mElement;
    uint32_t mCloneCounter;
    uint32_t mRefCount;
};

/* Whether the element's topmost ancestor is an svg element: whether it is
 * in a document tree rather than detached. */
bool isPartOfDOM(const TIRN::XML::XMLElement *element);

#endif
