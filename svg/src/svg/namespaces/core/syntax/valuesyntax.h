/* Attribute value syntax: the parsers that turn attribute text into a value
 * word of a kind, and their status codes.
 *
 * Each parser reads one syntax for an element's attribute (the element and
 * the opcode decide details such as 8-bit strings or the list separator).
 * XMLElement::parseValue chooses among them by the attribute's data type;
 * XMLElement::valueToString writes values back. */
#ifndef SVG_CORE_SYNTAX_VALUESYNTAX_H
#define SVG_CORE_SYNTAX_VALUESYNTAX_H

#include "svg/namespaces/core/status/enginestatus.h"

#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/syntax/numbers.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLElement;
struct XMLParseContext;

enum XMLSyntaxStatus {
    XS_OK = 0,
    XS_NO_MEMORY = 1 /* the other codes are those of status/enginestatus.h */
};

/* Paint words: 0xAARRGGBB, and these reserved ones. A paint-server
 * reference is 0xAA in the top byte over a key-table index. */
enum XMLPaintWord : uint32_t {
    PAINT_INHERIT = 0x80000000u,
    PAINT_NONE = 0x08000000u,
    PAINT_CURRENT_COLOR = 0xBFFFFCFFu,
    PAINT_REFERENCE_TAG = 0xAA000000u,
    PAINT_REFERENCE_MASK = 0xFF000000u
};
inline bool isPaintReference(uint32_t word)
{
    return (word & PAINT_REFERENCE_MASK) == PAINT_REFERENCE_TAG && word != PAINT_CURRENT_COLOR;
}

/* The colour keywords in their lookup order ("b" is black: the first
 * keyword a prefix names wins), and the system colours (all opaque black). */
struct XMLColorName {
    const char *name;
    uint32_t word;
};
enum { XMLColorCount = 21, XMLSystemColorCount = 28 };
extern const XMLColorName aColors[XMLColorCount];
extern const char *const systemPaintServers[XMLSystemColorCount];
/* The system colour of a name (exact), 0 when it is none. */
uint32_t getSystemPaintServers(const char *name, size_t length);

/* The most bytes an inline data: image may decode to: a larger payload is
 * refused as a bad value, so that a document cannot make the engine and the
 * host's decoder hold arbitrarily large buffers. */
enum { InlineDataMaxBytes = 16 * 1024 * 1024 };

/* A reference: #id, url(#id), #xpointer(id(id)), or an IRI kept as
 * written; *index is its key-table entry. Answers 0, 1 or 0x70. */
int parseHref(XMLParseContext *context, const char *text, size_t length, uint32_t *index);

/* Paint or colour into *word: #rgb, #rrggbb, rgb(r, g, b), url(...),
 * colour keywords. Answers 0, 1 or 0x70. */
int parsePaint(XMLParseContext *context, const char *text, size_t length, uint32_t *word);

/* A transform list into a new matrix (*kind 11), or for ref(svg[, x, y]) a
 * two-number list (*kind 6). Answers 0, 1 or 0x70. */
int parseTransform(XMLParseContext *context, const char *text, size_t length, uint32_t *kind, XMLAttrData *value);

/* Path data into a new MMPath. Always parses what it can: answers 0, or 1
 * when memory runs out. */
int parsePath(const char *text, size_t length, XMLAttrData *value);

/* A clock value into milliseconds (saturating to indefinite). Answers 0 or
 * 0x70. */
int parseTime(const char *text, size_t length, int32_t *milliseconds);

/* The preserveAspectRatio bits of the keywords, or 0x70. */
struct XMLAlignName {
    const char *name;
    uint32_t bits;
};
enum { XMLAlignCount = 13 };
extern const XMLAlignName aAlign[XMLAlignCount];
int parseAspectRatio(const char *text, size_t length, uint32_t *bits);

} // namespace XML
} // namespace TIRN

#endif
