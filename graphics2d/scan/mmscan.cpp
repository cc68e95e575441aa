/* The scan converter. Coordinates inside are in pixel space: device 16.16
 * plus half a pixel, so that pixel (i, j) covers [i, i + 1) x [j, j + 1) and
 * row boundaries are whole numbers. The guard clamp (mmguard.h) keeps every
 * vertex within a pixel of the surface rectangle, which keeps every
 * coordinate, difference and product below in range.
 *
 * An edge is the segment of a chain between two vertices, active while
 * y0 <= y < yEnd. Its x is kept in 16.48 (MMFixed48: 16.16 with 32 more
 * fraction bits).
 *
 * Sub-scanline mode keeps to the 16.16 arithmetic every drawing of the
 * system has been made with, so that its pixels come out the same to the
 * last bit: slope = fixDiv(dx, dy); an edge taken on (from a minimum or from
 * its previous segment) at its first sample line y gets x = x0 +
 * fixMul(slope, y - y0) and then moves by the same fixMul(slope, step) from
 * sample to sample (MMFixed48 then holds a whole 16.16 value). Three things
 * are mended: a slope too steep for 16.16 (an edge almost flat, more than
 * 32768 pixels across per row) is kept in 64 bits instead of wrapping to a
 * wrong one; a chain passes over every segment that ends before the sample
 * line it is taken on at, where the plain arithmetic would carry such a
 * segment's line on past its end; and an edge taken on further down (at the
 * top of the surface or of a dirty rectangle, or on a coarse row's grid)
 * gets the x its samples above would have stepped it to, in one
 * multiplication, not an x worked out anew there: the truncations of a
 * fresh fixMul differ from those of the steps, so the pixels of a shape
 * would otherwise depend on where the surface's top cuts it, and a dirty
 * redraw or a pan would not give what a full redraw does. A piece the guard
 * clamp cut from a longer edge steps the same way along the whole edge's
 * line, from that edge's own first sample line.
 *
 * Exact mode moves an edge by slope x step, slope being dx / dy in 16.48 per
 * 16.16 unit of y. A step never passes the edge's end, so the product stays
 * below |dx| x 2^32; and as the slope is exact to 2^-32, an edge drifts less
 * than a quarter of a 16.16 unit over the whole surface: steps of any height
 * cost one multiplication, no division. */
#include "graphics2d/scan/mmscan.h"

#include "graphics2d/scan/mmguard.h"
#include "graphics2d/status/mmstatus.h"

#include <algorithm>
#include <initializer_list>

