#pragma once
// The hosting's wrapper of an engine document, made through the factory the global
// context installs; it knows the widget whose document it is and receives the
// pictures the widget's requests bring.
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/svgdocument.h"

class DOMElement;
class SVGWidget;
namespace TIRN {
namespace Graphics2D {
struct MMPixmap;
}
} // namespace TIRN

class DOMDocument : public SVGDocument
{
public:
    explicit DOMDocument(TIRN::XML::XMLElement *document) : SVGDocument(document) {}

    // The object DOM's document factory: a new wrapper with one reference and no
    // widget.
    static SVGNode *createDocument(TIRN::XML::XMLElement *document);

    // Delivers a picture (one use of it, which the document now holds): to the
    // element's own key when it has one (setImage), else to every image waiting
    // for the URL. A replaced picture, or one nobody waited for, is released
    // through the widget.
    void setPixmap(DOMElement *element, const char *url, TIRN::Graphics2D::MMPixmap *image);
    // The document's device clip as a 16.16 rectangle: 0, or 2 when it is empty.
    int getClipping(SVGRect *rect) const;
    int processEvent(TIRN::MMS::Event *event);

    // The widget that loaded the document (set when it loads it); null until then.
    SVGWidget *mWidget = nullptr;
};
