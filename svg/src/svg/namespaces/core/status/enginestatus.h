/* The engine's status codes beyond success and running out of memory: one
 * table, one name per value.
 *
 * The values are those the host, the player and stored error reports have
 * always been given (a document's load status reaches the host as it is),
 * so none of them changes. Where one value has come to mean two things in
 * two operations, its name covers both and its comment says which is which.
 *
 * Ranges:
 *  - 0 and 1: success and memory running out, each operation's own answers
 *    (XP_OK, XS_NO_MEMORY, RS_INTERRUPTED, ...), beside small answers of one
 *    operation (2..15: TextStatus, GradientStatus, Use::Status, ...), which
 *    are not codes of this table unless listed here;
 *  - 3..5: argument and support failures;
 *  - 0x10..0xF0 (steps of 0x10, the gzip reader's just above 0x10, the parse
 *    limits just above 0xC0): reading a document and its attribute values;
 *  - 0x10000..0x70000 (steps of 0x10000): the tree operations, the walk's
 *    element steps and focus moves. */
#ifndef SVG_CORE_STATUS_ENGINESTATUS_H
#define SVG_CORE_STATUS_ENGINESTATUS_H

namespace TIRN {

enum EngineStatus : int {
    ST_UNSUPPORTED = 3,         /* a request the engine does not serve */
    ST_MISSING_ARGUMENT = 5,    /* a tree operation without its element */

    /* Reading a document and its values. */
    ST_END_OF_INPUT = 0x10,     /* the input ends before it is whole: inside markup, or a gzip
                                   stream nothing could be unpacked from */
    ST_TOO_LARGE = 0x11,        /* gzip: the unpacked bytes would pass the reader's limit */
    ST_EMPTY_INPUT = 0x12,      /* gzip: intact members that hold no bytes */
    ST_SYNTAX = 0x20,           /* also an end tag that does not match the open element */
    ST_UNUSABLE_INPUT = 0x30,   /* parsing: no buffer or no document; a font-weight value: not a
                                   multiple of 100 in 100..900 */
    ST_HAS_ROOT = 0x40,         /* the document already has a root element */
    ST_ENCODING = 0x50,         /* a UTF-16 byte-order mark */
    ST_NO_ROOT = 0x60,          /* no root element: after parsing, or for a walk */
    ST_INVALID_VALUE = 0x70,    /* no syntax fits (the value stays the default); a null text to draw */
    ST_UNKNOWN_ELEMENT = 0x80,  /* or not allowed in the document's namespace */
    ST_UNKNOWN_ATTRIBUTE = 0x90, /* also an attribute number setAttribute does not know */
    ST_BAD_COMMENT = 0xA0,
    ST_NEGATIVE = 0xB0,         /* negative where the attribute forbids it */
    /* Limits a hostile document reaches while it is parsed (parser/parselimits.h). */
    ST_TOO_MANY_ELEMENTS = 0xC1, /* more elements than a document may hold: the document is
                                    discarded whole */
    ST_TOO_MANY_IDS = 0xC2,     /* more ids and references than the key table holds: the partly
                                   built document is kept, as after other parse errors */
    ST_VALUE_TOO_LARGE = 0xC3,  /* an id or reference longer than a key may be: kept, likewise */
    ST_UNEXPECTED = 0xD0,
    ST_ANIMATION_OFF = 0xE0,    /* the value makes the element's animation impossible */
    ST_DECLINED = 0xF0,         /* a value: postponed, parsed again at the end of the document;
                                   a focus move: the element does not take the focus */

    /* The tree, the walk and focus. */
    ST_HIERARCHY = 0x10000,     /* the node would become its own ancestor, or is of the wrong kind */
    ST_WRONG_DOCUMENT = 0x20000,
    ST_NOT_FOUND = 0x30000,
    ST_SKIP = 0x50000,          /* the element and its subtree are not shown (a failed condition, too) */
    ST_NO_NAVIGATION = 0x60000, /* no nav-* target in that direction */
    ST_NO_SUCH_ELEMENT = 0x70000
};

namespace EngineStatusCheck {
constexpr int All[] = {ST_UNSUPPORTED,     ST_MISSING_ARGUMENT, ST_END_OF_INPUT,      ST_TOO_LARGE,   ST_EMPTY_INPUT,
                       ST_SYNTAX,          ST_UNUSABLE_INPUT,   ST_HAS_ROOT,          ST_ENCODING,    ST_NO_ROOT,
                       ST_INVALID_VALUE,   ST_UNKNOWN_ELEMENT,  ST_UNKNOWN_ATTRIBUTE, ST_BAD_COMMENT, ST_NEGATIVE,
                       ST_TOO_MANY_ELEMENTS, ST_TOO_MANY_IDS,   ST_VALUE_TOO_LARGE,
                       ST_UNEXPECTED,      ST_ANIMATION_OFF,    ST_DECLINED,          ST_HIERARCHY,   ST_WRONG_DOCUMENT,
                       ST_NOT_FOUND,       ST_SKIP,             ST_NO_NAVIGATION,     ST_NO_SUCH_ELEMENT};
constexpr bool distinct()
{
    for (unsigned i = 0; i < sizeof All / sizeof All[0]; i++) {
        if (All[i] <= 1)
            return false; /* 0 and 1 are each operation's own */
        for (unsigned j = i + 1; j < sizeof All / sizeof All[0]; j++) {
            if (All[i] == All[j])
                return false;
        }
    }
    return true;
}
static_assert(distinct(), "one name per status value, and none for 0 or 1");
} // namespace EngineStatusCheck

} // namespace TIRN

#endif
