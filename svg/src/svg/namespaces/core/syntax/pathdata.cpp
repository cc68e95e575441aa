/* Path data: M, L, H, V, C, S, Q, T, Z and their relative forms into an
 * MMPath. Other command letters (the arc among them) are skipped with their
 * numbers; a character that is neither a number, a separator nor a command
 * letter ends the path data there, keeping what was read. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/path/mmpath.h"

namespace TIRN {
namespace XML {

using Graphics2D::fixAdd;
using Graphics2D::MMPath;
using Graphics2D::MMPoint2D;

namespace {

bool isCommandLetter(char c)
{
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != 'e' && c != 'E';
}

struct PathReader {
    const char *p;
    const char *end;
    MMPath *path;
    MMPoint2D current{0, 0};
    MMPoint2D start{0, 0};
    MMPoint2D lastControl{0, 0};
    char previous = 0; /* the previous command, upper case */

    /* The next coordinate of the current group, or false when a command
     * letter, the end or something else comes. */
    bool number(MMFixed *out)
    {
        p = skipWS(p, end);
        if (p >= end || isCommandLetter(*p))
            return false;
        size_t used = readReal(p, (size_t)(end - p), out);
        if (used == 0)
            return false;
        p += used;
        return true;
    }

    bool point(bool relative, MMPoint2D *out)
    {
        MMFixed x, y;
        if (!number(&x) || !number(&y))
            return false;
        *out = relative ? MMPoint2D{fixAdd(current.x, x), fixAdd(current.y, y)} : MMPoint2D{x, y};
        return true;
    }

    MMPoint2D reflected() const
    {
        return MMPoint2D{fixAdd(current.x, Graphics2D::fixSub(current.x, lastControl.x)),
                         fixAdd(current.y, Graphics2D::fixSub(current.y, lastControl.y))};
    }

    void segment(int order, const MMPoint2D *points, char command)
    {
        path->BezierTo(order, points, 1);
        current = points[order >= 2 ? order - 1 : 0];
        previous = command;
    }

    /* Reads the coordinate groups of one command; answers false when the
     * command had no complete group. */
    bool command(char letter)
    {
        bool relative = letter >= 'a';
        char c = (char)(letter & ~0x20);
        MMPoint2D pts[3];
        MMFixed v;
        bool any = false;
        for (;;) {
            switch (c) {
            case 'M':
                if (!point(relative, &pts[0]))
                    return any;
                if (!any) {
                    path->MoveTo(pts[0]);
                    current = start = pts[0];
                    previous = 'M';
                } else {
                    segment(1, pts, 'L'); /* further pairs are lines */
                }
                break;
            case 'L':
                if (!point(relative, &pts[0]))
                    return any;
                segment(1, pts, 'L');
                break;
            case 'H':
                if (!number(&v))
                    return any;
                pts[0] = MMPoint2D{relative ? fixAdd(current.x, v) : v, current.y};
                segment(1, pts, 'L');
                break;
            case 'V':
                if (!number(&v))
                    return any;
                pts[0] = MMPoint2D{current.x, relative ? fixAdd(current.y, v) : v};
                segment(1, pts, 'L');
                break;
            case 'C':
                if (!point(relative, &pts[0]) || !point(relative, &pts[1]) || !point(relative, &pts[2]))
                    return any;
                lastControl = pts[1];
                segment(3, pts, 'C');
                break;
            case 'S':
                pts[0] = previous == 'C' ? reflected() : current;
                if (!point(relative, &pts[1]) || !point(relative, &pts[2]))
                    return any;
                lastControl = pts[1];
                segment(3, pts, 'C');
                break;
            case 'Q':
                if (!point(relative, &pts[0]) || !point(relative, &pts[1]))
                    return any;
                lastControl = pts[0];
                segment(2, pts, 'Q');
                break;
            case 'T':
                pts[0] = previous == 'Q' ? reflected() : current;
                if (!point(relative, &pts[1]))
                    return any;
                lastControl = pts[0];
                segment(2, pts, 'Q');
                break;
            default: /* skipped with its numbers */
                while (number(&v)) {
                }
                return true;
            }
            any = true;
        }
    }
};

} // namespace

int parsePath(const char *text, size_t length, XMLAttrData *value)
{
    MMPath *path = createPath(128, 16);
    if (!path)
        return XS_NO_MEMORY;
    PathReader reader{text, text + length, path};
    for (;;) {
        reader.p = skipWS(reader.p, reader.end);
        if (reader.p >= reader.end || !isCommandLetter(*reader.p))
            break;
        char letter = *reader.p++;
        if ((letter & ~0x20) == 'Z') {
            path->Close();
            reader.current = reader.start;
            reader.previous = 'Z';
            continue;
        }
        reader.command(letter);
    }
    path->End();
    *value = pointerData(path);
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
