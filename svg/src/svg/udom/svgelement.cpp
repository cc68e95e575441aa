/* Element navigation, listeners by name, and the subtree as text. */
#include "svg/udom/svgelement.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"

#include <stdio.h>
#include <string.h>

using namespace TIRN::XML;
using namespace TIRN::MMS::DTDNumbers;
using TIRN::MMS::Element;

namespace {

SVGElement *wrapperOf(XMLElement *e)
{
    return static_cast<SVGElement *>(SVGNode::addRef(e));
}

XMLElement *skipCharacterData(XMLElement *e)
{
    while (e && e->type == ELEM_textData)
        e = e->nextSibling;
    return e;
}

uint32_t eventCodeOf(const char *type)
{
    if (!type)
        return 0;
    const uint32_t code = XMLElement::readEventName(type, strlen(type));
    return code ? code : 0x4000000; /* a custom event, keyed by its name */
}

} // namespace

SVGElement *SVGElement::firstElementChild() const
{
    return mElement ? wrapperOf(skipCharacterData(mElement->firstChild)) : nullptr;
}

SVGElement *SVGElement::lastElementChild() const
{
    if (!mElement)
        return nullptr;
    XMLElement *last = nullptr;
    for (XMLElement *child = mElement->firstChild; child; child = child->nextSibling)
        if (child->type != ELEM_textData)
            last = child;
    return wrapperOf(last);
}

SVGElement *SVGElement::nextElementSibling() const
{
    return mElement ? wrapperOf(skipCharacterData(mElement->nextSibling)) : nullptr;
}

SVGElement *SVGElement::previousElementSibling() const
{
    if (!mElement || !mElement->parent)
        return nullptr;
    XMLElement *previous = nullptr;
    for (XMLElement *child = mElement->parent->firstChild; child && child != mElement; child = child->nextSibling)
        if (child->type != ELEM_textData)
            previous = child;
    return wrapperOf(previous);
}

void SVGElement::addEventListenerNS(const char *, const char *type, EventListener *listener, bool useCapture,
                                    unsigned int &error, bool owned)
{
    error = useCapture ? SVG_NOT_SUPPORTED_ERR : SVG_NO_ERROR;
    if (!mElement || !type)
        return;
    Element::addEventListener(mElement, eventCodeOf(type), listener, type, useCapture, owned);
}

void SVGElement::removeEventListenerNS(const char *, const char *type, EventListener *listener, bool useCapture,
                                       unsigned int &error)
{
    /* Capture is not supported: the removal is made all the same and
     * reported as 9, as for a registration. */
    error = useCapture ? SVG_NOT_SUPPORTED_ERR : SVG_NO_ERROR;
    if (!mElement || !type)
        return;
    Element::removeEventListener(mElement, eventCodeOf(type), listener, type, useCapture);
}

void SVGElement::addEventListener(uint32_t code, EventListener *listener, const char *name, bool useCapture,
                                  bool owned)
{
    if (mElement)
        Element::addEventListener(mElement, code, listener, name, useCapture, owned);
}

void SVGElement::beginElementAt(int32_t offset)
{
    if (mElement)
        Element::controlAnimation(mElement, 0x200000, offset);
}

void SVGElement::endElementAt(int32_t offset)
{
    if (mElement)
        Element::controlAnimation(mElement, 0x400000, offset);
}

void SVGElement::pauseElement()
{
    fputs("pauseElement not yet implemented\n", stderr);
}

void SVGElement::resumeElement()
{
    fputs("resumeElement not yet implemented\n", stderr);
}

bool SVGElement::isPaused()
{
    fputs("isPaused not yet implemented\n", stderr);
    return false;
}

char *SVGElement::toString() const
{
    return mElement ? Element::toString(mElement) : nullptr;
}