namespace TIRN {
namespace Graphics2D {

namespace {

const int32_t kRow = 0x10000;
const int32_t kPixelOffset = 0x8000; /* device to pixel space */
/* The height of the bands of a dense row in exact mode: 1/16 row at most. */
const int32_t kDenseBand = kRow / 16;
const uint32_t kNoEdge = 0xFFFFFFFFu;
/* Active lists longer than this take the edges that moved at an event out
 * and merge them back (placeMoved) rather than sorting by insertion. */
const uint32_t kLongList = 32;
/* Sub-scanline mode: the walk orders its list by gathering the edges that
 * must go back when more than one edge in this many came before its
 * predecessor at the last step. */
const uint32_t kTangledShare = 8;
/* Sub-scanline mode: samples fewer than this within a row, before its end
 * or next event, are walked one by one (sampleAndStep) rather than run
 * together (sampleRun). */
const int32_t kLeastRun = 2;
/* Sub-scanline mode: how far beyond the guard box (16.16) an edge on its own
 * line may run; 256 pixels keep every x far inside 16.16. */
const int64_t kOwnLineDrift = (int64_t)256 << 16;
/* A key below every edge's x, which lies within a pixel of the guard box
 * (or kOwnLineDrift beyond it), far inside 16.48: the slot before the first
 * key holds it, so an insertion stops there without testing the place. */
const int64_t kBeforeEveryX = INT64_MIN;
/* Scratch blocks one conversion takes from the stack, at most. */
const int kMaxScratchBlocks = 6;

struct Contour {
    const MMPoint2D *points;
    uint32_t count;
    /* A clamped contour: the line each edge keeps (mmClampPolygon), on the
     * points of the polygon it was clamped from. Null for an unclamped one. */
    const uint32_t *lines;
    const MMPoint2D *original;
    uint32_t originalCount;
};

struct Minimum {
    int32_t y; /* pixel space */
    uint32_t vertex;
    uint32_t contour; /* 0 the shape, 1 the clip polygon */
};

/* Edge positions: 16.16 with 32 more fraction bits. */
typedef int64_t MMFixed48;
const MMFixed48 kFixed48PerFixed = (MMFixed48)1 << 32;

inline MMFixed wholeOf(MMFixed48 x)
{
    return (MMFixed)(x >> 32);
}

/* Sub-scanline mode: the 16.48 x of an edge is a whole 16.16 value (its 32
 * lower bits clear). */
inline MMFixed48 xOfKey(MMFixed48 key)
{
    return key & ~(MMFixed48)0xFFFFFFFF;
}

struct Edge {
    MMFixed48 x;       /* at the current y (behind while mWalking: see mKeys) */
    MMFixed48 slope;   /* change of x per 16.16 unit of y; 16.16 in sub-scanline mode */
    MMFixed48 stepX;   /* sub-scanline mode: the 16.16 change of x per sample, in 16.48 */
    MMFixed48 xBottom; /* exact mode: x at the bottom of the current band */
    MMFixed48 xTop;    /* x at y0; sub-scanline mode: at the first sample line at or below y0 */
    int32_t x0;        /* the segment's start */
    int32_t y0;
    int32_t yEnd;
    uint32_t vertex;   /* the segment's end vertex */
    int32_t direction; /* +1 forward through the contour, -1 backward */
    uint32_t contour;
    uint32_t nextFree;
    /* Exact mode, at the top of the band: the windings left of the edge, and
     * its role, the change of coverage across it (-1, 0 or +1). */
    int32_t shapeLeft;
    int32_t clipLeft;
    int8_t role;
    bool crossed; /* it crosses a neighbour within the band */
    bool moved;   /* started or moved on to a new segment since placeMoved last ran */
    uint32_t place; /* its index in the active list, while that is re-sorted */
    /* Sub-scanline mode: the slope brought to 32 bits, in an order kept by
     * unsigned comparison; the walk's keys carry it below the x (see
     * keyOf). */
    uint32_t slopeOrder;
};

/* Sub-scanline mode, the key an edge is ordered by in the walk of a sample
 * step: its x with the slope's order in the 32 lower bits, so that one
 * comparison orders by x, then slope, but for slopes beyond 32 bits,
 * compared whole where the keys tie (walkedBefore). wholeOf the key is the
 * x's, and steps along the line leave the lower bits alone. */
inline MMFixed48 keyOf(const Edge &e)
{
    return e.x + e.slopeOrder;
}

/* Sub-scanline mode: what the walk of a sample step reads of an active edge
 * besides its key, by edge index: its step, its end, and its direction as
 * an edge of the shape or of the clip polygon (0 for an edge of the other),
 * together, as one edge's are read together. */
struct WalkedEdge {
    uint64_t step; /* stepX, taken unsigned (see sampleAndMove) */
    int32_t end;
    int16_t shapeDirection;
    int16_t clipDirection;
};

/* Exact mode: at height `at` within a band, another edge passes `edge`, which
 * changes the windings left of it by these amounts. */
struct Crossing {
    uint32_t edge;
    int32_t at;
    int32_t shape;
    int32_t clip;
};

/* The surface a job's polygons are cut to: its own, or its bounds. */
inline const MMRegion &surfaceOf(const MMScanJob &job)
{
    const MMRegion &s = job.surface;
    return s.x1 < s.x2 && s.y1 < s.y2 ? s : job.bounds;
}

/* Whether every point of a polygon with box inner lies within box outer, as
 * mmPolygonInside answers from the points. */
inline bool boxInside(const MMFixedRegion &inner, const MMFixedRegion &outer)
{
    return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2;
}

inline bool byEdgeThenHeight(const Crossing &a, const Crossing &b)
{
    return a.edge != b.edge ? a.edge < b.edge : a.at < b.at;
}

/* Minima in the order they start: by y, and those of one y in a fixed order,
 * which fixes the order of edges that start at one point. */
inline bool byY(const Minimum &a, const Minimum &b)
{
    if (a.y != b.y)
        return a.y < b.y;
    return a.contour != b.contour ? a.contour < b.contour : a.vertex < b.vertex;
}

/* The line of an edge in pixel space, from its upper end (x, y) down by
 * (dx, dy), dy > 0: in 64 bits, as an input edge's ends may lie 2^32 apart. */
struct OwnLine {
    int64_t x;
    int64_t y;
    int64_t dx;
    int64_t dy;
};

/* dx / dy in 16.16 (dy > 0), truncated toward zero like fixDiv; kept in 64
 * bits where fixDiv's quotient would wrap (|dx| below 2^33). */
inline MMFixed48 slopeOf(int64_t dx, int64_t dy)
{
    const uint64_t magnitude = ((uint64_t)(dx < 0 ? -dx : dx) << 16) / (uint64_t)dy;
    return dx < 0 ? -(MMFixed48)magnitude : (MMFixed48)magnitude;
}

/* fixMul(slope, b) for b >= 0, with fixMul's split into 16-bit halves (the
 * low-by-low product drops a bit), on a slope of up to 48 bits. */
inline MMFixed48 slopeTimes(MMFixed48 slope, int32_t b)
{
    const uint64_t a = (uint64_t)(slope < 0 ? -slope : slope);
    const uint64_t ub = (uint32_t)b;
    const uint64_t lowB = ub & 0xFFFF;
    const uint64_t product = lowB * (a >> 16) + (ub >> 16) * a + ((lowB * ((a & 0xFFFF) >> 1)) >> 15);
    return slope < 0 ? -(MMFixed48)product : (MMFixed48)product;
}

/* Sorts n indices stably with less, through tmp (room for n): a bottom-up
 * merge sort, n log n however the items lie. */
template <typename Less>
void mergeSort(uint32_t *items, uint32_t *tmp, uint32_t n, Less less)
{
    uint32_t *from = items;
    uint32_t *to = tmp;
    for (uint32_t width = 1; width < n; width *= 2) {
        for (uint32_t start = 0; start < n; start += 2 * width) {
            const uint32_t middle = std::min(n, start + width);
            const uint32_t end = std::min(n, start + 2 * width);
            uint32_t i = start, j = middle, k = start;
            while (i < middle && j < end)
                to[k++] = less(from[j], from[i]) ? from[j++] : from[i++];
            while (i < middle)
                to[k++] = from[i++];
            while (j < end)
                to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + n, items);
}

class ScanConverter
{
public:
    ScanConverter(const MMScanJob &job, MMStackContext &stack, MMCoverageLine &line, const MMSpanSink &sink);
    ~ScanConverter();
    ScanConverter(const ScanConverter &) = delete;
    ScanConverter &operator=(const ScanConverter &) = delete;

    int run();

private:
    void *take(uint64_t bytes);
    void *takeAligned(uint64_t bytes);
    bool placeContour(uint32_t index, const MMScanPolygon &polygon);
    bool collectMinima();
    uint32_t findMinima(uint32_t contour, Minimum *out) const;
    bool allocateEdges();

    int32_t vx(uint32_t contour, uint32_t i) const { return mContours[contour].points[i].x + kPixelOffset; }
    int32_t vy(uint32_t contour, uint32_t i) const { return mContours[contour].points[i].y + kPixelOffset; }
    uint32_t neighbour(uint32_t contour, uint32_t i, int32_t direction) const;

    bool walkChain(uint32_t contour, uint32_t from, int32_t direction, int32_t y, uint32_t *a, uint32_t *b) const;
    void setSegment(Edge &e, uint32_t a, uint32_t b, int32_t y) const;
    void setLineOfSegment(Edge &e, uint32_t a, uint32_t b, int32_t y) const;
    bool cutFromLine(const Edge &e, uint32_t clampedEdge, OwnLine *line) const;
    bool setOwnLine(Edge &e, const OwnLine &line) const;
    bool setSampledLine(Edge &e, const OwnLine &line, bool cut) const;
    void setSampledOwnSegment(Edge &e, int32_t xEnd, int32_t y) const;
    bool withinBoxColumns(__int128 x) const;
    void placeAt(Edge &e, int32_t y) const;
    /* Sub-scanline mode: strides sample steps down. */
    void advance(Edge &e, int32_t strides) const { e.x += e.stepX * strides; }
    int32_t onGrid(int32_t y) const { return (y + mStandardStep - 1) & ~(mStandardStep - 1); }
    /* The sample steps from one sample line down to another at or below it:
     * a shift, as the step is a power of two (a division costs a row's walk
     * more than its edges do). */
    int32_t stridesDown(int32_t from, int32_t to) const { return (to - from) >> mStandardShift; }
    void skipSamples(int32_t from, int32_t to);
    bool before(const Edge &a, const Edge &b) const;

    void startChain(uint32_t contour, uint32_t vertex, int32_t direction, int32_t y);
    void activateMinima(int32_t y);
    void followEnded(int32_t y, bool placeOthers);
    void sortActive();
    void placeMoved();
    int32_t sampleAndStep(int shift, int32_t next, int32_t strides);
    void enterWalk();
    void leaveWalk();
    bool walkCrossesWithin(int64_t strides) const;
    void setWalked(uint32_t index, const Edge &e);
    template <bool WithClip, typename Covers>
    int32_t sampleAndMove(int shift, int32_t next, int32_t strides, uint32_t *ended, Covers coversAt);
    int32_t takeOnEnded(int32_t next, uint32_t ended);
    bool walkedBefore(MMFixed48 a, uint32_t ia, MMFixed48 b, uint32_t ib) const;
    void orderWalk();
    void orderWalkByInsertion();
    void orderWalkByGathering();
    uint32_t gatherPlacesBehind(uint32_t *places) const;
    int64_t walkMoveBudget() const;
    void sortWalkInBulk();
    uint32_t insertBackWalked(uint32_t k);
    void insertWalked(uint32_t k, const Edge &e);
    bool takeOnAt(Edge &e, uint32_t index, int32_t next);
    static void setSlope(Edge &e, MMFixed48 slope);
    int32_t startMinimaAt(int32_t y, int32_t eventY);
    int32_t nextShapeMinimumY() const;
    int32_t nextEventY() const;
    bool edgesKeepTheirX() const;
    int32_t replayRows(int32_t eventY);
    int32_t beginAt(int32_t y);
    int32_t startRow(int32_t y, int32_t eventY, bool steadyRow);
    int32_t settleAt(int32_t y, int32_t eventY, bool unordered);
    static int bandBudgetFor(uint32_t activeEdges);
    static int32_t denseBandFor(uint32_t activeEdges);
    int sampleShiftFor(uint32_t activeEdges) const;
    bool sampleRun(int shift, int samples);
    bool sampleRunOfPair(int shift, int samples, int32_t strides);
    void addRunSpans(MMFixed48 xl, MMFixed48 leftStep, MMFixed48 xr, MMFixed48 rightStep, int shift, int samples);
    void addRunSampleSpans(MMFixed48 xl, MMFixed48 leftStep, MMFixed48 xr, MMFixed48 rightStep, int shift,
                           int samples);
    void jumpTo(int32_t from, int32_t to);

    bool covers(int32_t shapeWinding, int32_t clipWinding) const;
    int8_t roleOf(const Edge &e, int32_t shapeLeft, int32_t clipLeft) const;

    void scanSubScanlines();
    void scanExact();
    bool computeBottoms(int32_t y, int32_t step);
    static bool bottomBefore(const Edge &a, const Edge &b);
    static void passEdge(const Edge &e, int32_t *shapeWinding, int32_t *clipWinding);
    void addOrderedBand(int32_t step);
    void assignRoles();
    bool sortBottoms(int32_t step, bool recordCrossings);
    void recordCrossing(uint32_t left, uint32_t right, int32_t step);
    void addEdgePieces(const Edge &e, const Crossing *crossing, const Crossing *end, int32_t step);
    void addBand(int32_t step, bool crossingsExact);
    void finishRow(bool steadyRow = false);
    void finishLastRow();
    void addSampleSpan(MMFixed48 left, MMFixed48 right, int shift);
    void addSampleSpanAt(MMFixed xl, MMFixed xr, int shift);
    void noteRightEnd(MMFixed xr);

    const MMScanJob &mJob;
    MMStackContext &mStack;
    MMCoverageLine &mLine;
    const MMSpanSink &mSink;

    void *mBlocks[kMaxScratchBlocks];
    int mBlockCount = 0;

    Contour mContours[2] = {};
    MMFixedRegion mBox = {}; /* the guard box, pixel space */
    bool mHasClip = false;
    Minimum *mMinima = nullptr;
    uint32_t mMinimaCount = 0;
    uint32_t mNextMinimum = 0;
    uint32_t mShapeMinimaLeft = 0;
    Edge *mPool = nullptr;
    uint32_t mFreeEdge = kNoEdge;
    uint32_t *mActive = nullptr;
    uint32_t *mSortBuffer = nullptr; /* room for every edge, for mergeSort */
    /* Sub-scanline mode, while mWalking (see enterWalk): the key of each
     * active edge (keyOf), in the list's order (mKeys[-1] is kBeforeEveryX),
     * and by edge index the rest the walk reads of it. The edges' own x is
     * then behind (leaveWalk). */
    MMFixed48 *mKeys = nullptr;
    WalkedEdge *mWalked = nullptr;
    MMFixed *mBounds = nullptr; /* room for every edge, for sampleAndMove */
    bool mWalking = false;
    /* The edges of the walk that came before their predecessor at the last
     * step (see orderWalk). */
    uint32_t mWalkDisorder = 0;
    uint32_t mActiveCount = 0;
    uint32_t mShapeEdges = 0;
    Crossing *mCrossings = nullptr;
    uint32_t mCrossingRoom = 0;
    uint32_t mRowCrossingsLeft = 0; /* exact mode: crossings the row may still work out */
    uint32_t mCrossingCount = 0;

    bool mSampled = false;      /* sub-scanline mode (or none), not exact */
    int32_t mStandardStep = kRow; /* sub-scanline mode: between sample lines */
    int mStandardShift = 16;      /* mStandardStep is 1 << mStandardShift */
    int32_t mTop = 0;    /* pixel space */
    int32_t mBottom = 0; /* pixel space, exclusive */
    int32_t mRow = 0;
    /* Image patterns in sub-scanline mode: the last column of the row that
     * its spans' right ends let be painted (see noteRightEnd). */
    int32_t mRowLastColumn = INT32_MIN;
};

ScanConverter::ScanConverter(const MMScanJob &job, MMStackContext &stack, MMCoverageLine &line,
                             const MMSpanSink &sink)
    : mJob(job), mStack(stack), mLine(line), mSink(sink)
{
    mTop = (int32_t)job.bounds.y1 * kRow;
    mBottom = (int32_t)job.bounds.y2 * kRow;
    mSampled = job.antiAliasing != MM_ANTIALIAS_EXACT;
    if (mSampled) {
        mStandardShift = 16 - job.antiAliasing;
        mStandardStep = kRow >> job.antiAliasing;
    }
}

ScanConverter::~ScanConverter()
{
    while (mBlockCount > 0)
        mStack.DeAlloc(mBlocks[--mBlockCount]);
}

void *ScanConverter::take(uint64_t bytes)
{
    const uint64_t words = (bytes + 3) / 4;
    if (mBlockCount == kMaxScratchBlocks || words == 0 || words > MMStackContext::MaxBlockWords)
        return nullptr;
    void *block = mStack.Alloc((uint32_t)words);
    if (block)
        mBlocks[mBlockCount++] = block;
    return block;
}

/* A block aligned for 64-bit fields (stack blocks are aligned to 4 bytes). */
void *ScanConverter::takeAligned(uint64_t bytes)
{
    uint8_t *block = static_cast<uint8_t *>(take(bytes + 4));
    if (!block)
        return nullptr;
    return block + ((uintptr_t)block & 7);
}

bool ScanConverter::placeContour(uint32_t index, const MMScanPolygon &polygon)
{
    const MMFixedRegion box = mmGuardBox(surfaceOf(mJob));
    mBox = MMFixedRegion{ box.x1 + kPixelOffset, box.y1 + kPixelOffset, box.x2 + kPixelOffset, box.y2 + kPixelOffset };
    if (index == 0 && mJob.hasShapeBox ? boxInside(mJob.shapeBox, box)
                                       : mmPolygonInside(polygon.points, polygon.count, box)) {
        mContours[index] = Contour{ polygon.points, polygon.count, nullptr, nullptr, 0 };
        return true;
    }
    const uint64_t count = mmClampedPointCount(polygon.points, polygon.count, box);
    if (count > UINT32_MAX)
        return false;
    /* The points, then the line of each edge, in one block. */
    MMPoint2D *clamped = static_cast<MMPoint2D *>(take(count * (sizeof(MMPoint2D) + sizeof(uint32_t))));
    if (!clamped)
        return false;
    uint32_t *lines = reinterpret_cast<uint32_t *>(clamped + count);
    const uint32_t written = mmClampPolygon(polygon.points, polygon.count, box, clamped, lines);
    mContours[index] = Contour{ clamped, written, lines, polygon.points, polygon.count };
    return true;
}

/* The vertices where the outline turns from rising to falling. Along a run of
 * equal y the direction of the last sloped edge holds, so a flat top yields
 * one minimum, at the vertex where the outline starts to fall. */
uint32_t ScanConverter::findMinima(uint32_t contour, Minimum *out) const
{
    const Contour &c = mContours[contour];
    uint32_t start = 0;
    while (start < c.count && vy(contour, start) == vy(contour, start ? start - 1 : c.count - 1))
        ++start;
    if (start == c.count)
        return 0; /* all on one line */
    uint32_t found = 0;
    bool rising = vy(contour, start) < vy(contour, start ? start - 1 : c.count - 1);
    /* Once round from start, each vertex's y read once. */
    uint32_t i = start;
    int32_t here = vy(contour, i);
    for (uint32_t k = 0; k < c.count; ++k) {
        const uint32_t following = i + 1 < c.count ? i + 1 : 0;
        const int32_t next = vy(contour, following);
        if (next != here) {
            if (rising && next > here)
                out[found++] = Minimum{ here, i, contour };
            rising = next < here;
        }
        i = following;
        here = next;
    }
    return found;
}

bool ScanConverter::collectMinima()
{
    const uint64_t room = ((uint64_t)mContours[0].count + mContours[1].count) / 2 + 2;
    mMinima = static_cast<Minimum *>(take(room * sizeof(Minimum)));
    if (!mMinima)
        return false;
    mMinimaCount = findMinima(0, mMinima);
    mShapeMinimaLeft = mMinimaCount;
    if (mHasClip)
        mMinimaCount += findMinima(1, mMinima + mMinimaCount);
    std::sort(mMinima, mMinima + mMinimaCount, byY);
    return true;
}

bool ScanConverter::allocateEdges()
{
    /* Each minimum starts two chains and a chain holds one edge at a time. */
    const uint64_t size = 2 * (uint64_t)mMinimaCount;
    mPool = static_cast<Edge *>(takeAligned(size * sizeof(Edge)));
    /* The keys after one that comes before every x, what the walk reads of
     * the edges, then the list after a spare slot, the merge buffer and the
     * walk's bounds, in one block. */
    MMFixed48 *keys = mPool ? static_cast<MMFixed48 *>(takeAligned((size + 1) * sizeof(MMFixed48) +
                                                                   size * sizeof(WalkedEdge) +
                                                                   (3 * size + 1) * sizeof(uint32_t)))
                            : nullptr;
    if (!keys)
        return false;
    keys[0] = kBeforeEveryX;
    mKeys = keys + 1;
    mWalked = reinterpret_cast<WalkedEdge *>(mKeys + size);
    mActive = reinterpret_cast<uint32_t *>(mWalked + size) + 1;
    mActive[-1] = kNoEdge;
    mSortBuffer = mActive + size;
    mBounds = reinterpret_cast<MMFixed *>(mSortBuffer + size);
    if (mJob.antiAliasing == MM_ANTIALIAS_EXACT) {
        /* Every pair of edges crosses at most once within a band. */
        mCrossingRoom = (uint32_t)std::min<uint64_t>(MM_SCAN_MAX_BAND_CROSSINGS, size * (size - 1) / 2);
        mCrossings = mCrossingRoom ? static_cast<Crossing *>(take(2 * (uint64_t)mCrossingRoom * sizeof(Crossing)))
                                   : nullptr;
        if (mCrossingRoom && !mCrossings)
            return false;
    }
    for (uint32_t i = 0; i < size; ++i)
        mPool[i].nextFree = i + 1 < size ? i + 1 : kNoEdge;
    mFreeEdge = size ? 0 : kNoEdge;
    return true;
}

int ScanConverter::run()
{
    mHasClip = mJob.clip.points != nullptr;
    if (!placeContour(0, mJob.shape) || (mHasClip && !placeContour(1, mJob.clip)))
        return MM_NO_MEMORY;
    if (!collectMinima())
        return MM_NO_MEMORY;
    if (mShapeMinimaLeft == 0)
        return MM_OK;
    if (!allocateEdges())
        return MM_NO_MEMORY;
    const MMRegion &surface = surfaceOf(mJob);
    mLine.BeginGathered(surface.x1, mJob.bounds.x1, mJob.bounds.x2);
    if (mJob.antiAliasing == MM_ANTIALIAS_EXACT)
        scanExact();
    else
        scanSubScanlines();
    return MM_OK;
}

inline uint32_t ScanConverter::neighbour(uint32_t contour, uint32_t i, int32_t direction) const
{
    const uint32_t count = mContours[contour].count;
    if (direction > 0)
        return i + 1 < count ? i + 1 : 0;
    return i ? i - 1 : count - 1;
}

/* Walks a chain from vertex from to the segment a -> b that spans y
 * (y(a) <= y < y(b)). False when the outline turns up first: the chain has
 * reached a local maximum and ends. */
bool ScanConverter::walkChain(uint32_t contour, uint32_t from, int32_t direction, int32_t y, uint32_t *a,
                              uint32_t *b) const
{
    uint32_t here = from;
    for (uint32_t steps = mContours[contour].count; steps > 0; --steps) {
        const uint32_t next = neighbour(contour, here, direction);
        const int32_t hereY = vy(contour, here);
        const int32_t nextY = vy(contour, next);
        if (nextY < hereY)
            return false;
        if (nextY > y) {
            *a = here;
            *b = next;
            return true;
        }
        here = next; /* a flat edge, or one that ends above y */
    }
    return false;
}

/* Inline for the common segment, which the guard box did not cut, in
 * sub-scanline mode: one is set up at every segment end. */
inline void ScanConverter::setSegment(Edge &e, uint32_t a, uint32_t b, int32_t y) const
{
    e.x0 = vx(e.contour, a);
    e.y0 = vy(e.contour, a);
    e.yEnd = vy(e.contour, b);
    e.vertex = b;
    if (mSampled && !mContours[e.contour].lines)
        setSampledOwnSegment(e, vx(e.contour, b), y);
    else
        setLineOfSegment(e, a, b, y);
}

/* setSegment for exact mode and for the segments of a clamped contour. */
__attribute__((noinline)) void ScanConverter::setLineOfSegment(Edge &e, uint32_t a, uint32_t b, int32_t y) const
{
    OwnLine whole;
    const bool cut = cutFromLine(e, e.direction > 0 ? a : b, &whole);
    if (mSampled) {
        if (!cut || !setSampledLine(e, whole, true))
            setSampledLine(e, OwnLine{ e.x0, e.y0, (int64_t)vx(e.contour, b) - e.x0, (int64_t)e.yEnd - e.y0 }, false);
    } else if (!cut || !setOwnLine(e, whole)) {
        e.slope = (MMFixed48)(vx(e.contour, b) - e.x0) * kFixed48PerFixed / (e.yEnd - e.y0);
        e.xTop = (MMFixed48)e.x0 * kFixed48PerFixed;
    }
    placeAt(e, y);
}

/* A piece the guard clamp cut from a longer edge, lying inside its box: the
 * whole edge's line, in pixel space from its upper end. False when the
 * segment keeps no line of another (it is an input edge itself, or runs
 * along a side of the box). */
bool ScanConverter::cutFromLine(const Edge &e, uint32_t clampedEdge, OwnLine *line) const
{
    const Contour &c = mContours[e.contour];
    if (!c.lines || c.lines[clampedEdge] == MM_GUARD_NO_LINE)
        return false;
    const uint32_t index = c.lines[clampedEdge];
    const MMPoint2D &p = c.original[index];
    const MMPoint2D &q = c.original[index + 1 < c.originalCount ? index + 1 : 0];
    const MMPoint2D &upper = p.y < q.y ? p : q;
    const MMPoint2D &lower = p.y < q.y ? q : p;
    *line = OwnLine{ (int64_t)upper.x + kPixelOffset, (int64_t)upper.y + kPixelOffset, (int64_t)lower.x - upper.x,
                     (int64_t)lower.y - upper.y };
    return line->dy > 0;
}

/* Exact mode, a piece cut from a longer edge (cutFromLine): the piece runs
 * from y0 to yEnd on the whole edge's own line, with the slope and the x
 * the whole edge gets where it lies inside the box, so a shape reaching past
 * the surface's edges covers the pixels inside as it does when drawn whole
 * (moved by a pan, say). The rounded cut point would move the line a hair.
 * False, leaving the piece to its clamped points, when the line would leave
 * the box's columns, which the coverage line has no room for: by the
 * rounding of its slope (a long, nearly flat edge), or at a side where the
 * rounded cut lies a hair past the line's own crossing (then the pixels the
 * piece crosses may differ from a drawing of the whole edge by a unit of
 * 16.16 coverage). */
bool ScanConverter::setOwnLine(Edge &e, const OwnLine &line) const
{
    typedef __int128 Wide;
    const Wide perFixed = kFixed48PerFixed;
    const Wide slope = (Wide)line.dx * perFixed / line.dy;
    if (slope > INT64_MAX || slope < INT64_MIN)
        return false;
    const Wide originX = (Wide)line.x * perFixed;
    const Wide top = originX + slope * (e.y0 - line.y);
    const Wide bottom = originX + slope * (e.yEnd - line.y);
    if (!withinBoxColumns(top) || !withinBoxColumns(bottom))
        return false;
    e.slope = (MMFixed48)slope;
    e.xTop = (MMFixed48)top;
    return true;
}

/* Sub-scanline mode: the slope of a sampled edge and its order for the walk's
 * keys (brought to 32 bits, kept in order by unsigned comparison). Every
 * set-up of a sampled line goes through here: a stale order misplaces the edge
 * in a long active list. */
void ScanConverter::setSlope(Edge &e, MMFixed48 slope)
{
    e.slope = slope;
    e.slopeOrder = (uint32_t)(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, slope)) - INT32_MIN);
}

/* Sub-scanline mode: the slope and steps of a segment on the given line (its
 * own, or with cut that of the edge it was cut from), and its x at the first
 * sample line at or below y0, where it is taken on first, as a drawing of
 * the whole line steps it down from the line's own first sample line: x0 +
 * fixMul(slope, first - y0) there, then fixMul(slope, step) per sample, in
 * one multiplication. A piece cut from a longer edge then gets on every
 * sample line the x the whole edge gets, wherever the box cut it. That x may
 * lie a little beyond the box (the line leaves it at a side between two
 * sample lines, and the truncated steps of a long edge drift from its true
 * line): spans are brought to the box (addSampleSpan), which changes no
 * pixel of the surface. With cut, false when the x would lie more than
 * kOwnLineDrift beyond the box, leaving the piece to its own points. */
bool ScanConverter::setSampledLine(Edge &e, const OwnLine &line, bool cut) const
{
    const MMFixed48 slope = slopeOf(line.dx, line.dy);
    /* An edge whose x moves by 2^31 or more per sample ends before the next
     * sample (it moves less than its dx in all): the bound only keeps the
     * 16.48 form in range. */
    const int64_t step = std::max<int64_t>(-INT32_MAX, std::min<int64_t>(INT32_MAX, slopeTimes(slope, mStandardStep)));
    const int64_t lineFirst = (line.y + mStandardStep - 1) & ~(int64_t)(mStandardStep - 1);
    const int64_t xLineFirst = line.x + slopeTimes(slope, (int32_t)(lineFirst - line.y));
    const int32_t first = onGrid(e.y0);
    const int64_t xFirst = xLineFirst + (first - lineFirst) / mStandardStep * step;
    if (cut) {
        /* The last sample line above yEnd, where the piece is left. */
        const int32_t last = std::max(first, onGrid(e.yEnd) - mStandardStep);
        const int64_t xLast = xFirst + (last - first) / mStandardStep * step;
        for (int64_t x : { xFirst, xLast }) {
            if (x < (int64_t)mBox.x1 - kOwnLineDrift || x > (int64_t)mBox.x2 + kOwnLineDrift)
                return false;
        }
    }
    setSlope(e, slope);
    e.stepX = step * kFixed48PerFixed;
    e.xTop = (MMFixed48)xFirst * kFixed48PerFixed;
    return true;
}

/* Sub-scanline mode, a segment of a contour the guard box did not cut
 * (x0, y0 and yEnd set, xEnd its lower end's x), placed at y: what
 * setSampledLine and placeAt give it on its own line, whose first sample
 * line is the segment's own, worked out without their general steps (a set-up
 * per segment end is the converter's most frequent event after a sample). */
inline void ScanConverter::setSampledOwnSegment(Edge &e, int32_t xEnd, int32_t y) const
{
    if (xEnd == e.x0) {
        /* A vertical segment (the sides of rectangles): no slope to divide
         * out, its x stays x0. */
        setSlope(e, 0);
        e.stepX = 0;
        e.xTop = (MMFixed48)e.x0 * kFixed48PerFixed;
        e.x = e.xTop;
        return;
    }
    const MMFixed48 slope = slopeOf((int64_t)xEnd - e.x0, (int64_t)e.yEnd - e.y0);
    const int64_t step = std::max<int64_t>(-INT32_MAX, std::min<int64_t>(INT32_MAX, slopeTimes(slope, mStandardStep)));
    const int32_t first = onGrid(e.y0);
    const int64_t xFirst = (int64_t)e.x0 + slopeTimes(slope, first - e.y0);
    setSlope(e, slope);
    e.stepX = step * kFixed48PerFixed;
    e.xTop = (MMFixed48)xFirst * kFixed48PerFixed;
    e.x = e.xTop + e.stepX * stridesDown(first, y);
}

/* Whether a 16.48 x lies within the columns of the guard box. */
bool ScanConverter::withinBoxColumns(__int128 x) const
{
    return x >= (__int128)mBox.x1 * kFixed48PerFixed && x <= (__int128)mBox.x2 * kFixed48PerFixed;
}

/* Puts an edge at y, at or below y0 (in sub-scanline mode a sample line):
 * one multiplication from its first x, however far down. */
void ScanConverter::placeAt(Edge &e, int32_t y) const
{
    if (mSampled)
        e.x = e.xTop + e.stepX * stridesDown(onGrid(e.y0), y);
    else
        e.x = e.xTop + e.slope * (y - e.y0);
}

/* The order of the active list: by x, then by slope, so that edges leaving
 * one point are ordered as they run below it. */
inline bool ScanConverter::before(const Edge &a, const Edge &b) const
{
    return a.x != b.x ? a.x < b.x : a.slope < b.slope;
}

/* Insertion sort, as the list is nearly in order from step to step; when
 * edges overtake each other in bulk (a tangle of crossing edges) it hands
 * over to a merge sort instead of moving each edge past all the others. Both
 * are stable: edges of equal x and slope keep their order, and new edges
 * (appended) come after those already there, so the spans, and with them the
 * truncations of sub-scanline coverage, do not depend on the way of sorting. */
void ScanConverter::sortActive()
{
    leaveWalk();
    auto less = [this](uint32_t a, uint32_t b) { return before(mPool[a], mPool[b]); };
    uint64_t movesLeft = 4 * (uint64_t)mActiveCount + 64;
    for (uint32_t i = 1; i < mActiveCount; ++i) {
        const uint32_t moving = mActive[i];
        uint32_t j = i;
        for (; j > 0 && less(moving, mActive[j - 1]); --j)
            mActive[j] = mActive[j - 1];
        mActive[j] = moving;
        movesLeft -= std::min<uint64_t>(movesLeft, i - j);
        if (movesLeft == 0) {
            mergeSort(mActive, mSortBuffer, mActiveCount, less);
            break;
        }
    }
    /* Sub-scanline mode: the whole list is in order, and the steps keep it
     * so (sampleAndStep, sampleWholeRow): placeMoved has nothing to place. */
    for (uint32_t k = 0; mSampled && k < mActiveCount; ++k)
        mPool[mActive[k]].moved = false;
}

/* Sub-scanline mode: the spans of the sample at the list's edges (the list
 * in order there), then every edge one step down to next: moved on along
 * the line it is on, or, where that ends by next, on to the segment of its
 * chain that spans next (followEnded), or dropped with its chain; then the
 * list is put in order again. The list of a long outline holds hundreds of
 * edges that mostly keep their order: the step reads the edges' keys in the
 * list's order and the little more it needs of them from small arrays
 * (enterWalk), not from the edges, in one pass for the spans and the moves
 * and one that restores the order; the few edges that end are taken on
 * between them. The order is the one the sorts of settleAt give (stable by
 * x, then slope), so the spans and their truncations do not change.
 * Answers the least y at which an edge ends or the next minimum starts
 * (nextEventY). Inline into its one caller, the stepping loop, which calls
 * it for each step that is not a run: out of line, each such step paid
 * about 80 instructions of call, saved registers and reloaded fields. */
inline int32_t ScanConverter::sampleAndStep(int shift, int32_t next, int32_t strides)
{
    enterWalk();
    /* The spans are added to the line without a held pair. */
    mLine.settleHeld();
    /* The fill rules are taken out of the pass: it is the converter's
     * innermost loop. */
    uint32_t ended = 0;
    int32_t firstEnd;
    if (mHasClip)
        firstEnd = sampleAndMove<true>(shift, next, strides, &ended,
                                       [this](int32_t shape, int32_t clip) { return covers(shape, clip); });
    else if (mJob.fillRule == MM_FILL_EVENODD)
        firstEnd = sampleAndMove<false>(shift, next, strides, &ended,
                                        [](int32_t shape, int32_t) { return (shape & 1) != 0; });
    else
        firstEnd = sampleAndMove<false>(shift, next, strides, &ended, [](int32_t shape, int32_t) { return shape != 0; });
    if (ended)
        firstEnd = std::min(firstEnd, takeOnEnded(next, ended));
    orderWalk();
    const int32_t minimum = mNextMinimum < mMinimaCount ? mMinima[mNextMinimum].y : INT32_MAX;
    return std::min(minimum, firstEnd);
}

/* What the walk keeps of edge e (of index index) besides its key. */
inline void ScanConverter::setWalked(uint32_t index, const Edge &e)
{
    WalkedEdge &walked = mWalked[index];
    walked.step = (uint64_t)e.stepX;
    walked.end = e.yEnd;
    walked.shapeDirection = (int16_t)(e.contour == 0 ? e.direction : 0);
    walked.clipDirection = (int16_t)(e.contour == 0 ? 0 : e.direction);
}

/* Sets up the walk's keys, in the list's order, and what it reads of the
 * active edges besides, unless they hold it already. */
void ScanConverter::enterWalk()
{
    if (mWalking)
        return;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        const uint32_t index = mActive[k];
        mKeys[k] = keyOf(mPool[index]);
        setWalked(index, mPool[index]);
    }
    mWalking = true;
}

/* Brings the edges' own x up to the walk's, for the work on the list that
 * reads the edges (every change of the list but the steps and the minima
 * started after one). */
void ScanConverter::leaveWalk()
{
    if (!mWalking)
        return;
    for (uint32_t k = 0; k < mActiveCount; ++k)
        mPool[mActive[k]].x = xOfKey(mKeys[k]);
    mWalking = false;
}

/* The spans of one sample, from the keys in the list's order, and every key
 * moved strides samples down along its edge's line. Coverage starts or
 * stops across few of the edges of a long list (the outlines of overlapping
 * strokes merge into few spans), and few end at a sample: those branches are
 * foreseen. The places of the edges that end by next are gathered in
 * mSortBuffer (their count in *ended); answers the least end of the others. */
template <bool WithClip, typename Covers>
int32_t ScanConverter::sampleAndMove(int shift, int32_t next, int32_t strides, uint32_t *ended, Covers coversAt)
{
    /* strides is a power of two (samples lie on grids of powers of two); the
     * sums are taken unsigned, as the key of an edge that ends may run out
     * of range before takeOnEnded replaces it. */
    const int by = __builtin_ctz((uint32_t)strides);
    uint64_t *const __restrict keys = reinterpret_cast<uint64_t *>(mKeys);
    const uint32_t *const __restrict active = mActive;
    const WalkedEdge *const __restrict walked = mWalked;
    uint32_t *const __restrict endedAt = mSortBuffer;
    const uint32_t count = mActiveCount;
    /* The x where coverage starts or stops, in order: the spans are added
     * after the pass, which then takes no jump that could go either way. */
    MMFixed *const __restrict bounds = mBounds;
    uint32_t boundCount = 0;
    int32_t shapeWinding = 0;
    int32_t clipWinding = 0;
    bool open = false;
    int32_t firstEnd = INT32_MAX;
    uint32_t endedCount = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t index = active[k];
        const uint64_t key = keys[k];
        const WalkedEdge &w = walked[index];
        shapeWinding += w.shapeDirection;
        if (WithClip)
            clipWinding += w.clipDirection;
        const bool inside = coversAt(shapeWinding, clipWinding);
        bounds[boundCount] = wholeOf((MMFixed48)key);
        boundCount += inside != open;
        open = inside;
        keys[k] = key + (w.step << by);
        const int32_t end = w.end;
        if (end <= next)
            endedAt[endedCount++] = k;
        else
            firstEnd = std::min(firstEnd, end);
    }
    for (uint32_t b = 0; b + 1 < boundCount; b += 2)
        addSampleSpanAt(bounds[b], bounds[b + 1], shift);
    *ended = endedCount;
    return firstEnd;
}

