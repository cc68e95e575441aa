/* One open walk answering whether elements are displayed. */
#include "svg/namespaces/core/host/displaycheck.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/walk/walkkind.h"

using TIRN::XML::XMLElement;

DisplayCheck::DisplayCheck()
{
    mApplied.initialize(sizeof(XMLElement *), 8, 0);
    mPath.initialize(sizeof(XMLElement *), 8, 0);
}

DisplayCheck::~DisplayCheck()
{
    close();
    mApplied.deinitialize();
    mPath.deinitialize();
}

bool DisplayCheck::isShown(XMLElement *e)
{
    if (!e || e->isDocument() || !e->ownerDocument)
        return false;
    if (e->ownerDocument != mDocument) {
        close();
        if (!mLone.open(e->ownerDocument))
            return false;
        mDocument = e->ownerDocument;
    }
    mPath.count = 0;
    for (XMLElement *p = e->parent; p && !p->isDocument(); p = p->parent) {
        if (mPath.push(&p) != TIRN::Graphics2D::MM_OK)
            return false;
    }
    /* Outermost first. */
    for (uint16_t i = 0, j = mPath.count; i + 1 < j; ++i, --j) {
        XMLElement *inner = onPath(i);
        *(XMLElement **)mPath.at(i) = onPath((uint16_t)(j - 1));
        *(XMLElement **)mPath.at((uint16_t)(j - 1)) = inner;
    }
    if (!applyPath())
        return false;
    TIRN::MMS::WalkState &walk = mLone.renderer;
    if (walk.preAction(e) != TIRN::MMS::RS_OK)
        return false;
    walk.postAction(e);
    return true;
}

bool DisplayCheck::applyPath()
{
    uint16_t common = 0;
    while (common < mApplied.count && common < mPath.count && applied(common) == onPath(common))
        ++common;
    if (common == mApplied.count && mRefused && common < mPath.count && onPath(common) == mRefused)
        return false;
    takeBackTo(common);
    TIRN::MMS::WalkState &walk = mLone.renderer;
    /* Applied alone, as a lone element's ancestors are: an ancestor with a
     * z-order is applied, not queued, and a viewport is not filled. */
    const TIRN::MMS::WalkModes modes = walk.enterKind(TIRN::MMS::WK_LONE_ELEMENT);
    bool all = true;
    for (uint16_t i = common; i < mPath.count; ++i) {
        XMLElement *ancestor = onPath(i);
        if (walk.preAction(ancestor) != TIRN::MMS::RS_OK) {
            mRefused = ancestor;
            all = false;
            break;
        }
        if (mApplied.push(&ancestor) != TIRN::Graphics2D::MM_OK) {
            /* Not recorded, so taken back now. */
            walk.postAction(ancestor);
            all = false;
            break;
        }
    }
    walk.leaveKind(modes);
    return all;
}

void DisplayCheck::takeBackTo(uint16_t depth)
{
    while (mApplied.count > depth) {
        mLone.renderer.postAction(applied((uint16_t)(mApplied.count - 1)));
        mApplied.pop(nullptr);
    }
    mRefused = nullptr;
}

void DisplayCheck::close()
{
    if (!mDocument)
        return;
    takeBackTo(0);
    mLone.close();
    mDocument = nullptr;
}
