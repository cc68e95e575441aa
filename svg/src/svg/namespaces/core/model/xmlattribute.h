/* Attribute values of the element model: the {opcode, kind} pair, the value
 * word, the value kinds and the records that the owning kinds point at.
 *
 * A value word holds either a 32-bit word (keywords, key-table indexes, 16.16
 * numbers, paints, opcodes, times) or a pointer to storage the value owns
 * (strings, lists, paths, matrices). Pointers are 64-bit here, so the word is
 * pointer-sized; wordData/pointerData make one and valueWord/valuePointer
 * read it back. Everything a value owns comes from mmAlloc and is released by
 * releaseValue. */
#ifndef SVG_CORE_MODEL_XMLATTRIBUTE_H
#define SVG_CORE_MODEL_XMLATTRIBUTE_H

#include "graphics2d/math/mmfixed.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMPath;
struct MMMatrix2D;
}

namespace XML {

/* One attribute's opcode and the kind of its value. */
struct XMLAttribute {
    uint8_t opcode;
    uint8_t kind;
};

typedef uintptr_t XMLAttrData;

/* The value kinds: what a value word holds. */
enum XMLValueKind {
    VK_UNDEFINED = 0,
    VK_KEYWORD = 1,       /* keyword code, or a small code such as an event code */
    VK_STRING = 2,        /* owned zero-terminated string, UTF-16 or 8-bit */
    VK_KEY_INDEX = 3,     /* key-table index; the table owns the entry */
    VK_NUMBER = 4,        /* 16.16 with a unit tag in the low 5 bits */
    VK_PAINT = 5,         /* 0xAARRGGBB or a reference */
    VK_NUMBER_LIST = 6,   /* owned XMLNumberList */
    VK_STRING_LIST = 7,   /* owned XMLStringList */
    VK_PATH = 8,          /* owned MMPath */
    VK_OPCODE = 9,        /* attribute opcode */
    VK_TIME = 10,         /* milliseconds */
    VK_MATRIX = 11,       /* owned MMMatrix2D */
    VK_BEGIN_END = 12,    /* owned XMLBeginEndList */
    VK_ANIMATION_VALUES = 13, /* owned XMLAnimatedValues */
    VK_COUNT = 14
};

/* Whether values of the kind point at storage they own. */
bool valueKindOwnsStorage(uint32_t kind);

inline XMLAttrData wordData(uint32_t word) { return (XMLAttrData)word; }
inline XMLAttrData pointerData(const void *pointer) { return (XMLAttrData)pointer; }
inline uint32_t valueWord(XMLAttrData value) { return (uint32_t)value; }
inline Graphics2D::MMFixed valueNumber(XMLAttrData value) { return (Graphics2D::MMFixed)(uint32_t)value; }
template <typename T> inline T *valuePointer(XMLAttrData value) { return (T *)value; }

/* Kind 6: count numbers; the numbers follow the record in the same block. */
struct XMLNumberList {
    uint32_t count;
    Graphics2D::MMFixed *numbers;
};

/* Kind 7: the items follow the record in the same block, each a 16-bit
 * length, that many UTF-16 units and a 0; a zero length ends the list. */
struct XMLStringList {
    uint32_t count;
    uint16_t *items;
};

/* An event-based begin or end of an animation. */
struct EventTime {
    uint32_t eventCode;
    char *name;            /* custom event name (8-bit), owned, or null */
    uint32_t elementIndex; /* key-table index of the element, or none */
    int32_t offset;        /* milliseconds */
    int32_t parameter;     /* repeat count, access-key character, or -1 */
};

/* Kind 12: one block: this head, the times (at least one slot), then the
 * event times. */
struct XMLBeginEndList {
    int32_t *times;        /* milliseconds, 0x7FFFFFFF for indefinite */
    EventTime *eventTimes;
    uint8_t timeCount;
    uint8_t eventTimeCount;
    uint8_t set;           /* 1 */
};

/* Kind 13: count values, each of its own kind; for animateMotion also a
 * path made of them (owned). */
struct XMLAnimatedValues {
    uint32_t count;
    uint8_t *kinds;
    XMLAttrData *values;
    Graphics2D::MMPath *path;
};

/* The indefinite time of begin/end lists and clock values. */
static constexpr int32_t XMLIndefiniteTime = 0x7FFFFFFF;

/* Storage for the owning kinds, from mmAlloc: a number list of count
 * numbers, a begin/end list with room for the given times and event times,
 * animated values of count values (all undefined), a path and a matrix. Each
 * answers null when memory runs out. */
XMLNumberList *createNumberList(uint32_t count);
XMLBeginEndList *createBeginEndList(uint32_t timeCount, uint32_t eventTimeCount);
XMLAnimatedValues *createAnimatedValues(uint32_t count);
Graphics2D::MMPath *createPath(uint32_t pointRoom, uint32_t commandRoom);
Graphics2D::MMMatrix2D *createMatrix(const Graphics2D::MMMatrix2D &matrix);

/* Releases what a value of the kind owns; words of the other kinds and null
 * pointers are left alone. */
void releaseValue(uint32_t kind, XMLAttrData value);

} // namespace XML
} // namespace TIRN

#endif
