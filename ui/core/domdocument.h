#pragma once
// The hosting's wrapper of an engine document, made through the factory the global
// context installs; it knows the widget whose document it is.
#include "svg/udom/svgdocument.h"

class SVGWidget;

class DOMDocument : public SVGDocument
{
public:
    explicit DOMDocument(TIRN::XML::XMLElement *document) : SVGDocument(document) {}

    // The object DOM's document factory: a new wrapper with one reference and no
    // widget.
    static SVGNode *createDocument(TIRN::XML::XMLElement *document);

    // The widget that loaded the document (set when it loads it); null until then.
    SVGWidget *mWidget = nullptr;
};
