#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"

SVGNode *DOMElement::createElement(TIRN::XML::XMLElement *element)
{
    return new DOMElement(element);
}

SVGNode *DOMDocument::createDocument(TIRN::XML::XMLElement *document)
{
    return new DOMDocument(document);
}
