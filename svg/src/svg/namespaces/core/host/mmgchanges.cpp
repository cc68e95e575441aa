/* The host's questions about changes, the measure of a dirty redraw and
 * the draw over the pixels already there. */
#include "svg/namespaces/core/host/mmgchanges.h"

#include "svg/namespaces/core/host/playerwalk.h"
#include "svg/namespaces/core/render/renderer.h"

using TIRN::Graphics2D::MMRegion;
using TIRN::MMS::Document;
using TIRN::MMS::Renderer;
using TIRN::XML::XMLElement;

bool MMG_isChanged(const Document *document)
{
    return document && (document->documentFlags & (Document::DF_MUTATED | Document::DF_REDRAW_ALL));
}

bool MMG_isAnimated(const Document *document)
{
    return document && (document->documentFlags & Document::DF_ANIMATED) &&
           !(document->documentFlags & Document::DF_PAUSED);
}

bool MMG_isRootMarked(const Document *document)
{
    return document && document->firstChild && (document->firstChild->flags & XMLElement::F_REDRAW);
}

void MMG_markRoot(Document *document)
{
    if (document && document->firstChild)
        document->firstChild->flags |= XMLElement::F_REDRAW;
}

MMGChanges MMG_measureChanges(MMGPlayer *player, MMGRegionVisitor visit, void *data)
{
    if (!player || !player->context || !player->document || !player->document->firstChild)
        return MMG_CHANGES_NOT_READY;
    PendingChanges pending(player);
    Renderer *renderer = playerRenderer(player);
    if (pending.result() != PendingChanges::GO || !renderer)
        return MMG_CHANGES_NOT_READY;
    Document *document = player->document;
    const MMRegion &clip = renderer->context->style.deviceClip;
    TIRN::MMS::DirtyRegion &dirty = renderer->dirty;
    dirty.clear();
    if (!(document->documentFlags & Document::DF_MUTATED)) {
        XMLElement *root = document->firstChild;
        const TIRN::XML::XMLBox &box = root->drawnBox;
        if (box.x1 >= box.x2 || box.y1 >= box.y2)
            return MMG_CHANGES_UNMEASURED;
        dirty.addRectangle(root, MMRegion{box.x1, box.y1, box.x2, box.y2}, clip);
    } else {
        renderer->elementsToRedraw();
        dirty.mergeRectangles();
        /* Discards wait for the paint the measure is for. */
        renderer->cycling = 1;
        const int status = renderer->walk(TIRN::MMS::WK_DIRTY_MEASURE);
        renderer->cycling = 0;
        if (status != TIRN::MMS::RS_OK) {
            dirty.clear();
            return MMG_CHANGES_EVERYTHING;
        }
    }
    dirty.mergeRectangles();
    for (uint16_t i = 0; i < dirty.count(); ++i)
        visit(data, dirty.at(i));
    dirty.clear();
    return MMG_CHANGES_MEASURED;
}

int MMG_drawOver(MMGPlayer *player)
{
    if (!player || !player->context || !player->document || !player->document->firstChild)
        return MMG_NO_PLAYER;
    PendingChanges pending(player);
    Renderer *renderer = playerRenderer(player);
    if (pending.result() != PendingChanges::GO || !renderer)
        return MMG_NO_PLAYER;
    renderer->cycling = 1;
    const int status = renderer->walk(TIRN::MMS::WK_FULL_DRAW);
    renderer->cycling = 0;
    uint32_t &flags = player->document->documentFlags;
    if (status != TIRN::MMS::RS_OK)
        flags |= Document::DF_REDRAW_ALL;
    else
        /* The walk drew every change and cleared its marks, as a redraw
         * does: left set, the next tick measured the document again and
         * painted the changes a second time (a new view appeared in two
         * frames). */
        flags &= ~(uint32_t)(Document::DF_MUTATED | Document::DF_REDRAW_ALL);
    return status;
}