/* The edges of the walk that end by next, at the places gathered by
 * sampleAndMove: moved on to the segments of their chains that span next,
 * or dropped with them, the list closing up behind. Answers the least end
 * of the edges moved on. */
int32_t ScanConverter::takeOnEnded(int32_t next, uint32_t ended)
{
    const uint32_t *const endedAt = mSortBuffer;
    int32_t firstEnd = INT32_MAX;
    uint32_t dropped = 0;
    for (uint32_t i = 0; i < ended; ++i) {
        const uint32_t k = endedAt[i];
        const uint32_t index = mActive[k];
        Edge &e = mPool[index];
        if (takeOnAt(e, index, next)) {
            mKeys[k] = keyOf(e);
            setWalked(index, e);
            firstEnd = std::min(firstEnd, e.yEnd);
        } else {
            mActive[k] = kNoEdge;
            ++dropped;
        }
    }
    if (dropped) {
        uint32_t kept = endedAt[0];
        for (uint32_t k = kept; k < mActiveCount; ++k) {
            if (mActive[k] == kNoEdge)
                continue;
            mKeys[kept] = mKeys[k];
            mActive[kept++] = mActive[k];
        }
        mActiveCount = kept;
    }
    return firstEnd;
}

/* Whether the walk's edge of key a and index ia comes before that of key b
 * and index ib: by key, then, where the keys tie, by the whole slope. */
