/* Outline conversion and fetching. */
#include "graphics2d/text/mmextendedfont.h"

namespace TIRN {
namespace Graphics2D {

namespace {

uint64_t gOutlineFetches = 0;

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
