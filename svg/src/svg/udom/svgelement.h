/* SVGElement: the object face of an element: element navigation, listeners
 * by event name, typed and string access to attribute values ("traits") by
 * attribute name, and the subtree as text.
 *
 * Failures are reported through the error out-parameter (SVGDomError),
 * which every such call first sets to 0; results are then null or
 * unchanged. Getters of value objects answer new objects the caller owns. */
#ifndef SVG_UDOM_SVGELEMENT_H
#define SVG_UDOM_SVGELEMENT_H

#include "svg/udom/svgnode.h"
#include "svg/udom/svgtypes.h"

#include "svg/namespaces/core/model/xmlattribute.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {
class EventListener;
}
namespace Graphics2D {
struct MMVector;
}
}

class SVGElement : public SVGNode {
public:
    explicit SVGElement(TIRN::XML::XMLElement *element) : SVGNode(element) {}
    ~SVGElement() override {}

    /* The nearest such node that is not character data, or null. */
    SVGElement *firstElementChild() const;
    SVGElement *lastElementChild() const;
    SVGElement *nextElementSibling() const;
    SVGElement *previousElementSibling() const;

    /* The name is mapped to an event code; an unlisted name is a custom
     * event keyed by the name (held by pointer). useCapture sets error 9 and
     * the listener is still registered. */
    void addEventListenerNS(const char *namespaceURI, const char *type, TIRN::XML::EventListener *listener,
                            bool useCapture, unsigned int &error, bool owned);
    void removeEventListenerNS(const char *namespaceURI, const char *type, TIRN::XML::EventListener *listener,
                               bool useCapture, unsigned int &error);
    void addEventListener(uint32_t code, TIRN::XML::EventListener *listener, const char *name, bool useCapture,
                          bool owned);

    /* An animation element begins (or ends) offset ms after the document's
     * current time; nothing is logged for a replay. Others ignore it. */
    void beginElementAt(int32_t offset);
    void endElementAt(int32_t offset);

    void pauseElement();
    void resumeElement();
    bool isPaused();

    /* ---- typed traits ---- */
    TIRN::Graphics2D::MMFixed getFloatTrait(const char *name, unsigned int &error);
    SVGMatrix *getMatrixTrait(const char *name, unsigned int &error);
    SVGRect *getRectTrait(const char *name, unsigned int &error);
    SVGPath *getPathTrait(const char *name, unsigned int &error);
    SVGRGBColor *getRGBColorTrait(const char *name, unsigned int &error);

    void setFloatTrait(const char *name, TIRN::Graphics2D::MMFixed value, unsigned int &error);
    void setMatrixTrait(const char *name, const SVGMatrix *matrix, unsigned int &error);
    void setRectTrait(const char *name, const SVGRect *rect, unsigned int &error);
    void setPathTrait(const char *name, const SVGPath *path, unsigned int &error);
    void setRGBColorTrait(const char *name, const SVGRGBColor *color, unsigned int &error);

    /* ---- presentation traits: the computed values (inherit resolved up
     * the ancestors; percentages against the document's initial viewport,
     * as no drawing has applied the ancestors) ---- */
    /* The computed value word, whatever its kind; 0 with error 9 for a
     * name that is no attribute. */
    TIRN::Graphics2D::MMFixed getFloatPresentationTrait(const char *name, unsigned int &error);
    SVGMatrix *getMatrixPresentationTrait(const char *name, unsigned int &error);
    SVGRect *getRectPresentationTrait(const char *name, unsigned int &error);
    SVGPath *getPathPresentationTrait(const char *name, unsigned int &error);
    SVGRGBColor *getRGBColorPresentationTrait(const char *name, unsigned int &error);

    /* ---- string traits ---- */
    /* A new zero-terminated text (free with free), or null. */
    char *getTraitNS(const char *namespaceURI, const char *name, unsigned int &error);
    char *getPresentationTraitNS(const char *namespaceURI, const char *name, unsigned int &error);
    /* Parses text as the attribute's value and stores it. A style text sets
     * each of its declarations instead. */
    void setTraitNS(const char *namespaceURI, const char *name, const char *value, unsigned int &error);
    /* The same; with record, a copy of each value stored is pushed onto
     * values (a new XMLAttrData word) and its {opcode, kind} onto pairs (a
     * new XMLAttribute), both the caller's, to restore the values later. */
    void setTraitNS(const char *namespaceURI, const char *name, const char *value, unsigned int &error, bool record,
                    TIRN::Graphics2D::MMVector *values, TIRN::Graphics2D::MMVector *pairs);

    /* The element and its subtree as XML text (free with mmFree), or null. */
    char *toString() const;

    /* ---- boxes and screen matrices (svgboxes.cpp) ---- */
    /* The element's box in its own user space as a new rectangle (all 0 for
     * an empty box); null for a detached element, a document without
     * graphics context, or memory run out. */
    SVGRect *getBBox();
    /* Fills rect the same way; answers 0, or 2 for an empty box (or when
     * nothing can be measured). */
    int getBBox(SVGRect *rect);
    /* The element's matrix to the screen as a new matrix: identity without a
     * graphics context; null when memory runs out. */
    SVGMatrix *getScreenCTM();
    /* The user box's corners through the screen matrix, as a new rectangle
     * of their extent; null as for getBBox. */
    SVGRect *getScreenBBox();

private:
    char *traitText(const char *namespaceURI, const char *name, bool presentation, unsigned int &error);
    bool computed(const char *name, TIRN::XML::XMLAttrData *value, uint8_t *kind, unsigned int &error);
    uint32_t opcodeOf(const char *namespaceURI, const char *name, unsigned int &error, unsigned int namespaceError);
    const TIRN::XML::XMLAttrData *findTyped(const char *name, uint32_t kind, unsigned int &error);
    bool checkSettable(const char *name, uint32_t dataTypes, uint32_t *opcode, unsigned int &error);
    void store(uint32_t opcode, uint32_t kind, TIRN::XML::XMLAttrData value, unsigned int &error);
    struct Record {
        TIRN::Graphics2D::MMVector *values;
        TIRN::Graphics2D::MMVector *pairs;
    };
    void setTraitFromOpcode(uint32_t opcode, const char *value, size_t length, unsigned int &error,
                            const Record *record);
    void recordValue(uint32_t opcode, const Record *record, unsigned int &error);
};

#endif
