#include "ui/core/displaycheck.h"

#include "ui/core/domelement.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/walk/walkkind.h"

#include <algorithm>

using TIRN::XML::XMLElement;

DisplayCheck::~DisplayCheck()
{
    close();
}

bool DisplayCheck::isShown(const DOMElement *element)
{
    XMLElement *e = element ? element->element() : nullptr;
    if (!e || e->isDocument() || !e->ownerDocument)
        return false;
    if (e->ownerDocument != mDocument) {
        close();
        if (!mLone.open(e->ownerDocument))
            return false;
        mDocument = e->ownerDocument;
    }
    Chain path;
    for (XMLElement *p = e->parent; p && !p->isDocument(); p = p->parent)
        path.append(p);
    std::reverse(path.begin(), path.end());
    if (!applyPath(path))
        return false;
    TIRN::MMS::WalkState &walk = mLone.renderer;
    if (walk.preAction(e) != TIRN::MMS::RS_OK)
        return false;
    walk.postAction(e);
    return true;
}

bool DisplayCheck::applyPath(const Chain &path)
{
    int common = 0;
    while (common < mApplied.size() && common < path.size() && mApplied[common] == path[common])
        ++common;
    if (common == mApplied.size() && mRefused && common < path.size() && path[common] == mRefused)
        return false;
    takeBackTo(common);
    TIRN::MMS::WalkState &walk = mLone.renderer;
    // Applied alone, as a lone element's ancestors are: an ancestor with a z-order
    // is applied, not queued, and a viewport is not filled.
    const TIRN::MMS::WalkModes modes = walk.enterKind(TIRN::MMS::WK_LONE_ELEMENT);
    bool applied = true;
    for (int i = common; i < path.size(); ++i) {
        if (walk.preAction(path[i]) != TIRN::MMS::RS_OK) {
            mRefused = path[i];
            applied = false;
            break;
        }
        mApplied.append(path[i]);
    }
    walk.leaveKind(modes);
    return applied;
}

void DisplayCheck::takeBackTo(int depth)
{
    while (mApplied.size() > depth) {
        mLone.renderer.postAction(mApplied.back());
        mApplied.removeLast();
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
