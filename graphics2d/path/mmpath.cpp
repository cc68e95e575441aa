/* MMPath building and the segment getters. Counts that could pass 32 bits are
 * summed in 64 bits and refused before anything changes, so the counts always
 * agree with the arrays. */
#include "graphics2d/path/mmpath.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmkeptoutline.h"

#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Room added beyond what an append needs, so that building a path segment by
 * segment reallocates rarely. */
const uint32_t kPointSlack = 128;
const uint32_t kCommandSlack = 6;

/* The capacity an array grows to when it must hold needed items: at least the
 * slack beyond them, and at least half again what it held, so that a path built
 * one segment at a time costs time linear in its length (a fixed step alone made
 * it quadratic). Never beyond what 32-bit counts can address. */
uint64_t grownCapacity(uint32_t capacity, uint64_t needed, uint32_t slack)
{
    uint64_t room = needed + slack;
    const uint64_t half = (uint64_t)capacity + capacity / 2;
    if (half > room && half <= UINT32_MAX)
        room = half;
    return room > UINT32_MAX ? needed : room;
}

uint64_t storedPoints(const MMPathCommand &command)
{
    return (uint64_t)command.runCount * mmPointsPerSegment(command.order);
}

/* Resizes an array of n items of size bytes; n = 0 frees it. Answers false
 * (the array unchanged) when memory runs out. */
template <typename T>
bool resizeArray(T **array, uint64_t n)
{
    if (n == 0) {
        mmFree(*array);
        *array = nullptr;
        return true;
    }
    if (n > SIZE_MAX / sizeof(T))
        return false;
    void *moved = mmRealloc(*array, (size_t)n * sizeof(T));
    if (!moved)
        return false;
    *array = static_cast<T *>(moved);
    return true;
}

} // namespace

MMPath::MMPath(uint32_t pointRoom, uint32_t commandRoom)
    : pointCount(0), pointCapacity(0), points(nullptr), commandCount(0), commandCapacity(0), commands(nullptr),
      runBound(0), keptOutline(nullptr), keepsOutline(1)
{
    if (pointRoom && resizeArray(&points, pointRoom))
        pointCapacity = pointRoom;
    if (commandRoom && resizeArray(&commands, commandRoom))
        commandCapacity = commandRoom;
}

MMPath::MMPath(const MMPath &other)
    : pointCount(0), pointCapacity(0), points(nullptr), commandCount(0), commandCapacity(0), commands(nullptr),
      runBound(0), keptOutline(nullptr), keepsOutline(other.keepsOutline)
{
    copyFrom(other);
}

MMPath &MMPath::operator=(const MMPath &other)
{
    if (this != &other) {
        release();
        copyFrom(other);
        keepsOutline = other.keepsOutline;
    }
    return *this;
}

MMPath::~MMPath()
{
    release();
}

void MMPath::release()
{
    mmDropKeptOutline(*this);
    mmFree(points);
    mmFree(commands);
    points = nullptr;
    commands = nullptr;
    pointCount = pointCapacity = commandCount = commandCapacity = runBound = 0;
}

void MMPath::copyFrom(const MMPath &other)
{
    if (!resizeArray(&points, other.pointCount) || !resizeArray(&commands, other.commandCount)) {
        release();
        return;
    }
    if (other.pointCount)
        memcpy(points, other.points, (size_t)other.pointCount * sizeof(MMPoint2D));
    if (other.commandCount)
        memcpy(commands, other.commands, (size_t)other.commandCount * sizeof(MMPathCommand));
    pointCount = pointCapacity = other.pointCount;
    commandCount = commandCapacity = other.commandCount;
    runBound = other.runBound;
}

bool MMPath::reserve(uint64_t morePoints, uint32_t moreCommands)
{
    const uint64_t neededPoints = (uint64_t)pointCount + morePoints;
    const uint64_t neededCommands = (uint64_t)commandCount + moreCommands;
    if (neededPoints > UINT32_MAX || neededCommands > UINT32_MAX)
        return false;
    if (neededPoints > pointCapacity) {
        const uint64_t room = grownCapacity(pointCapacity, neededPoints, kPointSlack);
        if (!resizeArray(&points, room))
            return false;
        pointCapacity = (uint32_t)room;
    }
    if (neededCommands > commandCapacity) {
        const uint64_t room = grownCapacity(commandCapacity, neededCommands, kCommandSlack);
        if (!resizeArray(&commands, room))
            return false;
        commandCapacity = (uint32_t)room;
    }
    return true;
}

/* Stores count segments whose pointTotal points the caller has reserved room
 * for, together with one command. */
void MMPath::appendRun(int order, const MMPoint2D *source, uint32_t count, uint32_t pointTotal)
{
    MMPathCommand *last = commandCount ? &commands[commandCount - 1] : nullptr;
    if (last && last->order == order && (uint64_t)last->runCount + count <= UINT32_MAX)
        last->runCount += count;
    else
        commands[commandCount++] = MMPathCommand{ count, order };
    memcpy(points + pointCount, source, (size_t)pointTotal * sizeof(MMPoint2D));
    pointCount += pointTotal;
    const uint64_t runs = (uint64_t)runBound + (order >= MM_PATH_QUADRATIC ? count : 1u);
    runBound = runs > UINT32_MAX ? UINT32_MAX : (uint32_t)runs;
}

