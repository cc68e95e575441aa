// The element's geometry as the widgets use it: placing by a plain matrix,
// measuring boxes, glyph boxes and preferred sizes, and the editing state of texts.
// Every measure runs on a walk made over the document's graphics context for the
// call, which leaves the context and the document as it found them.
#include "ui/core/domelement.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/text/text.h"

#include <cstring>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::LoneRenderer;
using TIRN::MMS::Text;

namespace {

bool isText(const TIRN::XML::XMLElement *e)
{
    return e && (e->type == ELEM_text || e->type == ELEM_textArea);
}

bool attached(const TIRN::XML::XMLElement *e)
{
    return e && !e->isDocument() && e->ownerDocument;
}

} // namespace

void DOMElement::scaleAndTranslate(MMFixed sx, MMFixed sy, MMFixed tx, MMFixed ty)
{
    if (mElement && !mElement->isDocument())
        TIRN::MMS::Element::scaleAndTranslate(mElement, sx, sy, tx, ty, ATTR_transform);
}

bool DOMElement::getElementBBox(MMFixedRegion *out)
{
    if (!out || !attached(mElement))
        return false;
    LoneRenderer lone;
    if (!lone.open(mElement->ownerDocument))
        return false;
    const int status = TIRN::MMS::getBBox(&lone.renderer, mElement, out);
    lone.close();
    return status == 0;
}

int DOMElement::getGlyphBBox(int index, MMFixedRegion *out)
{
    if (!out || !isText(mElement) || index < 0)
        return TIRN::MMS::TXT_FAILED;
    return Text::getGlyphBBox(mElement, index, out);
}

void DOMElement::getPreferredSize(BoxDirection direction, TIRN::MMS::MMLayoutData *out)
{
    if (!out)
        return;
    std::memset(static_cast<void *>(out), 0, sizeof *out);
    if (!attached(mElement))
        return;
    LoneRenderer lone;
    if (!lone.open(mElement->ownerDocument))
        return;
    TIRN::MMS::WalkState *walk = &lone.renderer;
    // The ancestors' styles (viewports, fonts, layout slots) are what the element
    // is measured in; a hidden ancestor leaves nothing applied and nothing to measure.
    if (walk->applyAncestors(mElement) == 0) {
        if (walk->preAction(mElement) == TIRN::MMS::RS_OK) {
            TIRN::MMS::getPreferredSize(walk, mElement,
                                        direction == VERTICAL ? TIRN::MMS::BOX_VERTICAL : TIRN::MMS::BOX_HORIZONTAL,
                                        out);
            walk->postAction(mElement);
        }
        walk->unapplyAncestors(mElement);
    }
    lone.close();
}

void DOMElement::setCursorVisibility(bool visible)
{
    if (isText(mElement))
        Text::setCursorVisibility(mElement, visible ? 1 : 0);
}

bool DOMElement::getCursorVisibility() const
{
    return isText(mElement) && Text::getCursorVisibility(mElement);
}

int DOMElement::setCursorPosition(int index)
{
    return isText(mElement) ? Text::setCursorPosition(mElement, index) : int(TIRN::MMS::TXT_FAILED);
}

int DOMElement::getCursorPosition() const
{
    return isText(mElement) ? Text::getCursorPosition(mElement) : 0;
}

int DOMElement::setInputOffset(int offset)
{
    return isText(mElement) ? Text::setInputOffset(mElement, offset) : int(TIRN::MMS::TXT_FAILED);
}

int DOMElement::getInputOffset() const
{
    return isText(mElement) ? Text::getInputOffset(mElement) : 0;
}

int DOMElement::setPredictOffset(int offset)
{
    return isText(mElement) ? Text::setPredictOffset(mElement, offset) : int(TIRN::MMS::TXT_FAILED);
}

int DOMElement::getPredictOffset() const
{
    return isText(mElement) ? Text::getPredictOffset(mElement) : 0;
}
