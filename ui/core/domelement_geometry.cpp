// The element's geometry as the widgets use it: placing by a plain matrix,
// measuring boxes, glyph boxes and preferred sizes, and the editing state of texts.
// Every measure runs on a walk made over the document's graphics context for the
// call, which leaves the context and the document as it found them.
#include "ui/core/domelement.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgmeasure.h"

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::Text;

namespace {

bool isText(const TIRN::XML::XMLElement *e)
{
    return e && (e->type == ELEM_text || e->type == ELEM_textArea);
}

} // namespace

void DOMElement::scaleAndTranslate(MMFixed sx, MMFixed sy, MMFixed tx, MMFixed ty)
{
    if (mElement && !mElement->isDocument())
        TIRN::MMS::Element::scaleAndTranslate(mElement, sx, sy, tx, ty, ATTR_transform);
}

bool DOMElement::getElementBBox(MMFixedRegion *out)
{
    return MMG_elementBox(mElement, out);
}

int DOMElement::getGlyphBBox(int index, MMFixedRegion *out)
{
    if (!out || !isText(mElement) || index < 0)
        return TIRN::MMS::TXT_FAILED;
    return Text::getGlyphBBox(mElement, index, out);
}

void DOMElement::getPreferredSize(BoxDirection direction, TIRN::MMS::MMLayoutData *out)
{
    MMG_preferredSize(mElement, direction == VERTICAL, out);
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
