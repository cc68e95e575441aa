// The element's geometry as the widgets use it: placing by a plain matrix,
// measuring boxes, glyph boxes and preferred sizes, and the editing state of texts.
// Every measure runs on a walk made over the document's graphics context for the
// call, which leaves the context and the document as it found them.
#include "ui/core/domelement.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgmeasure.h"

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;

void DOMElement::scaleAndTranslate(MMFixed sx, MMFixed sy, MMFixed tx, MMFixed ty)
{
    MMG_scaleAndTranslate(mElement, sx, sy, tx, ty);
}

bool DOMElement::getElementBBox(MMFixedRegion *out)
{
    return MMG_elementBox(mElement, out);
}

int DOMElement::getGlyphBBox(int index, MMFixedRegion *out)
{
    return MMG_glyphBox(mElement, index, out);
}

void DOMElement::getPreferredSize(BoxDirection direction, TIRN::MMS::MMLayoutData *out)
{
    MMG_preferredSize(mElement, direction == VERTICAL, out);
}

void DOMElement::setCursorVisibility(bool visible)
{
    MMG_setCursorVisible(mElement, visible);
}

bool DOMElement::getCursorVisibility() const
{
    return MMG_isCursorVisible(mElement);
}

int DOMElement::setCursorPosition(int index)
{
    return MMG_setCursorPosition(mElement, index);
}

int DOMElement::getCursorPosition() const
{
    return MMG_cursorPosition(mElement);
}

int DOMElement::setInputOffset(int offset)
{
    return MMG_setInputOffset(mElement, offset);
}

int DOMElement::getInputOffset() const
{
    return MMG_inputOffset(mElement);
}

int DOMElement::setPredictOffset(int offset)
{
    return MMG_setPredictOffset(mElement, offset);
}

int DOMElement::getPredictOffset() const
{
    return MMG_predictOffset(mElement);
}
