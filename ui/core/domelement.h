#pragma once
// The hosting's wrapper of an engine element: the object DOM makes one for every
// element a widget or script reaches (SVGNode::addRef), through the factory the
// global context installs. For now it adds nothing to SVGElement; the widget-facing
// calls (texts, embedded widgets) join it with the widgets.
#include "svg/udom/svgelement.h"

class DOMElement : public SVGElement
{
public:
    explicit DOMElement(TIRN::XML::XMLElement *element) : SVGElement(element) {}

    // The object DOM's element factory: a new wrapper with one reference.
    static SVGNode *createElement(TIRN::XML::XMLElement *element);
};