inline bool ScanConverter::walkedBefore(MMFixed48 a, uint32_t ia, MMFixed48 b, uint32_t ib) const
{
    return a < b || (a == b && mPool[ia].slope < mPool[ib].slope);
}

/* Where key b (of edge ib) comes before key a (of edge ia), the two change
 * places; keys that tie keep theirs. The walk's keys come in either order
 * about as often, so the exchange is made by conditional moves, not a jump
 * (which the compiler would otherwise make of it). */
inline void exchangeIfBefore(MMFixed48 &a, uint32_t &ia, MMFixed48 &b, uint32_t &ib)
{
#if defined(__x86_64__)
    MMFixed48 oldA = a;
    uint32_t oldIa = ia;
    __asm__("cmp %[a], %[b]\n\t"
            "cmovl %[b], %[a]\n\t"
            "cmovl %[oldA], %[b]\n\t"
            "cmovl %[ib], %[ia]\n\t"
            "cmovl %[oldIa], %[ib]"
            : [a] "+&r"(a), [ia] "+&r"(ia), [b] "+&r"(b), [ib] "+&r"(ib)
            : [oldA] "r"(oldA), [oldIa] "r"(oldIa)
            : "cc");
#else
    if (b < a) {
        std::swap(a, b);
        std::swap(ia, ib);
    }
#endif
}