int MMPath::BezierTo(int order, const MMPoint2D *source, uint32_t count)
{
    if (!mmIsPathOrder(order) || count == 0 || !source)
        return 1;
    mmDropKeptOutline(*this);
    const uint64_t total = (uint64_t)count * mmPointsPerSegment(order);
    if (reserve(total, 1))
        appendRun(order, source, count, (uint32_t)total);
    return 1;
}

/* Walking back from the last command to the most recent move: the subpath's
 * points end the array, so the move's point lies that many places before the
 * end. A path that does not begin with a move starts at its first point. */
MMPoint2D MMPath::currentSubpathStart() const
{
    uint64_t first = pointCount;
    for (uint32_t c = commandCount; c-- > 0;) {
        first -= storedPoints(commands[c]);
        if (commands[c].order == MM_PATH_MOVE)
            return points[first + commands[c].runCount - 1];
    }
    return pointCount ? points[0] : MMPoint2D{ 0, 0 };
}

void MMPath::MoveTo(const MMPoint2D &point)
{
    if (commandCount && commands[commandCount - 1].order != MM_PATH_CLOSE) {
        const MMPoint2D start = currentSubpathStart();
        BezierTo(MM_PATH_IMPLICIT_CLOSE, &start, 1);
    }
    BezierTo(MM_PATH_MOVE, &point, 1);
}

void MMPath::Close()
{
    if (commandCount == 0)
        return;
    const MMPoint2D start = currentSubpathStart();
    BezierTo(MM_PATH_CLOSE, &start, 1);
}

/* The subpaths that begin in commands [0, commandEnd): one per move segment,
 * plus one when the path does not begin with a move. */
uint32_t MMPath::subpathCountBefore(uint32_t commandEnd) const
{
    uint64_t count = commandEnd && commands[0].order != MM_PATH_MOVE ? 1 : 0;
    for (uint32_t c = 0; c < commandEnd; ++c) {
        if (commands[c].order == MM_PATH_MOVE)
            count += commands[c].runCount;
    }
    return count > UINT32_MAX ? UINT32_MAX : (uint32_t)count;
}

void MMPath::End()
{
    mmDropKeptOutline(*this);
    if (commandCount == 0) {
        shrink();
        return;
    }
    const bool lastOpen = commands[commandCount - 1].order != MM_PATH_CLOSE;
    const uint32_t subpaths = subpathCountBefore(commandCount);
    const uint64_t closes = (lastOpen ? 1u : 0u) + (subpaths ? subpaths - 1u : 0u);
    if (closes == 0 || closes > UINT32_MAX || !reserve(closes, 1)) {
        shrink();
        return;
    }
    /* The new points go after the old ones, which the walk below only reads. */
    MMPoint2D *out = points + pointCount;
    if (lastOpen)
        *out++ = currentSubpathStart();
    bool skippedCurrent = false;
    uint64_t first = pointCount;
    for (uint32_t c = commandCount; c-- > 0;) {
        first -= storedPoints(commands[c]);
        if (commands[c].order != MM_PATH_MOVE)
            continue;
        for (uint32_t s = commands[c].runCount; s-- > 0;) {
            if (skippedCurrent)
                *out++ = points[first + s];
            skippedCurrent = true;
        }
    }
    if (commands[0].order != MM_PATH_MOVE && skippedCurrent)
        *out++ = points[0];
    appendRun(MM_PATH_IMPLICIT_CLOSE, points + pointCount, (uint32_t)closes, (uint32_t)closes);
    shrink();
}

void MMPath::shrink()
{
    if (pointCapacity != pointCount && resizeArray(&points, pointCount))
        pointCapacity = pointCount;
    if (commandCapacity != commandCount && resizeArray(&commands, commandCount))
        commandCapacity = commandCount;
}

uint32_t MMPath::getNumberOfSegments() const
{
    uint64_t total = 0;
    for (uint32_t c = 0; c < commandCount; ++c)
        total += commands[c].runCount;
    return total > UINT32_MAX ? UINT32_MAX : (uint32_t)total;
}

bool MMPath::locateSegment(uint32_t i, int32_t *order, uint32_t *firstPoint) const
{
    uint64_t first = 0;
    for (uint32_t c = 0; c < commandCount; ++c) {
        const MMPathCommand &command = commands[c];
        if (i < command.runCount) {
            const uint64_t at = first + (uint64_t)i * mmPointsPerSegment(command.order);
            if (at + mmPointsPerSegment(command.order) > pointCount)
                return false;
            *order = command.order;
            *firstPoint = (uint32_t)at;
            return true;
        }
        i -= command.runCount;
        first += storedPoints(command);
    }
    return false;
}

int MMPath::getSegment(uint32_t i) const
{
    int32_t order = 0;
    uint32_t firstPoint = 0;
    return locateSegment(i, &order, &firstPoint) ? order : 0;
}

MMFixed MMPath::getSegmentParam(uint32_t i, int p) const
{
    int32_t order = 0;
    uint32_t firstPoint = 0;
    if (p < 0 || !locateSegment(i, &order, &firstPoint) || (uint32_t)(p / 2) >= mmPointsPerSegment(order))
        return 0;
    const MMPoint2D &point = points[firstPoint + p / 2];
    return p % 2 ? point.y : point.x;
}

} // namespace Graphics2D
} // namespace TIRN
