/* The platform's installed fonts for a font-family list that names none of
 * the document's SVG fonts. */
#ifndef SVG_CORE_FONTS_PLATFORMFAMILY_H
#define SVG_CORE_FONTS_PLATFORMFAMILY_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLStringList;
}
namespace MMS {

/* The face (MMStyle::fontFace) of the first family of the list that is
 * installed; the default font's (0) when none is, or without a list. */
uint16_t platformFontFace(const XML::XMLStringList *families);

} // namespace MMS
} // namespace TIRN

#endif