/* Puts the walk's list in order again after a step: each edge that came
 * before its predecessor is moved back among those before it, stably (an
 * edge goes after those it does not come before), so that every way of
 * doing it gives one order. Where edges of a tangle cross each other, a
 * good share of a long list's edges come before their predecessor after a
 * step, at random places, and a test per edge with a jump would go the
 * wrong way about as often as the right one: the list is then ordered by
 * gathering those edges without a jump (orderWalkByGathering). Where few
 * edges cross, a test that almost always goes one way costs less
 * (orderWalkByInsertion). The share seen at the last step decides. */
void ScanConverter::orderWalk()
{
    if (mActiveCount < 2)
        return;
    if ((uint64_t)mWalkDisorder * kTangledShare > mActiveCount)
        orderWalkByGathering();
    else
        orderWalkByInsertion();
}

/* orderWalk by insertion: most edges keep their order and cost one
 * comparison with the greatest key so far. */
void ScanConverter::orderWalkByInsertion()
{
    int64_t movesLeft = walkMoveBudget();
    uint32_t disorder = 0;
    MMFixed48 last = mKeys[0];
    for (uint32_t k = 1; k < mActiveCount; ++k) {
        const MMFixed48 key = mKeys[k];
        if (key > last) {
            last = key;
            continue;
        }
        if (key == last && !(mPool[mActive[k]].slope < mPool[mActive[k - 1]].slope))
            continue;
        ++disorder;
        movesLeft -= insertBackWalked(k);
        if (movesLeft <= 0) {
            sortWalkInBulk();
            return;
        }
    }
    mWalkDisorder = disorder;
}

/* orderWalk by gathering: an edge comes before one of those before it only
 * where its key is not above the greatest key before it in the list as the
 * step left it (moving edges back does not change which keys lie before a
 * later place), so a pass without a jump gathers those places first
 * (gatherPlacesBehind, into mSortBuffer, which takeOnEnded has done with)
 * and only they are visited, in increasing order. Nearly every one goes
 * back by one to three places: where its key lies strictly between the keys
 * four and one places back, and ties none of them, it is put among the
 * three before it by two exchanges in registers, the one before it moving
 * on, and written back to the same four places (stores to places picked by
 * a comparison made the next gathered place wait on them). Keys that tie
 * there belong to edges of one slope, or of slopes beyond 32 bits whose
 * whole slopes decide (walkedBefore): such an edge, like one that goes
 * further back, is inserted by insertBackWalked, as are those at places 1
 * and 2. keys[-1] (kBeforeEveryX) is below every key. Out of line: inline
 * in the stepping loop, it left sampleAndMove's pass one register short
 * (one more instruction per edge visited). */
__attribute__((noinline)) void ScanConverter::orderWalkByGathering()
{
    MMFixed48 *const keys = mKeys;
    uint32_t *const active = mActive;
    int64_t movesLeft = walkMoveBudget() - insertBackWalked(1);
    uint32_t disorder = 0;
    if (mActiveCount > 2) {
        const uint32_t moves = insertBackWalked(2);
        disorder += moves != 0;
        movesLeft -= moves;
    }
    uint32_t *const __restrict gathered = mSortBuffer;
    const uint32_t gatheredCount = gatherPlacesBehind(gathered);
    for (uint32_t g = 0; g < gatheredCount; ++g) {
        const uint32_t k = gathered[g];
        MMFixed48 *const at = keys + k;
        uint32_t *const atActive = active + k;
        const MMFixed48 x = at[0];
        const MMFixed48 p1 = at[-1];
        const MMFixed48 p2 = at[-2];
        const MMFixed48 p3 = at[-3];
        if (__builtin_expect(x <= at[-4] || x >= p1 || x == p2 || x == p3, 0)) {
            const uint32_t moves = insertBackWalked(k);
            disorder += moves != 0;
            movesLeft -= moves;
            if (movesLeft <= 0) {
                sortWalkInBulk();
                return;
            }
            continue;
        }
        /* x goes back by one to three places: the edge before it moves on
         * to its place, and x takes its place among the two before that. */
        MMFixed48 q3 = p3, q2 = p2, q1 = x;
        uint32_t i3 = atActive[-3], i2 = atActive[-2], xi = atActive[0];
        at[0] = p1;
        atActive[0] = atActive[-1];
        exchangeIfBefore(q2, i2, q1, xi);
        exchangeIfBefore(q3, i3, q2, i2);
        at[-3] = q3;
        atActive[-3] = i3;
        at[-2] = q2;
        atActive[-2] = i2;
        at[-1] = q1;
        atActive[-1] = xi;
        ++disorder;
    }
    mWalkDisorder = disorder;
}

/* Counts key in (gathered goes up by one) where it is not above the
 * greatest key before it, and takes it as the greatest where it is above:
 * from one comparison and without a jump, as keys behind and ahead come
 * about as often in a tangle (the compiler compares twice and clears the
 * flag each time). behind is 0 or 1 and keeps its upper bits clear. */
inline void countIfBehind(MMFixed48 key, MMFixed48 &greatest, uint64_t &behind, uint64_t &gathered)
{
#if defined(__x86_64__)
    __asm__("cmp %[key], %[greatest]\n\t"
            "setge %b[behind]\n\t"
            "cmovl %[key], %[greatest]\n\t"
            "add %[behind], %[gathered]"
            : [greatest] "+&r"(greatest), [behind] "+&r"(behind), [gathered] "+&r"(gathered)
            : [key] "r"(key)
            : "cc");
#else
    behind = key <= greatest;
    gathered += behind;
    greatest = std::max(greatest, key);
#endif
}

/* orderWalkByGathering, places 0 to 2 in order: the places from 3 on whose
 * key is not above every key before it, written to places in increasing
 * order; answers their count. Every place is written, the count taking it
 * or not, so the pass takes no jump that could go either way. */
inline uint32_t ScanConverter::gatherPlacesBehind(uint32_t *__restrict places) const
{
    const MMFixed48 *const __restrict keys = mKeys;
    const uint64_t count = mActiveCount;
    MMFixed48 greatest = count > 2 ? keys[2] : keys[1];
    uint64_t behind = 0;
    uint64_t gathered = 0;
    for (uint64_t k = 3; k < count; ++k) {
        places[gathered] = (uint32_t)k;
        countIfBehind(keys[k], greatest, behind, gathered);
    }
    return (uint32_t)gathered;
}

/* The places orderWalk's insertions may move edges in all before the list
 * is taken to be overtaking itself in bulk. */
inline int64_t ScanConverter::walkMoveBudget() const
{
    return 4 * (int64_t)mActiveCount + 64;
}

/* When edges overtake each other in bulk (the insertions of orderWalk move
 * them far) the walk's list is sorted in n log n, stably, so to the same
 * order. */
void ScanConverter::sortWalkInBulk()
{
    leaveWalk();
    auto less = [this](uint32_t a, uint32_t b) { return before(mPool[a], mPool[b]); };
    mergeSort(mActive, mSortBuffer, mActiveCount, less);
    enterWalk();
    mWalkDisorder = mActiveCount;
}

/* Moves the walk's edge at place k back among the ordered places before it,
 * after those it does not come before (keys[-1] ends the search); answers
 * the places it moved. */
inline uint32_t ScanConverter::insertBackWalked(uint32_t k)
{
    MMFixed48 *const keys = mKeys;
    uint32_t *const active = mActive;
    const MMFixed48 *const keysBefore = mKeys - 1;
    const uint32_t *const activeBefore = mActive - 1;
    const MMFixed48 key = keys[k];
    const uint32_t index = active[k];
    uint32_t j = k;
    while (walkedBefore(key, index, keysBefore[j], activeBefore[j])) {
        keys[j] = keysBefore[j];
        active[j] = activeBefore[j];
        --j;
    }
    keys[j] = key;
    active[j] = index;
    return k - j;
}

/* After a sample step, a minimum's edge appended at place k of the list,
 * put among the walk's keys after those it does not come before. */
