/* INIT_VALUE: the CSS initial values reported for an inherited property that
 * no ancestor sets. */
#include "svg/namespaces/core/dtd/dtd.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

const INIT_VALUE::Entry INIT_VALUE::initValueArr[INIT_VALUE::Count] = {
    {ATTR_color, ""},
    {ATTR_color_rendering, "auto"},
    {ATTR_display_align, "auto"},
    {ATTR_fill, "black"},
    {ATTR_fill_opacity, "1"},
    {ATTR_fill_rule, "nonzero"},
    {ATTR_font_family, ""},
    {ATTR_font_size, "medium"},
    {ATTR_font_style, "normal"},
    {ATTR_font_variant, "normal"},
    {ATTR_font_weight, "normal"},
    {ATTR_image_rendering, "auto"},
    {ATTR_line_increment, "auto"},
    {ATTR_pointer_events, "visiblePainted"},
    {ATTR_shape_rendering, "auto"},
    {ATTR_stroke, "none"},
    {ATTR_stroke_dasharray, "none"},
    {ATTR_stroke_dashoffset, "0"},
    {ATTR_stroke_linecap, "butt"},
    {ATTR_stroke_linejoin, "miter"},
    {ATTR_stroke_miterlimit, "4"},
    {ATTR_stroke_opacity, "1"},
    {ATTR_stroke_width, "1"},
    {ATTR_text_align, "start"},
    {ATTR_text_anchor, "start"},
    {ATTR_text_rendering, "auto"},
    {ATTR_visibility, "visible"},
};

const char *INIT_VALUE::getInitialValue(uint32_t opcode)
{
    for (const Entry &entry : initValueArr) {
        if (entry.opcode == opcode)
            return entry.text;
    }
    return nullptr;
}

} // namespace MMS
} // namespace TIRN
