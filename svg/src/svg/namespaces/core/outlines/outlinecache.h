/* OutlineCache: the device outlines of a document's shapes, kept from one
 * frame to the next so that a shape whose geometry, transform and stroke did
 * not change is filled again from its stored polygons instead of being
 * flattened, transformed and stroked anew.
 *
 * An entry belongs to one element and holds every polygon that element's
 * drawing handed to scan conversion, in order, each marked fill or stroke,
 * under the key it was computed from (OutlineKey and its pieces). Filling
 * the same polygons with the same paints gives the same pixels and the same
 * boxes. A key that differs in any word or byte makes the shape draw anew
 * and its entry is replaced.
 *
 * The cache is the document's and zero is its empty state. Its memory is
 * bounded by a byte budget: the entries used least recently go first, and
 * an outline larger than an eighth of the budget is not kept. Memory is
 * taken only while an outline is recorded (the first frame of a shape, or
 * one whose key changed): a frame of unchanged shapes allocates nothing, and
 * a failed allocation only means the outline is not kept. An element's
 * entry goes with the element. */
#ifndef SVG_CORE_OUTLINES_OUTLINECACHE_H
#define SVG_CORE_OUTLINES_OUTLINECACHE_H

#include "graphics2d/context/mmcontext.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* What a shape's outlines are computed from, besides its point data: the
 * ctm (which also sets the flattening tolerance), the geometry the shape
 * read, which outlines it makes and the stroke's parameters when it makes
 * one. 32-bit words only, compared as bytes: fill it from a zeroed record. */
struct OutlineKey {
    Graphics2D::MMMatrix2D ctm;
    Graphics2D::MMFixed geometry[6];
    uint32_t type;
    uint32_t fills;
    uint32_t strokes;
    Graphics2D::MMFixed halfStrokeWidth;
    Graphics2D::MMFixed miterLimit;
    Graphics2D::MMFixed dashOffset;
    uint32_t lineJoin;
    uint32_t lineCap;
    uint32_t nonScalingStroke;
    uint32_t dashed;
};

/* The point data of a key, compared byte for byte: a path's commands and
 * points, a polygon's numbers, a dash array. */
struct OutlinePieces {
    static constexpr unsigned Most = 4;
    const void *data[Most];
    uint32_t bytes[Most];
    unsigned count;

    void add(const void *piece, size_t length);
};

struct OutlineEntry;

struct OutlineCache {
    static constexpr size_t DefaultBudget = 1u << 20;

    /* Bytes the entries may take (0 until set: DefaultBudget). */
    size_t budget;
    /* Bytes the entries take now. */
    size_t bytes;
    uint32_t count;
    /* Outlines drawn anew while the cache recorded them, and outlines
     * filled again from an entry: what tests and profiles read. */
    uint32_t built;
    uint32_t reused;

    /* The element's entry when it has this key; null when it has none or
     * another key (draw the shape then, recording). */
    OutlineEntry *find(const XML::XMLElement *element, const OutlineKey &key, const OutlinePieces &pieces);
    /* Fills the entry's outlines again, in the order they were drawn. */
    void replay(OutlineEntry *entry, Graphics2D::MMContext2D &gc);
    /* Records the polygons gc fills from now on, until finishRecording. */
    void startRecording(Graphics2D::MMContext2D &gc);
    /* Stops recording and keeps what was recorded as the element's entry
     * under key, unless gc ran out of scratch memory or the outline is too
     * large: the element's old entry goes then. */
    void finishRecording(const XML::XMLElement *element, const OutlineKey &key, const OutlinePieces &pieces,
                         Graphics2D::MMContext2D &gc);
    /* The element's entry goes (an element destroyed). */
    void forget(const XML::XMLElement *element);
    /* Sets the budget, dropping the oldest entries over it. */
    void setBudget(size_t bytes);
    /* Frees every entry and the cache's own blocks. */
    void release();

    size_t budgetBytes() const { return budget ? budget : DefaultBudget; }

    /* The state below is the cache's own. */
    OutlineEntry **buckets;
    uint32_t bucketCount;
    OutlineEntry *newest;
    OutlineEntry *oldest;
    /* The outline being recorded: polygon records (point count, stroke)
     * and points, kept from one recording to the next. */
    uint32_t *recordPolygons;
    uint32_t recordPolygonCount;
    uint32_t recordPolygonRoom;
    Graphics2D::MMPoint2D *recordPoints;
    uint32_t recordPointCount;
    uint32_t recordPointRoom;
    uint8_t recordFailed;
    uint16_t recordErrors;
    Graphics2D::MMOutlineRecorder recorder;

private:
    static void record(void *self, const Graphics2D::MMPoint2D *points, uint32_t count, bool stroke);
    void recordPolygon(const Graphics2D::MMPoint2D *points, uint32_t count, bool stroke);
    OutlineEntry **slotOf(const XML::XMLElement *element);
    bool growBuckets();
    void unlink(OutlineEntry *entry);
    void makeNewest(OutlineEntry *entry);
    void evictFor(size_t incoming, const OutlineEntry *keep);
    void drop(OutlineEntry *entry);
    size_t largestEntry() const { return budgetBytes() / 8; }
};

} // namespace MMS
} // namespace TIRN

#endif
