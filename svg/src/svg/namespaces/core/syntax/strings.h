/* String values: UTF-8 attribute text into the stored forms (UTF-16, or
 * 8-bit where the attribute keeps narrow strings), and string lists. */
#ifndef SVG_CORE_SYNTAX_STRINGS_H
#define SVG_CORE_SYNTAX_STRINGS_H

#include "svg/namespaces/core/model/xmlattribute.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

/* A new zero-terminated UTF-16 copy of UTF-8 text (malformed bytes become
 * U+FFFD), or null when memory runs out. */
uint16_t *utf8ToWide(const char *text, size_t length);
/* A new zero-terminated 8-bit copy, or null when memory runs out. */
char *copyNarrow(const char *text, size_t length);

/* A piece of attribute text. */
struct XMLTextItem {
    const char *text;
    size_t length;
};

/* The non-empty items between separator characters, trimmed of white
 * space. Writes the first max of them to items (which may be null) and
 * answers how many there are. */
size_t splitTrimmedItems(const char *text, size_t length, char separator, XMLTextItem *items, size_t max);

/* A string list: items separated by separator (' ' white space; for
 * commaOrWhite spaces and commas), an item quoted with the quote other than
 * attributeQuote loses its quotes. Answers 0, 1 or 0x70 (no item). */
int parseStringList(const char *text, size_t length, char separator, bool commaOrWhite, char attributeQuote,
                    XMLStringList **out);

} // namespace XML
} // namespace TIRN

#endif