void ScanConverter::insertWalked(uint32_t k, const Edge &e)
{
    const uint32_t index = mActive[k];
    const MMFixed48 key = keyOf(e);
    uint32_t low = 0, high = k;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (walkedBefore(key, index, mKeys[middle], mActive[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    std::copy_backward(mKeys + low, mKeys + k, mKeys + k + 1);
    std::copy_backward(mActive + low, mActive + k, mActive + k + 1);
    mKeys[low] = key;
    mActive[low] = index;
    setWalked(index, e);
}

/* sampleAndStep, an edge that ends by next: moved on to the segment of its
 * chain that spans next, or, answering false, dropped with its chain. Out of
 * line, as the rare way out of the walk. */
__attribute__((noinline)) bool ScanConverter::takeOnAt(Edge &e, uint32_t index, int32_t next)
{
    uint32_t a = 0, b = 0;
    if (!walkChain(e.contour, e.vertex, e.direction, next, &a, &b)) {
        if (e.contour == 0)
            --mShapeEdges;
        e.nextFree = mFreeEdge;
        mFreeEdge = index;
        return false;
    }
    setSegment(e, a, b, next);
    e.moved = false;
    return true;
}

/* After sampleAndStep down to y: the minima that start by y become active,
 * each put in order after the edges it does not come before (where the
 * stable sort of the list with it appended puts it). Answers eventY with
 * their ends and the next minimum's start. */
int32_t ScanConverter::startMinimaAt(int32_t y, int32_t eventY)
{
    if (mNextMinimum >= mMinimaCount || mMinima[mNextMinimum].y > y)
        return eventY;
    const uint32_t before = mActiveCount;
    activateMinima(y);
    for (uint32_t k = before; k < mActiveCount; ++k) {
        const uint32_t index = mActive[k];
        Edge &e = mPool[index];
        e.moved = false;
        eventY = std::min(eventY, e.yEnd);
        if (mWalking) {
            insertWalked(k, e);
            continue;
        }
        const uint32_t *place = std::upper_bound(mActive, mActive + k, index, [this](uint32_t a, uint32_t b) {
            return this->before(mPool[a], mPool[b]);
        });
        std::copy_backward(const_cast<uint32_t *>(place), mActive + k, mActive + k + 1);
        *const_cast<uint32_t *>(place) = index;
    }
    return mNextMinimum < mMinimaCount ? std::min(eventY, mMinima[mNextMinimum].y) : eventY;
}

/* sortActive for a list whose edges are in order but for those that moved
 * at the last event (moved on to a new slope, or started): those are taken
 * out, sorted among themselves and merged back, in n + k log k for k of
 * them instead of moving each new edge across the list. Ties in x and slope
 * go by the place in the list before, as the stable sort would order them. */
void ScanConverter::placeMoved()
{
    leaveWalk();
    uint32_t kept = 0;
    uint32_t moved = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        e.place = k;
        if (e.moved)
            mSortBuffer[moved++] = mActive[k];
        else
            mActive[kept++] = mActive[k];
        e.moved = false;
    }
    if (moved == 0)
        return;
    auto less = [this](uint32_t a, uint32_t b) {
        const Edge &ea = mPool[a];
        const Edge &eb = mPool[b];
        return before(ea, eb) || (!before(eb, ea) && ea.place < eb.place);
    };
    /* The moved edges are sorted through the free tail of the list, then the
     * two runs are merged from the back, into the list's own room. */
    mergeSort(mSortBuffer, mActive + kept, moved, less);
    uint32_t i = kept, j = moved, to = mActiveCount;
    while (j > 0) {
        if (i > 0 && less(mSortBuffer[j - 1], mActive[i - 1]))
            mActive[--to] = mActive[--i];
        else
            mActive[--to] = mSortBuffer[--j];
    }
}

void ScanConverter::startChain(uint32_t contour, uint32_t vertex, int32_t direction, int32_t y)
{
    uint32_t a = 0, b = 0;
    if (mFreeEdge == kNoEdge || !walkChain(contour, vertex, direction, y, &a, &b))
        return;
    const uint32_t index = mFreeEdge;
    Edge &e = mPool[index];
    mFreeEdge = e.nextFree;
    e.contour = contour;
    e.direction = direction;
    e.moved = true;
    setSegment(e, a, b, y);
    mActive[mActiveCount++] = index;
    if (contour == 0)
        ++mShapeEdges;
}

void ScanConverter::activateMinima(int32_t y)
{
    while (mNextMinimum < mMinimaCount && mMinima[mNextMinimum].y <= y) {
        const Minimum &m = mMinima[mNextMinimum++];
        startChain(m.contour, m.vertex, 1, y);
        startChain(m.contour, m.vertex, -1, y);
        if (m.contour == 0)
            --mShapeMinimaLeft;
    }
}

/* Moves every edge that ended at or above y on to the segment of its chain
 * that spans y, and drops the chains that end; with placeOthers the other
 * edges are placed at y too (after a jump). */
void ScanConverter::followEnded(int32_t y, bool placeOthers)
{
    leaveWalk();
    uint32_t kept = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        const uint32_t index = mActive[k];
        Edge &e = mPool[index];
        uint32_t a = 0, b = 0;
        if (e.yEnd > y) {
            if (placeOthers)
                placeAt(e, y);
        } else if (walkChain(e.contour, e.vertex, e.direction, y, &a, &b)) {
            setSegment(e, a, b, y);
            e.moved = true;
        } else {
            if (e.contour == 0)
                --mShapeEdges;
            e.nextFree = mFreeEdge;
            mFreeEdge = index;
            continue;
        }
        mActive[kept++] = index;
    }
    mActiveCount = kept;
}

int32_t ScanConverter::nextShapeMinimumY() const
{
    for (uint32_t i = mNextMinimum; i < mMinimaCount; ++i) {
        if (mMinima[i].contour == 0)
            return mMinima[i].y;
    }
    return mBottom;
}

inline bool ScanConverter::covers(int32_t shapeWinding, int32_t clipWinding) const
{
    const bool shape = mJob.fillRule == MM_FILL_EVENODD ? (shapeWinding & 1) != 0 : shapeWinding != 0;
    if (!shape || !mHasClip)
        return shape;
    return mJob.clipRule == MM_FILL_EVENODD ? (clipWinding & 1) != 0 : clipWinding != 0;
}

/* The winding counts right of edge e, from those left of it. */
inline void ScanConverter::passEdge(const Edge &e, int32_t *shapeWinding, int32_t *clipWinding)
{
    if (e.contour == 0)
        *shapeWinding += e.direction;
    else
        *clipWinding += e.direction;
}

/* A row left empty is swept too: a steady row after it is replayed from the
 * last row swept, which must then be the empty one, not an earlier row with
 * spans (edges of opposite direction that meet leave a row empty in
 * sub-scanline mode, where their spans have no width). Only a steady row's
 * spans are kept for that. */
inline void ScanConverter::finishRow(bool steadyRow)
{
    const bool cutRight = mJob.imagePattern && mSampled;
    mLine.Sweep(mRow, mSink, cutRight ? (int32_t)std::max<int64_t>((int64_t)mRowLastColumn + 1, INT32_MIN) : INT32_MAX,
                steadyRow);
    mRowLastColumn = INT32_MIN;
}

/* The row the scan ends in. An image pattern leaves it unpainted (a shape
 * ending within a row leaves a partial row there), as it leaves the column
 * of a row's right end (noteRightEnd): a picture drawn over a rectangle
 * ending mid-pixel shows no half-covered last row or column. Mend: their
 * coverage is cleared all the same, where left in place it would be added
 * to the next row or shape painted. */
void ScanConverter::finishLastRow()
{
    if (mJob.imagePattern)
        mLine.Sweep(mRow, mSink, INT32_MIN);
    else
        finishRow();
    mRowLastColumn = INT32_MIN;
}

/* Sub-scanline mode: the span of one sample between edges at left and
 * right. An edge on its own line (setSampledLine) may lie beyond the guard
 * box, where the coverage line has no columns: the span is brought to the
 * box, which gives every column of the surface what it gives them. */
inline void ScanConverter::addSampleSpan(MMFixed48 left, MMFixed48 right, int shift)
{
    addSampleSpanAt(wholeOf(left), wholeOf(right), shift);
}

/* addSampleSpan between the 16.16 x of its ends, on a line that holds no
 * pair (MMCoverageLine::settleHeld). */
inline void ScanConverter::addSampleSpanAt(MMFixed xl, MMFixed xr, int shift)
{
    mLine.addSubSpanUnheld(std::min(std::max(xl, mBox.x1), mBox.x2), std::min(std::max(xr, mBox.x1), mBox.x2), shift);
    if (xl < xr)
        noteRightEnd(xr);
}

/* Sub-scanline mode: a span ending at xr (pixel space) lets the row be
 * painted up to the column before the one holding xr, or up to that column
 * when it lies within the last pixel of the surface and xr is not on its
 * left boundary. Only image patterns keep to it. Mend: the last pixel was
 * the bounds', so a dirty rectangle ending just past a picture's right end
 * painted the column that a full redraw leaves out. */
inline void ScanConverter::noteRightEnd(MMFixed xr)
{
    if (!mJob.imagePattern)
        return;
    const int64_t right = (int64_t)surfaceOf(mJob).x2 * kRow;
    const int64_t x = std::min<int64_t>(xr, right);
    const int64_t column = x >> 16;
    const int64_t last = x < right - kRow ? column - 1 : ((x & 0xFFFF) ? column : column - 1);
    mRowLastColumn = (int32_t)std::max<int64_t>(mRowLastColumn, std::max<int64_t>(last, INT32_MIN));
}

/* The least y at which an active edge ends or the next minimum starts:
 * until then the active list changes only by edges overtaking each other. */
int32_t ScanConverter::nextEventY() const
{
    int32_t event = mNextMinimum < mMinimaCount ? mMinima[mNextMinimum].y : INT32_MAX;
    for (uint32_t k = 0; k < mActiveCount; ++k)
        event = std::min(event, mPool[mActive[k]].yEnd);
    return event;
}

/* Whether every active edge keeps its x from row to row. In sub-scanline
 * mode that is an edge whose step per sample truncates to nothing: the long
 * side of a rounded rectangle leans by a few units of 16.16 over its height,
 * yet its samples all get the x it was taken on at, as a vertical edge's do.
 * In exact mode, where x moves by the exact slope, only a vertical edge. */
bool ScanConverter::edgesKeepTheirX() const
{
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        const Edge &e = mPool[mActive[k]];
        if (mSampled ? e.stepX != 0 : e.slope != 0)
            return false;
    }
    return true;
}

/* Rows crossed only by edges that keep their x (edgesKeepTheirX), with no
 * event, are alike. Called when such a row has just been painted and row is
 * the next one: paints the same spans for every following whole row before
 * eventY and the bottom, moves the row on past them, and answers how many
 * rows that was. */
int32_t ScanConverter::replayRows(int32_t eventY)
{
    const int64_t limit = std::min(eventY, mBottom);
    const int64_t rows = (limit - (int64_t)mRow * kRow) >> 16;
    if (rows <= 0 || !mLine.canReplay())
        return 0;
    mLine.Replay(mRow, (int32_t)rows, mSink);
    mRow += (int32_t)rows;
    return (int32_t)rows;
}

/* Starts the scan at y: the minima up to y become active, in order. Answers
 * the y of the first event. */
int32_t ScanConverter::beginAt(int32_t y)
{
    mRow = y >> 16;
    activateMinima(y);
    sortActive();
    return nextEventY();
}

/* Sweeps the row just finished and moves on to the row of y, a later one;
 * after a steady row (see replayRows) its rows alike are painted too.
 * Answers y moved past them. */
inline int32_t ScanConverter::startRow(int32_t y, int32_t eventY, bool steadyRow)
{
    finishRow(steadyRow);
    mRow = y >> 16;
    return steadyRow ? y + replayRows(eventY) * kRow : y;
}

/* After a step down to y, above the bottom: the edges that ended and the
 * minima that start by y are taken in, and the active list is sorted again
 * when it may be out of order. Answers the y of the next event. */
inline int32_t ScanConverter::settleAt(int32_t y, int32_t eventY, bool unordered)
{
    if (y >= eventY) {
        followEnded(y, false);
        activateMinima(y);
        eventY = nextEventY();
        /* A short list is put in order faster by insertion. */
        if (!unordered && mActiveCount > kLongList) {
            placeMoved();
            return eventY;
        }
        unordered = true;
    }
    if (unordered)
        sortActive();
    return eventY;
}

/* Moves the scan on from y from to to, past rows with nothing of the shape,
 * and starts the minima up to to. In exact mode the clip's edges are placed
 * at to; in sub-scanline mode they go there as the samples in between would
 * move them (skipSamples). */
void ScanConverter::jumpTo(int32_t from, int32_t to)
{
    leaveWalk();
    if (to >> 16 != mRow) {
        finishRow();
        mRow = to >> 16;
    }
    if (mSampled)
        skipSamples(from, to);
    else
        followEnded(to, true);
    activateMinima(to);
    sortActive();
}

