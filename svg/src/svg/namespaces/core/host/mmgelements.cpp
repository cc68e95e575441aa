/* The host's calls on one element, over the element model. */
#include "svg/namespaces/core/host/mmgelements.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/text/text.h"

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::Document;
using TIRN::MMS::Element;
using TIRN::MMS::Text;
using TIRN::XML::XMLElement;

static_assert(int(MMG_TEXT_OK) == int(TIRN::MMS::TXT_OK) && int(MMG_TEXT_FAILED) == int(TIRN::MMS::TXT_FAILED),
              "the door's text answers are the engine's");

MMGElementKind MMG_elementKind(const XMLElement *element)
{
    if (!element)
        return MMG_ELEMENT_OTHER;
    if (element->isDocument())
        return MMG_ELEMENT_DOCUMENT;
    switch (element->type) {
    case ELEM_text:
        return MMG_ELEMENT_TEXT;
    case ELEM_textArea:
        return MMG_ELEMENT_TEXT_AREA;
    case ELEM_image:
        return MMG_ELEMENT_IMAGE;
    case ELEM_foreignObject:
        return MMG_ELEMENT_FOREIGN_OBJECT;
    case ELEM_use:
        return MMG_ELEMENT_USE;
    default:
        return MMG_ELEMENT_OTHER;
    }
}

bool MMG_isTextElement(const XMLElement *element)
{
    const MMGElementKind kind = MMG_elementKind(element);
    return kind == MMG_ELEMENT_TEXT || kind == MMG_ELEMENT_TEXT_AREA;
}

// ---- the tree ----

XMLElement *MMG_parentElement(const XMLElement *element)
{
    return element ? element->parent : nullptr;
}

XMLElement *MMG_firstChildElement(const XMLElement *element)
{
    return element ? element->firstChild : nullptr;
}

XMLElement *MMG_nextSiblingElement(const XMLElement *element)
{
    return element ? element->nextSibling : nullptr;
}

Document *MMG_elementDocument(const XMLElement *element)
{
    return element ? element->ownerDocument : nullptr;
}

XMLElement *MMG_documentRoot(const Document *document)
{
    return document ? document->firstChild : nullptr;
}

XMLElement *MMG_focusedElement(const Document *document)
{
    return document ? document->focusedElement : nullptr;
}

void MMG_detachElement(XMLElement *element)
{
    if (element && element->parent)
        element->parent->removeChild(element);
}

void MMG_destroyTrees(XMLElement *const *roots, size_t count)
{
    if (roots && count)
        Element::destroyTrees(roots, count);
}

XMLElement *MMG_cloneElement(XMLElement *element, const char *suffix, size_t length)
{
    if (!element || element->isDocument() || !element->ownerDocument)
        return nullptr;
    Document *document = element->ownerDocument;
    const uint16_t animationsBefore = document->animations.count;
    XMLElement *copy = Element::clone(element, suffix ? suffix : "", suffix ? length : 0, true, element);
    if (!copy)
        return nullptr;
    copy->flags |= XMLElement::F_REDRAW;
    /* Animations inside the copy are set up like the document's own; the
     * copy's come last in the document's list, so only they are walked. */
    document->initializeAnimations(true, false, animationsBefore);
    return copy;
}

char *MMG_elementToString(const XMLElement *element)
{
    return element ? Element::toString(element) : nullptr;
}

// ---- changes ----

void MMG_elementChanged(XMLElement *element, bool redraw)
{
    if (element)
        element->attributeMutation(redraw);
}

bool MMG_isRedrawMarked(const XMLElement *element)
{
    return element && (element->flags & XMLElement::F_REDRAW);
}

void MMG_setRedrawMark(XMLElement *element, bool on)
{
    if (!element)
        return;
    if (on)
        element->flags |= XMLElement::F_REDRAW;
    else
        element->flags &= ~uint32_t(XMLElement::F_REDRAW);
}

void MMG_scaleAndTranslate(XMLElement *element, MMFixed sx, MMFixed sy, MMFixed tx, MMFixed ty)
{
    if (element && !element->isDocument())
        Element::scaleAndTranslate(element, sx, sy, tx, ty, ATTR_transform);
}

bool MMG_hasLayoutBox(const XMLElement *element)
{
    return element && element->getAttribute(ATTR_zind_bbox);
}

MMFixed MMG_withoutUnit(MMFixed length)
{
    return length & ~MMFixed(TIRN::XML::UNIT_BITS);
}

// ---- the editing state of a text or textArea ----

int MMG_glyphBox(XMLElement *element, int index, MMFixedRegion *out)
{
    if (!out || !MMG_isTextElement(element) || index < 0)
        return MMG_TEXT_FAILED;
    return Text::getGlyphBBox(element, index, out);
}

void MMG_setCursorVisible(XMLElement *element, bool visible)
{
    if (MMG_isTextElement(element))
        Text::setCursorVisibility(element, visible ? 1 : 0);
}

bool MMG_isCursorVisible(XMLElement *element)
{
    return MMG_isTextElement(element) && Text::getCursorVisibility(element);
}

int MMG_setCursorPosition(XMLElement *element, int index)
{
    return MMG_isTextElement(element) ? Text::setCursorPosition(element, index) : int(MMG_TEXT_FAILED);
}

int MMG_cursorPosition(XMLElement *element)
{
    return MMG_isTextElement(element) ? Text::getCursorPosition(element) : 0;
}

int MMG_setInputOffset(XMLElement *element, int offset)
{
    return MMG_isTextElement(element) ? Text::setInputOffset(element, offset) : int(MMG_TEXT_FAILED);
}

int MMG_inputOffset(XMLElement *element)
{
    return MMG_isTextElement(element) ? Text::getInputOffset(element) : 0;
}

int MMG_setPredictOffset(XMLElement *element, int offset)
{
    return MMG_isTextElement(element) ? Text::setPredictOffset(element, offset) : int(MMG_TEXT_FAILED);
}

int MMG_predictOffset(XMLElement *element)
{
    return MMG_isTextElement(element) ? Text::getPredictOffset(element) : 0;
}
