#pragma once
// Helpers of the text tests: the rasteriser's font made available before a
// context is built, and wide strings from UTF-16 literals.
#include "graphics2d/context/mmcontext.h"

#include <cstdlib>
#include <string>

namespace vesktest {

// Points PYM_RES_FONT_PATH at the DejaVu fonts; declare it before the
// contexts of a fixture so that they find their font.
struct WithFont {
    WithFont() { setenv("PYM_RES_FONT_PATH", VESK_DEJAVU_DIR, 1); }
};

inline const TIRN::Graphics2D::MMWChar *ws(const char16_t *s)
{
    return reinterpret_cast<const TIRN::Graphics2D::MMWChar *>(s);
}

inline uint32_t wlen(const char16_t *s)
{
    return (uint32_t)std::char_traits<char16_t>::length(s);
}

} // namespace vesktest
