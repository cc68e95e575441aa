#include "svg_support.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <string.h>

using TIRN::MMS::Document;
using TIRN::XML::XMLAttrData;
using TIRN::XML::XMLElement;

namespace vesktest {

SvgDocument::SvgDocument(uint8_t rootType)
    : mDocument(Document::create())
{
    EXPECT_NE(mDocument, nullptr);
    mDocument->attributeMutationCallback = &SvgDocument::onMutation;
    mDocument->callbackUserData = this;
    XMLElement *rootElement = make(rootType);
    EXPECT_EQ(mDocument->insertBefore(rootElement, nullptr, false), 0);
}

SvgDocument::~SvgDocument()
{
    Document::destroy(mDocument);
}

void SvgDocument::onMutation(void *self, int redraw)
{
    SvgDocument *document = static_cast<SvgDocument *>(self);
    ++document->mutations;
    document->lastRedraw = redraw;
}

XMLElement *SvgDocument::make(uint8_t type)
{
    XMLElement *element = nullptr;
    EXPECT_EQ(mDocument->createElement(type, &element), 0) << "type " << int(type);
    return element;
}

XMLElement *SvgDocument::add(XMLElement *parent, uint8_t type)
{
    XMLElement *element = make(type);
    EXPECT_EQ(parent->insertBefore(element, nullptr, true), 0);
    return element;
}

XMLAttrData narrowString(const char *text)
{
    size_t n = strlen(text) + 1;
    char *copy = (char *)TIRN::Graphics2D::mmAlloc(n);
    memcpy(copy, text, n);
    return TIRN::XML::pointerData(copy);
}

XMLAttrData wideString(const char *ascii)
{
    size_t n = strlen(ascii) + 1;
    uint16_t *copy = (uint16_t *)TIRN::Graphics2D::mmAlloc(n * 2);
    for (size_t i = 0; i < n; ++i)
        copy[i] = (uint8_t)ascii[i];
    return TIRN::XML::pointerData(copy);
}

void clearMarks(XMLElement *root)
{
    for (XMLElement *e = root; e; e = e->nextSibling) {
        e->flags &= ~(XMLElement::F_CHANGED | XMLElement::F_REDRAW);
        clearMarks(e->firstChild);
    }
}

} // namespace vesktest
