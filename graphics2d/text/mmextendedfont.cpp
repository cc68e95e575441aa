/* Outline conversion and fetching. */
#include "graphics2d/text/mmextendedfont.h"

#include "graphics2d/path/mmflatten.h"

namespace TIRN {
namespace Graphics2D {

namespace {

uint64_t gOutlineFetches = 0;

/* Flatness of glyph curves (cross products of device pixels, 16.16): a
 * sixty-fourth of the general drawing tolerance. */
const uint32_t kGlyphFlatness = 0x800;
/* Points a curve of a glyph may take. */
const uint32_t kGlyphCurveRoom = 128;

MMPoint2D glyphPoint(const FS_OUTLINE &outline, int32_t i)
{
    return MMPoint2D{ fixSub(outline.x[i], MM_FIX_HALF), fixSub(MM_FIX_HALF, outline.y[i]) };
}

} // namespace

void MMExtendedFont::ConvertPath(const FS_OUTLINE &outline, MMPath *path)
{
    int32_t point = 0;
    for (int32_t s = 0; s < outline.num_types; ++s) {
        const uint8_t type = outline.type[s];
        const int32_t kind = type & 0x7F;
        const int32_t needed = kind == FS_QUADTO ? 2 : 1;
        if (kind > FS_QUADTO || point + needed > outline.num_points)
            break;
        if (kind == FS_MOVETO) {
            if (s > 0)
                path->Close();
            path->MoveTo(glyphPoint(outline, point));
        } else if (kind == FS_LINETO) {
            const MMPoint2D end = glyphPoint(outline, point);
            path->BezierTo(MM_PATH_LINE, &end, 1);
        } else {
            const MMPoint2D both[2] = { glyphPoint(outline, point), glyphPoint(outline, point + 1) };
            path->BezierTo(type == FS_QUADTO ? MM_PATH_QUADRATIC : MM_PATH_LINE, both,
                           type == FS_QUADTO ? 1 : 2);
        }
        point += needed;
    }
    if (path->commandCount > 0) {
        path->Close();
        path->End();
    }
}

MMPoint2D *MMExtendedFont::Polygon(MMStackContext &stack, const MMPath &path, const MMMatrix2D &matrix,
                                   uint32_t *count)
{
    *count = 0;
    uint64_t room = 0, points = 0;
    for (uint32_t c = 0; c < path.commandCount; ++c) {
        const MMPathCommand &command = path.commands[c];
        points += (uint64_t)command.runCount * mmPointsPerSegment(command.order);
        room += command.order >= MM_PATH_QUADRATIC ? (uint64_t)command.runCount * kGlyphCurveRoom : command.runCount;
    }
    const uint64_t words = room * (sizeof(MMPoint2D) / sizeof(uint32_t));
    if (room == 0 || points > path.pointCount || words > MMStackContext::MaxBlockWords)
        return nullptr;
    MMPoint2D *out = static_cast<MMPoint2D *>(stack.Alloc((uint32_t)words));
    if (!out)
        return nullptr;
    uint32_t written = 0, point = 0;
    for (uint32_t c = 0; c < path.commandCount; ++c) {
        const MMPathCommand &command = path.commands[c];
        for (uint32_t s = 0; s < command.runCount; ++s) {
            if (command.order < MM_PATH_QUADRATIC) {
                matrix.transform(&path.points[point], &out[written++], 1);
                ++point;
                continue;
            }
            MMPoint2D curve[4];
            curve[0] = written ? out[written - 1] : MMPoint2D{ matrix.e, matrix.f };
            matrix.transform(&path.points[point], &curve[1], (uint16_t)command.order);
            if (command.order == MM_PATH_QUADRATIC) {
                const MMPoint2D control = curve[1], end = curve[2];
                mmRaiseQuadratic(curve[0], control, end, curve);
            }
            written += mmFlattenCubic(out + written, 1, kGlyphCurveRoom, curve, kGlyphFlatness);
            point += (uint32_t)command.order;
        }
    }
    *count = written;
    return out;
}

FS_OUTLINE *MMExtendedFont::GetOutline(FS_STATE *engine, uint32_t c, const FS_FIXED matrix[4],
                                       FS_FIXED emboldening)
{
    if (!engine)
        return nullptr;
    ++gOutlineFetches;
    FS_set_bold_pct(engine, emboldening);
    FS_set_scale(engine, matrix[0], matrix[1], matrix[2], matrix[3]);
    return FS_get_outline(engine, c);
}

uint64_t MMExtendedFont::OutlineFetches()
{
    return gOutlineFetches;
}

} // namespace Graphics2D
} // namespace TIRN