/* Sub-scanline mode, with no edge of the shape active: moves the clip's edges
 * from sample line from down to sample line to as sampling every line in
 * between would, but from event to event: an edge steps by its stepX until
 * it ends and is taken on again at the first sample line at or below its
 * end, and a clip minimum starts at the first one at or below it. */
void ScanConverter::skipSamples(int32_t from, int32_t to)
{
    leaveWalk();
    int32_t y = from;
    for (;;) {
        int32_t next = to;
        for (uint32_t k = 0; k < mActiveCount; ++k)
            next = std::min(next, onGrid(mPool[mActive[k]].yEnd));
        if (mNextMinimum < mMinimaCount)
            next = std::min(next, onGrid(mMinima[mNextMinimum].y));
        const int32_t strides = stridesDown(y, next);
        for (uint32_t k = 0; k < mActiveCount; ++k) {
            Edge &e = mPool[mActive[k]];
            if (e.yEnd > next)
                advance(e, strides);
        }
        y = next;
        followEnded(y, false);
        if (y >= to)
            return;
        activateMinima(y);
    }
}

/* The sub-scanline shift of a row crossed by activeEdges edges: the mode's,
 * or less (four samples at the least) when that many samples would visit
 * the edges more than MM_SCAN_ROW_WORK times. */
int ScanConverter::sampleShiftFor(uint32_t activeEdges) const
{
    int shift = mJob.antiAliasing;
    while (shift > 2 && ((uint64_t)activeEdges << shift) > MM_SCAN_ROW_WORK)
        --shift;
    return shift;
}

/* A run of samples at once, for sample lines of one row above every event
 * whose edges keep their order down to the line below the last (straight
 * edges in the same order at both ends cross nowhere between; an edge ending
 * after the last line is followed on its own line to there, which only the
 * order is checked at): the spans are found once and each gets its samples,
 * then every edge moves down past the run. Answers false, having done
 * nothing, when two edges change places within the run. */
bool ScanConverter::sampleRun(int shift, int samples)
{
    /* x moves by the same stepX at every sample, so an order (by x, then
     * slope) that holds at the run's top and at the line below it holds at
     * every sample between: the list needs no sorting within the run. The
     * x below the run is kept in xBottom, which only exact mode uses
     * otherwise. */
    const int32_t strides = 1 << (mJob.antiAliasing - shift);
    if (mActiveCount == 2 && !mHasClip) {
        leaveWalk();
        return sampleRunOfPair(shift, samples, strides);
    }
    /* A long list is mostly found crossed within the run: that is seen on
     * the walk's own keys, which are then kept, rather than after writing
     * them back and taking them up again at the next step. */
    const bool checkedOnKeys = mWalking;
    if (checkedOnKeys && walkCrossesWithin((int64_t)strides * samples))
        return false;
    leaveWalk();
    const Edge *previous = nullptr;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        e.xBottom = e.x + e.stepX * strides * samples;
        if (!checkedOnKeys && previous &&
            (e.xBottom < previous->xBottom || (e.xBottom == previous->xBottom && e.slope < previous->slope)))
            return false;
        previous = &e;
    }
    /* The spans, each from an edge after which both the shape and the clip
     * polygon cover to the next after which one does not, and every edge
     * moved below the run once it has been passed. */
    int32_t shapeWinding = 0;
    int32_t clipWinding = 0;
    bool open = false;
    MMFixed48 leftX = 0;
    MMFixed48 leftStep = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        passEdge(e, &shapeWinding, &clipWinding);
        const bool inside = covers(shapeWinding, clipWinding);
        if (inside && !open) {
            leftX = e.x;
            leftStep = e.stepX * strides;
        } else if (!inside && open) {
            addRunSpans(leftX, leftStep, e.x, e.stepX * strides, shift, samples);
        }
        open = inside;
        e.x = e.xBottom;
    }
    return true;
}

/* Whether two of the walk's edges change places within the given number of
 * strides down: the order sampleRun checks, on the walk's keys, each moved
 * down along its line (the lower bits, the slope's order, stay). Out of
 * line: inlined into the stepping loop, it cost that loop's walk more than
 * it saves. */
__attribute__((noinline)) bool ScanConverter::walkCrossesWithin(int64_t strides) const
{
    MMFixed48 previous = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        const uint32_t index = mActive[k];
        const MMFixed48 below = (MMFixed48)((uint64_t)mKeys[k] + mWalked[index].step * (uint64_t)strides);
        if (k > 0 && walkedBefore(below, index, previous, mActive[k - 1]))
            return true;
        previous = below;
    }
    return false;
}

/* sampleRun for a list of two edges of the shape alone, the two sides of
 * most rows of a convex shape: the same order check, span and moves,
 * without the walk along the list. */
inline bool ScanConverter::sampleRunOfPair(int shift, int samples, int32_t strides)
{
    Edge &left = mPool[mActive[0]];
    Edge &right = mPool[mActive[1]];
    left.xBottom = left.x + left.stepX * strides * samples;
    right.xBottom = right.x + right.stepX * strides * samples;
    if (right.xBottom < left.xBottom || (right.xBottom == left.xBottom && right.slope < left.slope))
        return false;
    if (covers(left.direction, 0) && !covers(left.direction + right.direction, 0))
        addRunSpans(left.x, left.stepX * strides, right.x, right.stepX * strides, shift, samples);
    left.x = left.xBottom;
    right.x = right.xBottom;
    return true;
}

/* sampleRun's samples of one span, from edges at xl and xr on the first
 * sample line that move by leftStep and rightStep from one to the next. */
inline void ScanConverter::addRunSpans(MMFixed48 xl, MMFixed48 leftStep, MMFixed48 xr, MMFixed48 rightStep,
                                       int shift, int samples)
{
    if (mJob.imagePattern) {
        addRunSampleSpans(xl, leftStep, xr, rightStep, shift, samples);
        return;
    }
    /* x and its steps are whole 16.16 values here, so the 16.16 sums wrap as
     * the 16.48 ones do. */
    mLine.addSubSpanRun(wholeOf(xl), wholeOf(xr), wholeOf(leftStep), wholeOf(rightStep), samples, shift, mBox.x1,
                        mBox.x2);
}

/* addRunSpans for an image pattern, which notes each sample's right end
 * (noteRightEnd). Out of line, apart from the common run. */
void ScanConverter::addRunSampleSpans(MMFixed48 xl, MMFixed48 leftStep, MMFixed48 xr, MMFixed48 rightStep, int shift,
                                      int samples)
{
    mLine.settleHeld();
    for (int s = 0; s < samples; ++s, xl += leftStep, xr += rightStep)
        addSampleSpan(xl, xr, shift);
}

void ScanConverter::scanSubScanlines()
{
    /* Samples lie on a grid of mStandardStep from the row top, the single
     * sample of aliased drawing too. The scan starts on the first line of
     * the grid at or below half a pixel above the shape's top (or at the
     * clip's top): the clip's edges take their x there, and from there on
     * they move by whole samples. A row begun on a coarser grid (see
     * sampleShiftFor) keeps to it. */
    int32_t y = std::max(onGrid(nextShapeMinimumY() - kPixelOffset), mTop);
    if (y >= mBottom)
        return;
    int32_t event = beginAt(y);
    bool steadyRow = false;
    /* Whether a run was found crossed in this row: edges crossing within a
     * row are tried once, not at each of its events. */
    bool crossedRow = false;
    int shift = mJob.antiAliasing;
    for (;;) {
        if (mShapeEdges == 0) {
            if (mShapeMinimaLeft == 0)
                break;
            const int32_t to = onGrid(nextShapeMinimumY());
            if (to >= mBottom)
                break;
            jumpTo(y, to);
            y = to;
            event = nextEventY();
            steadyRow = false;
            shift = mJob.antiAliasing;
            continue;
        }
        const int32_t rowEnd = (mRow + 1) * kRow;
        if ((y & 0xFFFF) == 0) {
            steadyRow = event >= rowEnd && edgesKeepTheirX();
            shift = sampleShiftFor(mActiveCount);
            crossedRow = false;
        }
        const int32_t step = kRow >> shift;
        /* The samples of the row on lines above its end and its next event
         * go in one run (an event changes only the samples on or below its
         * line); the event is then taken at the line below the run, as a
         * step to that line takes it. */
        const int32_t run = (std::min(rowEnd, event) - y + step - 1) >> (16 - shift);
        if (shift > 0 && run >= kLeastRun && !crossedRow) {
            if (sampleRun(shift, run)) {
                y += run * step;
                if (y == rowEnd) {
                    y = startRow(y, event, steadyRow);
                    steadyRow = false;
                    if (y >= mBottom)
                        break;
                }
                event = settleAt(y, event, false);
                continue;
            }
            crossedRow = true;
        }
        const int32_t next = y + step;
        event = sampleAndStep(shift, next, stridesDown(y, next));
        y = next;
        if (y >> 16 != mRow) {
            y = startRow(y, event, steadyRow);
            steadyRow = false;
        }
        if (y >= mBottom)
            break;
        /* Rows replayed after a steady row (nothing ended at next) take the
         * events at their end as any step does. */
        event = y == next ? startMinimaAt(y, event) : settleAt(y, event, false);
    }
    finishLastRow();
}

/* The order of the active list at the bottom of a band: by x there, then by
 * slope. */
inline bool ScanConverter::bottomBefore(const Edge &a, const Edge &b)
{
    return a.xBottom != b.xBottom ? a.xBottom < b.xBottom : a.slope < b.slope;
}

/* The x of every edge step lower. An edge that ends sooner (only in dense
 * bands, whose ends ignore the edges' own) stops at its end vertex. Answers
 * whether the edges are in order there too: then no two cross within the
 * band, which is the common case. */
bool ScanConverter::computeBottoms(int32_t y, int32_t step)
{
    bool ordered = true;
    const Edge *previous = nullptr;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        e.xBottom = e.x + e.slope * std::min(step, e.yEnd - y);
        if (previous && bottomBefore(e, *previous))
            ordered = false;
        previous = &e;
    }
    return ordered;
}

/* The windings left of every edge at the top of the band, and the role each
 * edge plays there: coverage rises by one across an edge after which both
 * the shape and the clip cover and falls by one across an edge after which
 * one of them stops covering. */
void ScanConverter::assignRoles()
{
    int32_t shapeWinding = 0;
    int32_t clipWinding = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        e.shapeLeft = shapeWinding;
        e.clipLeft = clipWinding;
        e.role = roleOf(e, shapeWinding, clipWinding);
        e.crossed = false;
        passEdge(e, &shapeWinding, &clipWinding);
    }
}

inline int8_t ScanConverter::roleOf(const Edge &e, int32_t shapeLeft, int32_t clipLeft) const
{
    const int32_t shapeRight = e.contour == 0 ? shapeLeft + e.direction : shapeLeft;
    const int32_t clipRight = e.contour == 0 ? clipLeft : clipLeft + e.direction;
    return (int8_t)((int)covers(shapeRight, clipRight) - (int)covers(shapeLeft, clipLeft));
}

/* Edges left and right (in the band's top order) swap places within the band
 * of the given height: where they meet, each sees the other change sides. */
