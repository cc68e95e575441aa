/* Character classes of ASCII, shared by the XML tokenizer and the readers
 * of attribute values. */
#ifndef SVG_CORE_SYNTAX_CHARCLASSES_H
#define SVG_CORE_SYNTAX_CHARCLASSES_H

#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLCharClasses {
    /* Character classes of ASCII, by code; bytes of 128 and above belong to
     * no class. */
    enum CharClass {
        CC_VALUE = 0x01,
        CC_IRI = 0x02,       /* printable but space " < > [ ] ^ ` { | } and backslash */
        CC_NAME = 0x04,
        CC_NAME_START = 0x08,
        CC_NUMBER = 0x10,
        CC_LETTER = 0x20,
        CC_SLASH = 0x40
    };
    static const uint8_t aValidChars[128];

    static bool isClass(char c, uint8_t classes)
    {
        uint8_t u = (uint8_t)c;
        return u < 128 && (aValidChars[u] & classes) != 0;
    }
};

} // namespace XML
} // namespace TIRN

#endif
