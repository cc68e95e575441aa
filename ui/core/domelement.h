#pragma once
// The hosting's wrapper of an engine element: the object DOM makes one for every
// element a widget or script reaches (SVGNode::addRef), through the factory the
// global context installs. Beyond the script-level element it lets widgets set
// texts, images and use references by hand, and lets a foreignObject element host
// another widget (MMForeignUserData, foreignobjects.h).
//
// Images set by hand. Elements that share an href must not share an image set on
// one of them: the first setImage gives the element a key of its own
// ("image.0x<address>") whose key-table entry holds its picture. Setting the URL
// it last asked for again asks for nothing.
//
// GUI thread only.
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/noderef.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/math/mmregion.h"

#include <QChar>
#include <QtGlobal>

#include <cstddef>

namespace TIRN {
namespace MMS {
struct MMLayoutData;
}
} // namespace TIRN

class MMForeignUserData;
class SVGWidget;

class DOMElement : public SVGElement
{
public:
    explicit DOMElement(TIRN::XML::XMLElement *element) : SVGElement(element) {}
    ~DOMElement() override;

    // The object DOM's element factory: a new wrapper with one reference.
    static SVGNode *createElement(TIRN::XML::XMLElement *element);

    // The element's id, or "No id".
    const char *getId() const;
    // The element's kind as the host tells them apart (MMG_ELEMENT_OTHER without
    // an element).
    MMGElementKind elementType() const;
    void dispatchEvent(TIRN::MMS::Event *event, bool bubble);

    // "text" and "textArea" only: the character data becomes the text (UTF-8, or
    // UTF-16 code units); a null text empties it.
    void setText(const char *text);
    void setText(const QChar *text, int length);
    // The character data of a "text" or "textArea", or null.
    const quint16 *getText() const;
    // Whether a "text" or "textArea" already shows the text. Its character data
    // tells without laying it out; only a text made of tspans is laid out to read
    // it back.
    bool holdsText(const QString &text) const;
    // A "use" element refers to the element with that id.
    void setUse(const char *id);
    // "image" and "foreignObject" only: asks the widget for the picture at the URL
    // and shows it here when it arrives (see above).
    void setImage(SVGWidget *widget, const char *url, bool flag);
    // An element showing an image entry gets an entry of its own, its key the old
    // one with the suffix; the picture of the old entry is released.
    void cloneImage(const char *suffix, size_t length);
    // A copy of the element's subtree whose ids and inner references carry the
    // suffix, marked for redraw and not inserted anywhere: its wrapper, or an
    // empty handle.
    NodeRef<DOMElement> clone(const char *suffix, size_t length);
    // Marks the element changed, to be redrawn.
    void invalidate();

    // ---- geometry and box layout (domelement_geometry.cpp) ----

    enum BoxDirection { HORIZONTAL = 0, VERTICAL = 1 };

    // The "transform" becomes [sx 0 0 sy tx ty] (16.16), added when missing; the
    // element is marked changed only when the matrix was another.
    void scaleAndTranslate(TIRN::Graphics2D::MMFixed sx, TIRN::Graphics2D::MMFixed sy,
                           TIRN::Graphics2D::MMFixed tx, TIRN::Graphics2D::MMFixed ty);
    // The element's box in its own user space; false when it is empty or cannot
    // be measured (the document has no graphics context).
    bool getElementBBox(TIRN::Graphics2D::MMFixedRegion *out);
    // The user-space box of one character of a text or textArea: 0, or 2 for a
    // null region, another element or an index that has no glyph.
    int getGlyphBBox(int index, TIRN::Graphics2D::MMFixedRegion *out);
    // The element's preferred size for a box layout along direction, measured
    // with its ancestors' styles applied; a zeroed record when it is not shown.
    void getPreferredSize(BoxDirection direction, TIRN::MMS::MMLayoutData *out);

    // ---- editing state of a text or textArea (domelement_geometry.cpp) ----
    // The setters clamp into the text and answer 2 when they had to (or for
    // another element); the getters answer 0 for another element.
    void setCursorVisibility(bool visible);
    bool getCursorVisibility() const;
    int setCursorPosition(int index);
    int getCursorPosition() const;
    int setInputOffset(int offset);
    int getInputOffset() const;
    int setPredictOffset(int offset);
    int getPredictOffset() const;
    // The element serialised (free with mmFree), or null.
    char *toString() const;

    // ---- embedded widgets (foreignobjects.cpp) ----

    // A foreignObject's record, made on first use; null for other elements.
    MMForeignUserData *getForeignObjectData();
    // The record when there is one, without making it.
    MMForeignUserData *findForeignObjectData() const;
    SVGWidget *getForeignObjectWidget() const;
    // A request realized at the element's next draw or size question: a widget
    // from the model (item, field name) or, with fileRequest, a file to load.
    void setForeignObjectRequest(void *item, const char *name, bool fileRequest);
    void setForeignObject(SVGWidget *widget, bool owned);
    void setForeignObject(const char *fileName, bool owned);
    // The widget went: the record forgets it.
    void forgetWidget(SVGWidget *widget);

    // The wrapper of an engine element, or an empty handle for a null element.
    static NodeRef<DOMElement> wrap(TIRN::XML::XMLElement *element);
};
