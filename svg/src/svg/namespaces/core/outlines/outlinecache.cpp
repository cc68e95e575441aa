/* The document's outline cache: entries in one block each (the entry, then
 * its key's pieces, its polygon records and its points), found by element
 * through a table of chains and kept in order of use for eviction. */
#include "svg/namespaces/core/outlines/outlinecache.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using Graphics2D::MMPoint2D;

struct OutlineEntry {
    const XML::XMLElement *element;
    OutlineEntry *chain; /* the next entry of the same table slot */
    OutlineEntry *older;
    OutlineEntry *newer;
    size_t capacity; /* bytes of the block, this record included */
    OutlineKey key;
    uint32_t pieceBytes[OutlinePieces::Most];
    uint32_t pieceCount;
    /* Each polygon record is its point count times 2, plus 1 for a stroke. */
    uint32_t polygonCount;
    uint32_t pointCount;
};

namespace {

const uint32_t kFirstBuckets = 64;

size_t roundUp8(size_t bytes)
{
    return (bytes + 7) & ~(size_t)7;
}

uint8_t *piecesOf(OutlineEntry *entry)
{
    return reinterpret_cast<uint8_t *>(entry) + roundUp8(sizeof(OutlineEntry));
}

size_t pieceBlockBytes(const uint32_t *bytes, unsigned count)
{
    size_t total = 0;
    for (unsigned i = 0; i < count; ++i)
        total += roundUp8(bytes[i]);
    return total;
}

uint32_t *polygonsOf(OutlineEntry *entry)
{
    return reinterpret_cast<uint32_t *>(piecesOf(entry) + pieceBlockBytes(entry->pieceBytes, entry->pieceCount));
}

MMPoint2D *pointsOf(OutlineEntry *entry)
{
    return reinterpret_cast<MMPoint2D *>(reinterpret_cast<uint8_t *>(polygonsOf(entry)) +
                                         roundUp8((size_t)entry->polygonCount * sizeof(uint32_t)));
}

size_t entryBytes(const OutlinePieces &pieces, uint32_t polygons, uint32_t points)
{
    return roundUp8(sizeof(OutlineEntry)) + pieceBlockBytes(pieces.bytes, pieces.count) +
           roundUp8((size_t)polygons * sizeof(uint32_t)) + (size_t)points * sizeof(MMPoint2D);
}

bool sameKey(OutlineEntry *entry, const OutlineKey &key, const OutlinePieces &pieces)
{
    if (memcmp(&entry->key, &key, sizeof key) != 0 || entry->pieceCount != pieces.count)
        return false;
    const uint8_t *stored = piecesOf(entry);
    for (unsigned i = 0; i < pieces.count; ++i) {
        if (entry->pieceBytes[i] != pieces.bytes[i] || memcmp(stored, pieces.data[i], pieces.bytes[i]) != 0)
            return false;
        stored += roundUp8(pieces.bytes[i]);
    }
    return true;
}

uint32_t slotIndex(const XML::XMLElement *element, uint32_t bucketCount)
{
    const uint64_t h = (uint64_t)(uintptr_t)element * 0x9E3779B97F4A7C15ull;
    return (uint32_t)(h >> 32) & (bucketCount - 1);
}

} // namespace

void OutlinePieces::add(const void *piece, size_t length)
{
    if (count < Most) {
        data[count] = piece;
        bytes[count] = (uint32_t)length;
        ++count;
    }
}

OutlineEntry **OutlineCache::slotOf(const XML::XMLElement *element)
{
    OutlineEntry **slot = &buckets[slotIndex(element, bucketCount)];
    while (*slot && (*slot)->element != element)
        slot = &(*slot)->chain;
    return slot;
}

OutlineEntry *OutlineCache::find(const XML::XMLElement *element, const OutlineKey &key,
                                 const OutlinePieces &pieces)
{
    if (!buckets)
        return nullptr;
    OutlineEntry *entry = *slotOf(element);
    return entry && sameKey(entry, key, pieces) ? entry : nullptr;
}

