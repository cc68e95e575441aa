/* Measures of one element on a walk of its own. */
#include "svg/namespaces/core/host/mmgmeasure.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/layout/boxlayout.h"

#include <string.h>

using TIRN::MMS::LoneRenderer;
using TIRN::XML::XMLElement;

namespace {

bool attached(const XMLElement *e)
{
    return e && !e->isDocument() && e->ownerDocument;
}

} // namespace

bool MMG_elementBox(XMLElement *element, TIRN::Graphics2D::MMFixedRegion *out)
{
    if (!out || !attached(element))
        return false;
    LoneRenderer lone;
    if (!lone.open(element->ownerDocument))
        return false;
    const int status = TIRN::MMS::getBBox(&lone.renderer, element, out);
    lone.close();
    return status == 0;
}

void MMG_preferredSize(XMLElement *element, bool vertical, TIRN::MMS::MMLayoutData *out)
{
    if (!out)
        return;
    memset((void *)out, 0, sizeof *out);
    if (!attached(element))
        return;
    LoneRenderer lone;
    if (!lone.open(element->ownerDocument))
        return;
    TIRN::MMS::WalkState *walk = &lone.renderer;
    /* The ancestors' styles (viewports, fonts, layout slots) are what the
     * element is measured in; a hidden ancestor leaves nothing applied and
     * nothing to measure. */
    if (walk->applyAncestors(element) == 0) {
        if (walk->preAction(element) == TIRN::MMS::RS_OK) {
            TIRN::MMS::getPreferredSize(walk, element, vertical ? TIRN::MMS::BOX_VERTICAL : TIRN::MMS::BOX_HORIZONTAL,
                                        out);
            walk->postAction(element);
        }
        walk->unapplyAncestors(element);
    }
    lone.close();
}
