/* XMLIdmap: a document's key table, mapping element ids and resource URLs to
 * small stable integer indexes.
 *
 * Values of kind 3 store an index into this table, so indexes never change:
 * entries are never reordered or removed, and removing an object only unbinds
 * its entry. A hash index kept beside the entry array makes lookups by key
 * O(1); it is rebuilt from the entries when it grows and cannot be observed.
 * Keys are narrow (8-bit) or wide (UTF-16) for the whole table. */
#ifndef SVG_CORE_MODEL_XMLIDMAP_H
#define SVG_CORE_MODEL_XMLIDMAP_H

#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace XML {

/* The object of an image entry: a record whose first field is its pixel
 * buffer; both come from mmAlloc and are freed with the entry. */
struct XMLIdmapImage {
    void *pixels;
};

struct XMLIdmapEntry {
    enum Kind {
        ELEMENT = 0,
        DOCUMENT = 2,
        IMAGE = 3,
        REQUEST = 11,
        REQUEST_PENDING = 12,
        UNBOUND = 13
    };

    void *key;          /* owned copy, zero-terminated in the table's width */
    void *object;       /* what the key names, null until known */
    uint16_t keyLength; /* characters */
    uint8_t kind;
    uint8_t owned;      /* the object is released through the table's callback */
    void *extra;        /* image entries: owned request data */
};

/* One slot of the hash index: the key's hash and the entry number + 1 (0 for
 * an empty slot). */
struct XMLIdmapSlot {
    uint32_t hash;
    uint32_t entry;
};

struct XMLIdmap {
    /* The index that names no entry; addId answers it when memory runs out. */
    static constexpr uint32_t NoIndex = 0xBFFFFFFFu;
    /* The longest key, in characters: an entry keeps a 16-bit length. */
    static constexpr uint32_t MaxKeyLength = 0xFFFF;
    /* The most entries: the count is 16-bit. */
    static constexpr uint32_t MaxEntries = 0xFFFF;

    typedef void (*ReleaseCallback)(void *userData, XMLIdmapEntry *entry);

    Graphics2D::MMVector entries; /* of XMLIdmapEntry */
    uint8_t wideKeys;
    ReleaseCallback release;
    void *releaseUserData;
    XMLIdmapSlot *hashSlots;
    uint32_t hashCapacity;  /* a power of two, or 0 */

    /* An empty table. Answers 0, or 1 when memory runs out. */
    int initialize(bool wide);
    /* Releases every entry (owned objects through the callback, image
     * records otherwise), the keys and extras, and the array. */
    void deinitialize();

    /* The index of the entry whose key equals key (length characters; 0
     * means zero-terminated), or of a new unbound entry appended for it;
     * NoIndex when memory runs out or the table is full. */
    uint32_t addId(const void *key, uint32_t length);
    /* The entry whose key equals the zero-terminated key, or null. */
    XMLIdmapEntry *getObject(const void *key) const;
    /* The entry at an index, or null when out of range. */
    XMLIdmapEntry *getEntry(uint32_t index) const;
    uint32_t getCount() const { return entries.count; }
    /* Whether the table holds MaxEntries and takes no further one. */
    bool isFull() const;
    /* Binds the entry at index to an object of a kind; false when the index
     * is out of range. */
    bool bind(uint32_t index, void *object, uint8_t kind);
    /* Releases what the entry at index owns and marks it unbound: its index
     * and key stay, so later indexes and stored values keep their meaning.
     * Answers 1, or 0 for an index out of range. */
    int removeObject(uint32_t index);

private:
    uint32_t findIndex(const void *key, uint32_t length, uint32_t hash) const;
    bool growHash();
    void insertHash(uint32_t index, uint32_t hash);
    uint32_t hashKey(const void *key, uint32_t length) const;
    void releaseEntry(XMLIdmapEntry *entry);
};

} // namespace XML
} // namespace TIRN

#endif
