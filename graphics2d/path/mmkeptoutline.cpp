/* The kept outline is one block: the key (ctm, tolerance, counts), then a
 * copy of the path's points and commands, then the outline's points. */
#include "graphics2d/path/mmkeptoutline.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace Graphics2D {

struct MMKeptOutline {
    MMMatrix2D ctm;
    uint32_t tolerance;
    uint32_t pathPoints;
    uint32_t pathCommands;
    uint32_t outlinePoints;
    uint64_t room; /* bytes of the block after this header */

    MMPoint2D *pathPointsAt() { return reinterpret_cast<MMPoint2D *>(this + 1); }
    MMPathCommand *commandsAt() { return reinterpret_cast<MMPathCommand *>(pathPointsAt() + pathPoints); }
    MMPoint2D *outlineAt() { return reinterpret_cast<MMPoint2D *>(commandsAt() + pathCommands); }
};

namespace {

uint64_t bytesFor(uint64_t pathPoints, uint64_t pathCommands, uint64_t outlinePoints)
{
    return (pathPoints + outlinePoints) * sizeof(MMPoint2D) + pathCommands * sizeof(MMPathCommand);
}

bool sameContent(MMKeptOutline &kept, const MMPath &path)
{
    return kept.pathPoints == path.pointCount && kept.pathCommands == path.commandCount &&
           memcmp(kept.commandsAt(), path.commands, (size_t)path.commandCount * sizeof(MMPathCommand)) == 0 &&
           memcmp(kept.pathPointsAt(), path.points, (size_t)path.pointCount * sizeof(MMPoint2D)) == 0;
}

} // namespace

const MMPoint2D *mmKeptOutline(const MMPath &path, const MMMatrix2D &ctm, uint32_t tolerance, uint32_t *count)
{
    MMKeptOutline *kept = path.keptOutline;
    if (!kept || kept->tolerance != tolerance || kept->ctm != ctm || !sameContent(*kept, path))
        return nullptr;
    *count = kept->outlinePoints;
    return kept->outlineAt();
}

void mmKeepOutline(const MMPath &path, const MMMatrix2D &ctm, uint32_t tolerance, const MMPoint2D *points,
                   uint32_t count)
{
    if (!path.keepsOutline || count == 0 || path.pointCount == 0 || path.commandCount == 0 ||
        count > MM_KEPT_OUTLINE_MAX_POINTS || path.pointCount > 3 * MM_KEPT_OUTLINE_MAX_POINTS ||
        path.commandCount > MM_KEPT_OUTLINE_MAX_POINTS) {
        mmDropKeptOutline(path);
        return;
    }
    const uint64_t bytes = bytesFor(path.pointCount, path.commandCount, count);
    MMKeptOutline *kept = path.keptOutline;
    if (!kept || kept->room < bytes) {
        mmDropKeptOutline(path);
        kept = static_cast<MMKeptOutline *>(mmAlloc(sizeof(MMKeptOutline) + (size_t)bytes));
        if (!kept)
            return;
        kept->room = bytes;
        path.keptOutline = kept;
    }
    kept->ctm = ctm;
    kept->tolerance = tolerance;
    kept->pathPoints = path.pointCount;
    kept->pathCommands = path.commandCount;
    kept->outlinePoints = count;
    memcpy(kept->pathPointsAt(), path.points, (size_t)path.pointCount * sizeof(MMPoint2D));
    memcpy(kept->commandsAt(), path.commands, (size_t)path.commandCount * sizeof(MMPathCommand));
    memcpy(kept->outlineAt(), points, (size_t)count * sizeof(MMPoint2D));
}

void mmDropKeptOutline(const MMPath &path)
{
    mmFree(path.keptOutline);
    path.keptOutline = nullptr;
}

} // namespace Graphics2D
} // namespace TIRN
