/* The document face: root, element creation and lookup, clock, view
 * transform. */
#include "svg/udom/svgdocument.h"

#include "svg/udom/svgelement.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/math/mmtrig.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"

#include <new>
#include <string.h>

using namespace TIRN::XML;
using TIRN::Graphics2D::fixMul;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMPoint2D;
using TIRN::MMS::Document;
using TIRN::MMS::DTD;

/* NAV_AUTO and NAV_NEXT move to the next element, NAV_PREV back, the rest
 * in the eight directions. */
const int SVGDocument::MMFocusType[12] = {-1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace {
const MMFixed FullTurn = 360 * TIRN::Graphics2D::MM_FIX_ONE;
} // namespace

SVGDocument::SVGDocument(XMLElement *document)
    : SVGNode(document), mCurrentScale(TIRN::Graphics2D::MM_FIX_ONE), mCurrentRotate(0),
      mCurrentTranslate(new (std::nothrow) MMPoint2D{0, 0}),
      mViewMatrix(new (std::nothrow) MMMatrix2D(MMMatrix2D::identity()))
{
}

SVGDocument::~SVGDocument()
{
    delete mCurrentTranslate;
    delete mViewMatrix;
}

Document *SVGDocument::document() const
{
    return static_cast<Document *>(mElement);
}

SVGElement *SVGDocument::documentElement() const
{
    return mElement ? static_cast<SVGElement *>(addRef(mElement->firstChild)) : nullptr;
}

bool SVGDocument::documentHasChild() const
{
    return mElement && mElement->firstChild;
}

SVGElement *SVGDocument::createElementNS(const char *, const char *localName, unsigned int &error)
{
    error = 0;
    if (!mElement || !localName)
        return nullptr;
    const DTD::NameEntry *entry = DTD::mapKeyword(localName, strlen(localName));
    if (!entry || entry->element == DTD::None)
        return nullptr;
    XMLElement *element = nullptr;
    if (document()->createElement(entry->element, &element) != 0 || !element)
        return nullptr;
    return static_cast<SVGElement *>(addRef(element));
}

SVGElement *SVGDocument::getElementById(const char *id) const
{
    if (!mElement || !id)
        return nullptr;
    const XMLIdmapEntry *entry = document()->idMap.getObject(id);
    if (!entry || entry->kind != XMLIdmapEntry::ELEMENT || !entry->object)
        return nullptr;
    return static_cast<SVGElement *>(addRef(static_cast<XMLElement *>(entry->object)));
}

void SVGDocument::moveFocus(int action, unsigned int &error, bool keep)
{
    error = 0;
    if (!mElement || action < NAV_AUTO || action > NAV_UP_LEFT)
        return;
    document()->moveFocus((uint32_t)MMFocusType[action], keep);
}

SVGElement *SVGDocument::getNextFocusedObject(int action, SVGNode *node, unsigned int &error, bool keep)
{
    error = 0;
    if (!mElement || action < NAV_AUTO || action > NAV_UP_LEFT)
        return nullptr;
    XMLElement *from = node ? node->element() : document()->focusedElement;
    XMLElement *next = nullptr;
    document()->getNextFocus((uint32_t)MMFocusType[action], from, &next, keep);
    return next ? static_cast<SVGElement *>(addRef(next)) : nullptr;
}

void SVGDocument::setFocus(SVGNode *node, unsigned int &error)
{
    error = 0;
    if (!mElement)
        return;
    XMLElement *element = node ? node->element() : nullptr;
    if (node && (!element || element->isDocument() || element->ownerDocument != document()))
        return; /* a detached wrapper, or another document's element */
    document()->setFocus(element);
}

SVGElement *SVGDocument::getCurrentFocusedObject() const
{
    return mElement ? static_cast<SVGElement *>(addRef(document()->focusedElement)) : nullptr;
}

uint32_t SVGDocument::currentTime() const
{
    return mElement ? document()->clock : 0;
}

void SVGDocument::setCurrentTime(uint32_t time)
{
    if (mElement)
        document()->clock = time;
}

SVGGlobal SVGDocument::getGlobal() const
{
    return SVGGlobal{document()};
}

void SVGDocument::setCurrentScale(MMFixed scale)
{
    mCurrentScale = scale;
    setModel();
}

void SVGDocument::setCurrentRotate(MMFixed degrees)
{
    /* Reduced to 0 .. 360; an angle that reduces to 0 resets the rotation
     * too. */
    MMFixed reduced = degrees % FullTurn;
    if (reduced < 0)
        reduced += FullTurn;
    mCurrentRotate = reduced;
    setModel();
}

void SVGDocument::setCurrentTranslate(MMFixed x, MMFixed y)
{
    if (!mCurrentTranslate)
        return;
    mCurrentTranslate->x = x;
    mCurrentTranslate->y = y;
    setModel();
}

void SVGDocument::setModel()
{
    if (!mViewMatrix)
        return;
    const MMFixed cosine = mCurrentRotate ? TIRN::Graphics2D::fixCos(mCurrentRotate) : TIRN::Graphics2D::MM_FIX_ONE;
    const MMFixed sine = mCurrentRotate ? TIRN::Graphics2D::fixSin(mCurrentRotate) : 0;
    mViewMatrix->a = fixMul(mCurrentScale, cosine);
    mViewMatrix->b = fixMul(mCurrentScale, sine);
    mViewMatrix->c = -fixMul(mCurrentScale, sine);
    mViewMatrix->d = fixMul(mCurrentScale, cosine);
    mViewMatrix->e = mCurrentTranslate ? mCurrentTranslate->x : 0;
    mViewMatrix->f = mCurrentTranslate ? mCurrentTranslate->y : 0;
    TIRN::Graphics2D::MMContext2D *context = mElement ? document()->context : nullptr;
    if (context)
        context->style.ctm.mul(context->style.viewMatrix, *mViewMatrix);
}