void ScanConverter::recordCrossing(uint32_t left, uint32_t right, int32_t step)
{
    const Edge &a = mPool[left];
    const Edge &b = mPool[right];
    /* The gaps may reach 2^63 between them: the quotient is taken in
     * floating point, only as the height of the meeting point. */
    const double gapTop = (double)(b.x - a.x);
    const double gapBottom = (double)(a.xBottom - b.xBottom);
    const double share = gapTop + gapBottom > 0 ? gapTop / (gapTop + gapBottom) : 0.0;
    const int32_t at = std::min(step, std::max(0, (int32_t)(step * share)));
    const int32_t bShape = b.contour == 0 ? b.direction : 0;
    const int32_t aShape = a.contour == 0 ? a.direction : 0;
    mCrossings[mCrossingCount++] = Crossing{ left, at, bShape, b.direction - bShape };
    mCrossings[mCrossingCount++] = Crossing{ right, at, -aShape, aShape - a.direction };
    mPool[left].crossed = true;
    mPool[right].crossed = true;
}

/* Puts the active list in the order of the band's bottom, which is the order
 * of the next band's top. Every pair the sort swaps has crossed within the
 * band; with recordCrossings each such crossing is recorded, as long as
 * there is room in the band and in the row's allowance. Answers false when a
 * crossing found no room. Insertion sort, as the list is nearly in order;
 * when edges overtake each other in bulk (a tangle of crossing edges) it
 * hands over to a merge sort, so a band costs n log n at most. */
bool ScanConverter::sortBottoms(int32_t step, bool recordCrossings)
{
    mCrossingCount = 0;
    const uint32_t room = std::min(mCrossingRoom, mRowCrossingsLeft);
    bool complete = true;
    auto below = [this](uint32_t a, uint32_t b) { return bottomBefore(mPool[a], mPool[b]); };
    uint64_t movesLeft = 4 * (uint64_t)mActiveCount + 64;
    for (uint32_t i = 1; i < mActiveCount; ++i) {
        const uint32_t moving = mActive[i];
        uint32_t j = i;
        for (; j > 0 && below(moving, mActive[j - 1]); --j) {
            if (recordCrossings && complete) {
                if (mCrossingCount / 2 < room)
                    recordCrossing(mActive[j - 1], moving, step);
                else
                    complete = false;
            }
            mActive[j] = mActive[j - 1];
        }
        mActive[j] = moving;
        movesLeft -= std::min<uint64_t>(movesLeft, i - j);
        if (movesLeft == 0) {
            mergeSort(mActive, mSortBuffer, mActiveCount, below);
            return false;
        }
    }
    return complete;
}

/* The area right of edge e, times its role, over the band of height step:
 * in pieces between the crossings [crossing, end) of e, sorted by height, at
 * each of which its windings and so its role change. */
void ScanConverter::addEdgePieces(const Edge &e, const Crossing *crossing, const Crossing *end, int32_t step)
{
    int32_t shapeLeft = e.shapeLeft;
    int32_t clipLeft = e.clipLeft;
    int8_t role = e.role;
    int32_t from = 0;
    MMFixed top = wholeOf(e.x);
    for (; crossing != end; ++crossing) {
        if (crossing->at > from) {
            const MMFixed bottom = wholeOf(e.x + e.slope * crossing->at);
            if (role)
                mLine.addEdgeArea(top, bottom, crossing->at - from, role);
            top = bottom;
            from = crossing->at;
        }
        shapeLeft += crossing->shape;
        clipLeft += crossing->clip;
        role = roleOf(e, shapeLeft, clipLeft);
    }
    if (role && step > from)
        mLine.addEdgeArea(top, wholeOf(e.xBottom), step - from, role);
}

/* The exact area of one band of height step, then every edge moves to the
 * band's bottom, in order. The coverage of a point is the sum of the roles of
 * the edges left of it, so each edge adds the area right of it times its
 * role. An edge that crosses another within the band changes its role where
 * they meet, and only the two of them are affected: with crossingsExact its
 * area comes in pieces between its crossings, which keeps the band exact
 * however many edges cross in it. Without, or when a band holds more
 * crossings than MM_SCAN_MAX_BAND_CROSSINGS, every edge keeps its role from
 * the band's top (an approximation for tangles and dense bands only). */
void ScanConverter::addBand(int32_t step, bool crossingsExact)
{
    assignRoles();
    const bool exact = sortBottoms(step, crossingsExact) && crossingsExact;
    if (exact)
        mRowCrossingsLeft -= mCrossingCount / 2;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        if (e.role && (!exact || !e.crossed))
            mLine.addEdgeArea(wholeOf(e.x), wholeOf(e.xBottom), step, e.role);
    }
    if (exact && mCrossingCount) {
        std::sort(mCrossings, mCrossings + mCrossingCount, byEdgeThenHeight);
        for (uint32_t first = 0; first < mCrossingCount;) {
            uint32_t end = first + 1;
            while (end < mCrossingCount && mCrossings[end].edge == mCrossings[first].edge)
                ++end;
            addEdgePieces(mPool[mCrossings[first].edge], mCrossings + first, mCrossings + end, step);
            first = end;
        }
    }
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        e.x = e.xBottom;
    }
}

/* addBand for a band whose edges keep their order down to its bottom: none
 * crosses another, so every edge keeps its role from the band's top, and
 * the edges need neither sorting nor records of their windings. */
void ScanConverter::addOrderedBand(int32_t step)
{
    int32_t shapeWinding = 0;
    int32_t clipWinding = 0;
    for (uint32_t k = 0; k < mActiveCount; ++k) {
        Edge &e = mPool[mActive[k]];
        const int8_t role = roleOf(e, shapeWinding, clipWinding);
        if (role)
            mLine.addEdgeArea(wholeOf(e.x), wholeOf(e.xBottom), step, role);
        e.x = e.xBottom;
        passEdge(e, &shapeWinding, &clipWinding);
    }
}

/* The bands a row of exact mode may have before it turns dense. */
int ScanConverter::bandBudgetFor(uint32_t activeEdges)
{
    const uint32_t budget = MM_SCAN_ROW_WORK / (activeEdges ? activeEdges : 1);
    return (int)std::max<uint32_t>(4, std::min<uint32_t>(budget, MM_SCAN_MAX_BANDS_PER_ROW));
}

/* The height of the bands of a dense row: a sixteenth of a row, or a
 * quarter, a half or a whole row for rows of very many edges. */
int32_t ScanConverter::denseBandFor(uint32_t activeEdges)
{
    int32_t band = kDenseBand;
    while (band < kRow && (uint64_t)activeEdges * (kRow / band) > MM_SCAN_ROW_WORK)
        band *= 2;
    return band;
}

void ScanConverter::scanExact()
{
    int32_t y = std::max(nextShapeMinimumY(), mTop);
    if (y >= mBottom)
        return;
    int32_t event = beginAt(y);
    bool steadyRow = false;
    int bands = 0;
    int bandBudget = bandBudgetFor(mActiveCount);
    int32_t denseBand = denseBandFor(mActiveCount);
    for (;;) {
        if (mShapeEdges == 0) {
            if (mShapeMinimaLeft == 0)
                break;
            const int32_t to = nextShapeMinimumY();
            if (to >= mBottom)
                break;
            if (to >> 16 != mRow)
                bands = 0;
            jumpTo(y, to);
            y = to;
            event = nextEventY();
            steadyRow = false;
            continue;
        }
        const int32_t rowTop = mRow * kRow;
        const int32_t rowEnd = rowTop + kRow;
        if (y == rowTop || bands == 0) {
            steadyRow = y == rowTop && event >= rowEnd && edgesKeepTheirX();
            bandBudget = bandBudgetFor(mActiveCount);
            denseBand = denseBandFor(mActiveCount);
            mRowCrossingsLeft = MM_SCAN_ROW_WORK;
        }
        /* Past the band budget the row goes on in bands of fixed height,
         * the events inside each gathered at its end. */
        const bool dense = ++bands > bandBudget;
        const int32_t bandEnd = dense ? std::min(rowEnd, (y & ~(denseBand - 1)) + denseBand) : std::min(rowEnd, event);
        const int32_t step = std::min(bandEnd, mBottom) - y;
        if (computeBottoms(y, step))
            addOrderedBand(step);
        else
            addBand(step, !dense);
        y += step;
        if (y == rowEnd) {
            y = startRow(y, event, steadyRow);
            bands = 0;
            steadyRow = false;
        }
        if (y >= mBottom)
            break;
        event = settleAt(y, event, false);
    }
    finishLastRow();
}

bool validJob(const MMScanJob &job, const MMCoverageLine &line)
{
    const MMRegion &b = job.bounds, &s = surfaceOf(job);
    if (b.x1 < 0 || b.y1 < 0 || b.x2 <= b.x1 || b.y2 <= b.y1 || b.x2 > MM_MAX_SURFACE_SIZE ||
        b.y2 > MM_MAX_SURFACE_SIZE)
        return false;
    if (s.x1 < 0 || s.y1 < 0 || s.x2 > MM_MAX_SURFACE_SIZE || s.y2 > MM_MAX_SURFACE_SIZE || s.x1 > b.x1 ||
        s.y1 > b.y1 || s.x2 < b.x2 || s.y2 < b.y2)
        return false;
    if (job.antiAliasing > MM_ANTIALIAS_MAX_SHIFT && job.antiAliasing != MM_ANTIALIAS_EXACT)
        return false;
    return line.cells && line.capacity >= (uint32_t)(s.x2 - s.x1) + MMCoverageLine::GuardColumns;
}

} // namespace

int mmScanConvert(const MMScanJob &job, MMStackContext *scratch, MMCoverageLine *line, const MMSpanSink &sink)
{
    if (!scratch || !line || !sink.paintRows || !validJob(job, *line))
        return MM_BAD_ARGUMENT;
    if (!job.shape.points || job.shape.count < 3)
        return MM_OK;
    if (job.clip.points && job.clip.count < 3)
        return MM_OK; /* a clip polygon without area covers nothing */
    ScanConverter converter(job, *scratch, *line, sink);
    return converter.run();
}

namespace {

/* The largest block for a polygon of clamped points after the guard clamp.
 * Each minimum starts two chains, and a polygon has at most half its points
 * plus one minima. */
uint64_t largestBlockWords(uint64_t clamped, uint64_t copied)
{
    const uint64_t edges = clamped + 4;
    const uint64_t blocks[] = {copied * (sizeof(MMPoint2D) / 4), (edges * sizeof(Edge) + 4 + 3) / 4, 9 * edges + 4,
                               2 * (uint64_t)MM_SCAN_MAX_BAND_CROSSINGS * sizeof(Crossing) / 4};
    return *std::max_element(blocks, blocks + 4);
}

} // namespace

uint64_t mmScanLargestBlockWords(uint64_t points)
{
    /* Clamping to the guard box may add a point per crossing of it: twice
     * the points bounds the clamped copy. */
    return largestBlockWords(2 * points, 2 * points);
}

uint64_t mmScanLargestBlockWordsInside(uint64_t points)
{
    return largestBlockWords(points, 0);
}

} // namespace Graphics2D
} // namespace TIRN
