/* Document: creation, destruction and the element factory. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgnode.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

int XMLDocument::initialize()
{
    initializeHeader(MMS::DTD::DocumentType, static_cast<MMS::Document *>(this), 0);
    pixelsPerInch = 96;
    return idMap.initialize(false);
}

void XMLDocument::deinitialize()
{
    destroySubtree();
    MMS::Element::releaseListeners(this);
    delete wrapper;
    wrapper = nullptr;
    idMap.deinitialize();
}

} // namespace XML

namespace MMS {

Document *Document::create()
{
    Document *document = (Document *)Graphics2D::mmAlloc(sizeof(Document));
    if (!document)
        return nullptr;
    memset((void *)document, 0, sizeof(Document));
    if (document->initialize() != 0) {
        Graphics2D::mmFree(document);
        return nullptr;
    }
    document->documentFlags = DF_DRAWING;
    return document;
}

void Document::destroy(Document *document)
{
    if (!document)
        return;
    document->deinitialize();
    Graphics2D::mmFree(document);
}

int Document::createElement(uint8_t type, XML::XMLElement **out)
{
    *out = nullptr;
    size_t size = Element::recordSize(type);
    Element *element = (Element *)Graphics2D::mmAlloc(size);
    if (!element)
        return 1;
    memset((void *)element, 0, size);
    int status = element->initialize(type, this);
    if (status != 0) {
        Element::destroy(element);
        return status;
    }
    *out = element;
    return 0;
}

} // namespace MMS
} // namespace TIRN
