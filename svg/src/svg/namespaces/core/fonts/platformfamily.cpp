/* Choosing the installed font of a font-family list. */
#include "svg/namespaces/core/fonts/platformfamily.h"

#include "svg/namespaces/core/model/xmlattribute.h"

#include "graphics2d/text/mmfontfaces.h"

namespace TIRN {
namespace MMS {

uint16_t platformFontFace(const XML::XMLStringList *families)
{
    if (!families || !families->items)
        return Graphics2D::MM_FONT_FACE_DEFAULT;
    /* Items: a length, that many units and a 0; a zero length ends. */
    const uint16_t *item = families->items;
    for (uint32_t i = 0; i < families->count && item[0] != 0; ++i) {
        const uint16_t face = Graphics2D::MMFontFaceOfFamily(item + 1, item[0]);
        if (face != Graphics2D::MM_FONT_FACE_DEFAULT)
            return face;
        item += item[0] + 2;
    }
    return Graphics2D::MM_FONT_FACE_DEFAULT;
}

} // namespace MMS
} // namespace TIRN
