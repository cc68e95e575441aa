/* The rows of the walk kinds (walk/walkkind.h), and entering and leaving
 * a kind on the walk state. */
#include "svg/namespaces/core/walk/walkkind.h"
#include "svg/namespaces/core/walk/walkstate.h"

#include "svg/namespaces/core/document/document.h"

namespace TIRN {
namespace MMS {

namespace {

constexpr uint32_t BBoxFlags = DocumentFlags::DF_MEASURING_ONLY;
constexpr uint32_t LayoutFlags = DocumentFlags::DF_BOX_LAYOUT;
constexpr uint32_t LoneFlags = DocumentFlags::DF_LONE_MEASUREMENT;
constexpr uint32_t ValuesFlags = DocumentFlags::DF_COMPUTING_VALUES;

} // namespace

/* kind, name, traverses, collecting, measuring, boundsOnly, listingOnly, drawAll, applyingAncestors,
 * documentFlags, paints, recordsBoxes, clearsMarks, listsTargets */
const WalkKindRow aWalkKinds[WK_COUNT] = {
    {WK_FULL_DRAW, "full draw", 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
    {WK_DIRTY_MEASURE, "dirty measure", 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1},
    {WK_DIRTY_RECTANGLE, "dirty rectangle", 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
    {WK_PAN_BAND, "pan band", 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
    {WK_LIST_TARGETS, "listing event targets", 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
    {WK_BUFFER, "drawing into a buffer", 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1},
    {WK_LONE_ELEMENT, "element applied alone", 0, 0, 0, 0, 0, 0, 1, LoneFlags, 0, 0, 0, 0},
    {WK_BBOX, "bounding box", 0, 0, 0, 1, 0, 0, 0, BBoxFlags, 0, 0, 0, 0},
    {WK_BOX_LAYOUT, "box-layout measure", 0, 0, 0, 0, 0, 0, 0, LayoutFlags, 0, 0, 0, 0},
    {WK_COMPUTING_VALUES, "computing values", 0, 0, 0, 0, 0, 0, 0, ValuesFlags, 0, 0, 0, 0},
    {WK_HIT_TEST, "hit test", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

WalkModes WalkState::enterKind(WalkKind kind)
{
    const WalkKindRow &row = aWalkKinds[kind];
    uint32_t &flags = document->documentFlags;
    const WalkModes saved = {kind,        collecting, measuring,         context->boundsOnly,
                             listingOnly, drawAll,    applyingAncestors, flags & row.documentFlags};
    collecting |= row.collecting;
    measuring |= row.measuring;
    context->boundsOnly |= row.boundsOnly;
    listingOnly |= row.listingOnly;
    drawAll |= row.drawAll;
    applyingAncestors |= row.applyingAncestors;
    flags |= row.documentFlags;
    return saved;
}

/* Only what the row sets is put back: the steps of the walk inside may
 * leave other bytes changed for the walk around it (a buffer measured
 * first, for one). */
void WalkState::leaveKind(const WalkModes &saved)
{
    const WalkKindRow &row = aWalkKinds[saved.kind];
    if (row.collecting)
        collecting = saved.collecting;
    if (row.measuring)
        measuring = saved.measuring;
    if (row.boundsOnly)
        context->boundsOnly = saved.boundsOnly;
    if (row.listingOnly)
        listingOnly = saved.listingOnly;
    if (row.drawAll)
        drawAll = saved.drawAll;
    if (row.applyingAncestors)
        applyingAncestors = saved.applyingAncestors;
    uint32_t &flags = document->documentFlags;
    flags = (flags & ~row.documentFlags) | saved.documentFlags;
}

} // namespace MMS
} // namespace TIRN