void OutlineCache::replay(OutlineEntry *entry, Graphics2D::MMContext2D &gc)
{
    makeNewest(entry);
    const uint32_t *polygons = polygonsOf(entry);
    const MMPoint2D *points = pointsOf(entry);
    for (uint32_t i = 0; i < entry->polygonCount; ++i) {
        const uint32_t n = polygons[i] >> 1;
        gc.fillOutline(points, n, polygons[i] & 1);
        points += n;
    }
    ++reused;
}

void OutlineCache::startRecording(Graphics2D::MMContext2D &gc)
{
    recordPolygonCount = 0;
    recordPointCount = 0;
    recordFailed = 0;
    /* Scratch memory that ran out before this shape is not this shape's. */
    recordErrors = gc.errors;
    gc.errors &= (uint16_t)~Graphics2D::MM_ERROR_NO_MEMORY;
    recorder.record = &OutlineCache::record;
    recorder.data = this;
    gc.outlineRecorder = &recorder;
}

void OutlineCache::record(void *self, const MMPoint2D *points, uint32_t count, bool stroke)
{
    static_cast<OutlineCache *>(self)->recordPolygon(points, count, stroke);
}

/* Growth stops at the size of the largest entry kept: a larger outline is
 * drawn as always and not kept. */
void OutlineCache::recordPolygon(const MMPoint2D *points, uint32_t count, bool stroke)
{
    if (recordFailed)
        return;
    const uint64_t polygons = (uint64_t)recordPolygonCount + 1, total = (uint64_t)recordPointCount + count;
    if (polygons * sizeof(uint32_t) + total * sizeof(MMPoint2D) > largestEntry() || count > 0x7FFFFFFF) {
        recordFailed = 1;
        return;
    }
    if (polygons > recordPolygonRoom) {
        const uint32_t room = recordPolygonRoom ? 2 * recordPolygonRoom : 16;
        void *grown = Graphics2D::mmRealloc(recordPolygons, (size_t)room * sizeof(uint32_t));
        if (!grown) {
            recordFailed = 1;
            return;
        }
        recordPolygons = static_cast<uint32_t *>(grown);
        recordPolygonRoom = room;
    }
    if (total > recordPointRoom) {
        uint64_t room = recordPointRoom ? 2 * (uint64_t)recordPointRoom : 256;
        if (room < total)
            room = total;
        void *grown = Graphics2D::mmRealloc(recordPoints, (size_t)room * sizeof(MMPoint2D));
        if (!grown) {
            recordFailed = 1;
            return;
        }
        recordPoints = static_cast<MMPoint2D *>(grown);
        recordPointRoom = (uint32_t)room;
    }
    recordPolygons[recordPolygonCount++] = count * 2 + (stroke ? 1 : 0);
    memcpy(recordPoints + recordPointCount, points, (size_t)count * sizeof(MMPoint2D));
    recordPointCount += count;
}

