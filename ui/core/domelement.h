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
#include "svg/namespaces/core/events/event.h"
#include "svg/udom/svgelement.h"

#include <QChar>
#include <QtGlobal>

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
    // The element's engine type (ELEM_...), or -1 without an element.
    int elementType() const;
    void dispatchEvent(TIRN::MMS::Event *event, bool bubble);

    // "text" and "textArea" only: the character data becomes the text (UTF-8, or
    // UTF-16 code units); a null text empties it.
    void setText(const char *text);
    void setText(const QChar *text, int length);
    // The character data of a "text" or "textArea", or null.
    const quint16 *getText() const;
    // A "use" element refers to the element with that id.
    void setUse(const char *id);
    // "image" and "foreignObject" only: asks the widget for the picture at the URL
    // and shows it here when it arrives (see above).
    void setImage(SVGWidget *widget, const char *url, bool flag);
    // Marks the element changed, to be redrawn.
    void invalidate();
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

    // The wrapper of an engine element with one reference for the caller, or null.
    static DOMElement *wrap(TIRN::XML::XMLElement *element);
};