void OutlineCache::finishRecording(const XML::XMLElement *element, const OutlineKey &key,
                                   const OutlinePieces &pieces, Graphics2D::MMContext2D &gc)
{
    gc.outlineRecorder = nullptr;
    const bool failed = recordFailed || (gc.errors & Graphics2D::MM_ERROR_NO_MEMORY);
    gc.errors |= recordErrors;
    ++built;
    const size_t needed = entryBytes(pieces, recordPolygonCount, recordPointCount);
    OutlineEntry *entry = buckets ? *slotOf(element) : nullptr;
    if (failed || needed > largestEntry()) {
        if (entry)
            drop(entry);
        return;
    }
    /* An entry whose block fits the new outline, without wasting more than
     * half of it, takes it in place: a shape that changes every frame then
     * allocates nothing. */
    if (entry && (entry->capacity < needed || entry->capacity > 2 * needed)) {
        drop(entry);
        entry = nullptr;
    }
    if (!entry) {
        if (count + 1 > bucketCount && !growBuckets())
            return;
        evictFor(needed, nullptr);
        entry = static_cast<OutlineEntry *>(Graphics2D::mmAlloc(needed));
        if (!entry)
            return;
        memset((void *)entry, 0, sizeof(OutlineEntry));
        entry->element = element;
        entry->capacity = needed;
        OutlineEntry **slot = slotOf(element);
        entry->chain = *slot;
        *slot = entry;
        ++count;
        bytes += needed;
    }
    makeNewest(entry);
    entry->key = key;
    entry->pieceCount = pieces.count;
    uint8_t *stored = piecesOf(entry);
    for (unsigned i = 0; i < pieces.count; ++i) {
        entry->pieceBytes[i] = pieces.bytes[i];
        if (pieces.bytes[i])
            memcpy(stored, pieces.data[i], pieces.bytes[i]);
        stored += roundUp8(pieces.bytes[i]);
    }
    entry->polygonCount = recordPolygonCount;
    entry->pointCount = recordPointCount;
    if (recordPolygonCount)
        memcpy(polygonsOf(entry), recordPolygons, (size_t)recordPolygonCount * sizeof(uint32_t));
    if (recordPointCount)
        memcpy(pointsOf(entry), recordPoints, (size_t)recordPointCount * sizeof(MMPoint2D));
}

bool OutlineCache::growBuckets()
{
    const uint32_t grown = bucketCount ? 2 * bucketCount : kFirstBuckets;
    OutlineEntry **table = static_cast<OutlineEntry **>(Graphics2D::mmAlloc((size_t)grown * sizeof(OutlineEntry *)));
    if (!table)
        return false;
    memset(table, 0, (size_t)grown * sizeof(OutlineEntry *));
    for (uint32_t b = 0; b < bucketCount; ++b) {
        for (OutlineEntry *entry = buckets[b], *next; entry; entry = next) {
            next = entry->chain;
            OutlineEntry **slot = &table[slotIndex(entry->element, grown)];
            entry->chain = *slot;
            *slot = entry;
        }
    }
    Graphics2D::mmFree(buckets);
    buckets = table;
    bucketCount = grown;
    return true;
}

void OutlineCache::unlink(OutlineEntry *entry)
{
    if (entry->older)
        entry->older->newer = entry->newer;
    else if (oldest == entry)
        oldest = entry->newer;
    if (entry->newer)
        entry->newer->older = entry->older;
    else if (newest == entry)
        newest = entry->older;
    entry->older = entry->newer = nullptr;
}

void OutlineCache::makeNewest(OutlineEntry *entry)
{
    if (newest == entry)
        return;
    unlink(entry);
    entry->older = newest;
    if (newest)
        newest->newer = entry;
    newest = entry;
    if (!oldest)
        oldest = entry;
}

void OutlineCache::evictFor(size_t incoming, const OutlineEntry *keep)
{
    const size_t most = budgetBytes();
    while (oldest && oldest != keep && bytes + incoming > most)
        drop(oldest);
}

void OutlineCache::drop(OutlineEntry *entry)
{
    OutlineEntry **slot = slotOf(entry->element);
    if (*slot == entry)
        *slot = entry->chain;
    unlink(entry);
    bytes -= entry->capacity;
    --count;
    Graphics2D::mmFree(entry);
}

void OutlineCache::forget(const XML::XMLElement *element)
{
    if (!buckets)
        return;
    if (OutlineEntry *entry = *slotOf(element))
        drop(entry);
}

void OutlineCache::setBudget(size_t most)
{
    budget = most;
    evictFor(0, nullptr);
}

void OutlineCache::release()
{
    while (oldest)
        drop(oldest);
    Graphics2D::mmFree(buckets);
    Graphics2D::mmFree(recordPolygons);
    Graphics2D::mmFree(recordPoints);
    const size_t kept = budget;
    memset((void *)this, 0, sizeof *this);
    budget = kept;
}

} // namespace MMS
} // namespace TIRN
