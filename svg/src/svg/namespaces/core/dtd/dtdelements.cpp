/* The element tables: per element type its property flags, namespace bits,
 * record variant, and its lists of required attributes and allowed parents
 * (its valid attributes are built from attribute groups, attributegroups.h).
 * A list is a run of numbers ended by 0xFF inside one byte string; the
 * per-type index is the offset of its run, and types with equal lists share
 * one run. */
#include "svg/namespaces/core/dtd/dtd.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

const uint8_t DTD::aElementFlags[DTD::ElementCount] = {
    0x11, /* textData */
    0x1A, /* a */
    0x12, /* abbr */
    0x12, /* acronym */
    0x12, /* address */
    0xA0, /* animate */
    0xA0, /* animateColor */
    0xA0, /* animateMotion */
    0xA0, /* animateTransform */
    0x02, /* animation */
    0x00, /* audio */
    0x12, /* b */
    0x12, /* big */
    0x02, /* blockquote */
    0x02, /* body */
    0x02, /* br */
    0x0E, /* circle */
    0x12, /* cite */
    0x12, /* code */
    0x12, /* dd */
    0x08, /* defs */
    0x10, /* desc */
    0x12, /* dfn */
    0x20, /* discard */
    0x12, /* div */
    0x02, /* dl */
    0x12, /* dt */
    0x0E, /* ellipse */
    0x12, /* em */
    0x00, /* ev:listener */
    0x80, /* font */
    0x80, /* font-face */
    0x80, /* font-face-name */
    0x80, /* font-face-src */
    0x80, /* font-face-uri */
    0x0E, /* foreignObject */
    0x0A, /* g */
    0x84, /* glyph */
    0x12, /* h1 */
    0x12, /* h2 */
    0x12, /* h3 */
    0x12, /* h4 */
    0x12, /* h5 */
    0x12, /* h6 */
    0x10, /* handler */
    0x02, /* head */
    0x80, /* hkern */
    0x02, /* hr */
    0x02, /* html */
    0x12, /* i */
    0x0E, /* image */
    0x12, /* kbd */
    0x12, /* li */
    0x0E, /* line */
    0x42, /* linearGradient */
    0x10, /* metadata */
    0x80, /* missing-glyph */
    0x01, /* zind:fx */
    0x00, /* mpath */
    0x02, /* ol */
    0x12, /* p */
    0x0E, /* path */
    0x0E, /* polygon */
    0x0E, /* polyline */
    0x12, /* pre */
    0x00, /* prefetch */
    0x12, /* q */
    0x42, /* radialGradient */
    0x0E, /* rect */
    0x12, /* samp */
    0x10, /* script */
    0x20, /* set */
    0x12, /* small */
    0x40, /* solidColor */
    0x12, /* span */
    0x42, /* stop */
    0x12, /* strong */
    0x02, /* svg */
    0x0A, /* switch */
    0x00, /* tbreak */
    0x1E, /* text */
    0x1E, /* textArea */
    0x10, /* title */
    0x13, /* tspan */
    0x02, /* ul */
    0x0A, /* use */
    0x12, /* var */
    0x02, /* video */
    0x10, /* xml-stylesheet */
};

const uint8_t DTD::aElementNamespaces[DTD::ElementCount] = {
    0x14, /* textData */
    0x14, /* a */
    0x04, /* abbr */
    0x04, /* acronym */
    0x04, /* address */
    0x10, /* animate */
    0x10, /* animateColor */
    0x10, /* animateMotion */
    0x10, /* animateTransform */
    0x10, /* animation */
    0x10, /* audio */
    0x04, /* b */
    0x04, /* big */
    0x04, /* blockquote */
    0x04, /* body */
    0x04, /* br */
    0x10, /* circle */
    0x04, /* cite */
    0x04, /* code */
    0x04, /* dd */
    0x10, /* defs */
    0x10, /* desc */
    0x04, /* dfn */
    0x10, /* discard */
    0x04, /* div */
    0x04, /* dl */
    0x04, /* dt */
    0x10, /* ellipse */
    0x04, /* em */
    0x10, /* ev:listener */
    0x10, /* font */
    0x10, /* font-face */
    0x10, /* font-face-name */
    0x10, /* font-face-src */
    0x10, /* font-face-uri */
    0x10, /* foreignObject */
    0x10, /* g */
    0x10, /* glyph */
    0x04, /* h1 */
    0x04, /* h2 */
    0x04, /* h3 */
    0x04, /* h4 */
    0x04, /* h5 */
    0x04, /* h6 */
    0x10, /* handler */
    0x04, /* head */
    0x10, /* hkern */
    0x04, /* hr */
    0x84, /* html */
    0x04, /* i */
    0x10, /* image */
    0x04, /* kbd */
    0x04, /* li */
    0x10, /* line */
    0x10, /* linearGradient */
    0x10, /* metadata */
    0x10, /* missing-glyph */
    0x10, /* zind:fx */
    0x10, /* mpath */
    0x04, /* ol */
    0x04, /* p */
    0x10, /* path */
    0x10, /* polygon */
    0x10, /* polyline */
    0x04, /* pre */
    0x10, /* prefetch */
    0x04, /* q */
    0x10, /* radialGradient */
    0x10, /* rect */
    0x04, /* samp */
    0x10, /* script */
    0x10, /* set */
    0x04, /* small */
    0x10, /* solidColor */
    0x04, /* span */
    0x10, /* stop */
    0x04, /* strong */
    0x91, /* svg */
    0x10, /* switch */
    0x10, /* tbreak */
    0x10, /* text */
    0x10, /* textArea */
    0x11, /* title */
    0x10, /* tspan */
    0x04, /* ul */
    0x10, /* use */
    0x04, /* var */
    0x10, /* video */
    0x10, /* xml-stylesheet */
};

/* Words the record of the type holds after the plain element record. */
const uint8_t DTD::aElementExtraWords[DTD::ElementCount] = {
    2, /* textData */
    0, /* a */
    0, /* abbr */
    0, /* acronym */
    0, /* address */
    0, /* animate */
    0, /* animateColor */
    13, /* animateMotion */
    1, /* animateTransform */
    0, /* animation */
    0, /* audio */
    0, /* b */
    0, /* big */
    0, /* blockquote */
    0, /* body */
    0, /* br */
    0, /* circle */
    0, /* cite */
    0, /* code */
    0, /* dd */
    0, /* defs */
    0, /* desc */
    0, /* dfn */
    0, /* discard */
    0, /* div */
    0, /* dl */
    0, /* dt */
    0, /* ellipse */
    0, /* em */
    1, /* ev:listener */
    0, /* font */
    0, /* font-face */
    0, /* font-face-name */
    0, /* font-face-src */
    0, /* font-face-uri */
    8, /* foreignObject */
    1, /* g */
    0, /* glyph */
    0, /* h1 */
    0, /* h2 */
    0, /* h3 */
    0, /* h4 */
    0, /* h5 */
    0, /* h6 */
    1, /* handler */
    0, /* head */
    0, /* hkern */
    0, /* hr */
    0, /* html */
    0, /* i */
    0, /* image */
    0, /* kbd */
    0, /* li */
    0, /* line */
    0, /* linearGradient */
    0, /* metadata */
    0, /* missing-glyph */
    0, /* zind:fx */
    0, /* mpath */
    0, /* ol */
    0, /* p */
    0, /* path */
    0, /* polygon */
    0, /* polyline */
    0, /* pre */
    0, /* prefetch */
    0, /* q */
    0, /* radialGradient */
    0, /* rect */
    0, /* samp */
    0, /* script */
    0, /* set */
    0, /* small */
    0, /* solidColor */
    0, /* span */
    0, /* stop */
    0, /* strong */
    2, /* svg */
    1, /* switch */
    0, /* tbreak */
    8, /* text */
    9, /* textArea */
    0, /* title */
    0, /* tspan */
    0, /* ul */
    0, /* use */
    0, /* var */
    0, /* video */
    0, /* xml-stylesheet */
};

const uint8_t DTD::aElementRequiredAttributesData[] = {
    /* 0: textData */
    ATTR_PCDATA, 0xFF,
    /* 2: a */
    ATTR_xlink_href, ATTR_focusable, 0xFF,
    /* 5: abbr */
    0xFF,
    /* 6: circle */
    ATTR_cx, ATTR_cy, ATTR_r, 0xFF,
    /* 10: ellipse */
    ATTR_cx, ATTR_cy, ATTR_rx, ATTR_ry, 0xFF,
    /* 15: ev:listener */
    ATTR_ev_event, ATTR_handler, ATTR_observer, ATTR_target, 0xFF,
    /* 20: foreignObject */
    ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_preserveAspectRatio, ATTR_xlink_href, 0xFF,
    /* 27: glyph */
    ATTR_d, ATTR_glyph_name, ATTR_unicode, 0xFF,
    /* 31: handler */
    ATTR_ev_event, 0xFF,
    /* 33: image */
    ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry, ATTR_preserveAspectRatio,
    ATTR_xlink_href, 0xFF,
    /* 42: line */
    ATTR_x1, ATTR_y1, ATTR_x2, ATTR_y2, 0xFF,
    /* 47: linearGradient */
    ATTR_gradientUnits, ATTR_gradientTransform, 0xFF,
    /* 50: missing-glyph */
    ATTR_d, 0xFF,
    /* 52: polygon */
    ATTR_points, 0xFF,
    /* 54: rect */
    ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry, 0xFF,
    /* 61: solidColor */
    ATTR_solid_color, ATTR_solid_opacity, 0xFF,
    /* 64: stop */
    ATTR_offset, ATTR_stop_color, ATTR_stop_opacity, 0xFF,
    /* 68: svg */
    ATTR_x, ATTR_y, ATTR_viewBox, ATTR_preserveAspectRatio, 0xFF,
    /* 73: text */
    ATTR_x, ATTR_y, ATTR_focusable, 0xFF,
    /* 77: use */
    ATTR_xlink_href, ATTR_x, ATTR_y, ATTR_width, ATTR_height, 0xFF,
};

const uint16_t DTD::aElementRequiredAttributes[DTD::ElementCount] = {
    0, /* textData */
    2, /* a */
    5, /* abbr */
    5, /* acronym */
    5, /* address */
    5, /* animate */
    5, /* animateColor */
    5, /* animateMotion */
    5, /* animateTransform */
    5, /* animation */
    5, /* audio */
    5, /* b */
    5, /* big */
    5, /* blockquote */
    5, /* body */
    5, /* br */
    6, /* circle */
    5, /* cite */
    5, /* code */
    5, /* dd */
    5, /* defs */
    5, /* desc */
    5, /* dfn */
    5, /* discard */
    5, /* div */
    5, /* dl */
    5, /* dt */
    10, /* ellipse */
    5, /* em */
    15, /* ev:listener */
    5, /* font */
    5, /* font-face */
    5, /* font-face-name */
    5, /* font-face-src */
    5, /* font-face-uri */
    20, /* foreignObject */
    5, /* g */
    27, /* glyph */
    5, /* h1 */
    5, /* h2 */
    5, /* h3 */
    5, /* h4 */
    5, /* h5 */
    5, /* h6 */
    31, /* handler */
    5, /* head */
    5, /* hkern */
    5, /* hr */
    5, /* html */
    5, /* i */
    33, /* image */
    5, /* kbd */
    5, /* li */
    42, /* line */
    47, /* linearGradient */
    5, /* metadata */
    50, /* missing-glyph */
    5, /* zind:fx */
    5, /* mpath */
    5, /* ol */
    5, /* p */
    50, /* path */
    52, /* polygon */
    52, /* polyline */
    5, /* pre */
    5, /* prefetch */
    5, /* q */
    47, /* radialGradient */
    54, /* rect */
    5, /* samp */
    5, /* script */
    5, /* set */
    5, /* small */
    61, /* solidColor */
    5, /* span */
    64, /* stop */
    5, /* strong */
    68, /* svg */
    5, /* switch */
    5, /* tbreak */
    73, /* text */
    73, /* textArea */
    5, /* title */
    5, /* tspan */
    5, /* ul */
    77, /* use */
    5, /* var */
    5, /* video */
    5, /* xml-stylesheet */
};

const uint8_t DTD::aElementParentsData[] = {
    /* 0: textData */
    0xFF,
    /* 1: a */
    ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd,
    ELEM_dfn, ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6,
    ELEM_i, ELEM_kbd, ELEM_li, ELEM_p, ELEM_pre, ELEM_q, ELEM_samp, ELEM_small, ELEM_span,
    ELEM_strong, ELEM_var, ELEM_a, ELEM_defs, ELEM_ev_listener, ELEM_g, ELEM_svg, ELEM_switch,
    ELEM_tbreak, ELEM_text, ELEM_tspan, 0xFF,
    /* 40: abbr */
    ELEM_a, ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd,
    ELEM_dfn, ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6,
    ELEM_i, ELEM_kbd, ELEM_li, ELEM_p, ELEM_pre, ELEM_q, ELEM_samp, ELEM_small, ELEM_span,
    ELEM_strong, ELEM_var, 0xFF,
    /* 71: address */
    ELEM_blockquote, ELEM_body, ELEM_dd, ELEM_div, ELEM_li, 0xFF,
    /* 77: animate */
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener,
    ELEM_g, ELEM_image, ELEM_line, ELEM_zind_fx, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect,
    ELEM_stop, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video,
    0xFF,
    /* 101: animateColor */
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener,
    ELEM_g, ELEM_image, ELEM_line, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect, ELEM_stop,
    ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, 0xFF,
    /* 124: animation */
    ELEM_a, ELEM_defs, ELEM_ev_listener, ELEM_g, ELEM_svg, ELEM_switch, ELEM_tbreak, 0xFF,
    /* 132: b */
    ELEM_a, ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd,
    ELEM_dfn, ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6,
    ELEM_i, ELEM_kbd, ELEM_li, ELEM_p, ELEM_q, ELEM_samp, ELEM_small, ELEM_span, ELEM_strong,
    ELEM_var, 0xFF,
    /* 162: body */
    ELEM_html, 0xFF,
    /* 164: dd */
    ELEM_dl, 0xFF,
    /* 166: desc */
    ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_discard,
    ELEM_ellipse, ELEM_ev_listener, ELEM_font, ELEM_font_face, ELEM_font_face_name,
    ELEM_font_face_src, ELEM_font_face_uri, ELEM_g, ELEM_glyph, ELEM_hkern, ELEM_image, ELEM_line,
    ELEM_missing_glyph, ELEM_mpath, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_prefetch,
    ELEM_rect, ELEM_set, ELEM_stop, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan,
    ELEM_use, ELEM_video, 0xFF,
    /* 202: discard */
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener,
    ELEM_g, ELEM_image, ELEM_line, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect, ELEM_svg,
    ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_video, 0xFF,
    /* 223: ev:listener */
    ELEM_a, ELEM_ev_listener, ELEM_switch, ELEM_tbreak, 0xFF,
    /* 228: font-face */
    ELEM_a, ELEM_defs, ELEM_ev_listener, ELEM_font, ELEM_g, ELEM_svg, ELEM_switch, ELEM_tbreak,
    0xFF,
    /* 237: font-face-name */
    ELEM_a, ELEM_ev_listener, ELEM_font_face_src, ELEM_switch, ELEM_tbreak, 0xFF,
    /* 243: font-face-src */
    ELEM_a, ELEM_ev_listener, ELEM_font_face, ELEM_switch, ELEM_tbreak, 0xFF,
    /* 249: glyph */
    ELEM_a, ELEM_ev_listener, ELEM_font, ELEM_switch, ELEM_tbreak, 0xFF,
    /* 255: handler */
    ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_discard,
    ELEM_ellipse, ELEM_ev_listener, ELEM_g, ELEM_image, ELEM_line, ELEM_path, ELEM_polygon,
    ELEM_polyline, ELEM_rect, ELEM_set, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan,
    ELEM_use, ELEM_video, 0xFF,
    /* 280: li */
    ELEM_ol, ELEM_ul, 0xFF,
    /* 283: tbreak */
    ELEM_a, ELEM_ev_listener, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, 0xFF,
    /* 290: title */
    ELEM_head, ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs,
    ELEM_discard, ELEM_ellipse, ELEM_ev_listener, ELEM_font, ELEM_font_face, ELEM_font_face_name,
    ELEM_font_face_src, ELEM_font_face_uri, ELEM_g, ELEM_glyph, ELEM_hkern, ELEM_image, ELEM_line,
    ELEM_missing_glyph, ELEM_mpath, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_prefetch,
    ELEM_rect, ELEM_set, ELEM_stop, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan,
    ELEM_use, ELEM_video, 0xFF,
};

const uint16_t DTD::aElementParents[DTD::ElementCount] = {
    0, /* textData */
    1, /* a */
    40, /* abbr */
    40, /* acronym */
    71, /* address */
    77, /* animate */
    101, /* animateColor */
    101, /* animateMotion */
    101, /* animateTransform */
    124, /* animation */
    124, /* audio */
    132, /* b */
    132, /* big */
    71, /* blockquote */
    162, /* body */
    40, /* br */
    124, /* circle */
    40, /* cite */
    40, /* code */
    164, /* dd */
    124, /* defs */
    166, /* desc */
    40, /* dfn */
    202, /* discard */
    71, /* div */
    71, /* dl */
    164, /* dt */
    124, /* ellipse */
    40, /* em */
    223, /* ev:listener */
    124, /* font */
    228, /* font-face */
    237, /* font-face-name */
    243, /* font-face-src */
    237, /* font-face-uri */
    124, /* foreignObject */
    124, /* g */
    249, /* glyph */
    71, /* h1 */
    71, /* h2 */
    71, /* h3 */
    71, /* h4 */
    71, /* h5 */
    71, /* h6 */
    255, /* handler */
    162, /* head */
    249, /* hkern */
    71, /* hr */
    0, /* html */
    132, /* i */
    124, /* image */
    40, /* kbd */
    280, /* li */
    124, /* line */
    124, /* linearGradient */
    166, /* metadata */
    249, /* missing-glyph */
    223, /* zind:fx */
    223, /* mpath */
    71, /* ol */
    71, /* p */
    124, /* path */
    124, /* polygon */
    124, /* polyline */
    71, /* pre */
    124, /* prefetch */
    40, /* q */
    124, /* radialGradient */
    124, /* rect */
    40, /* samp */
    124, /* script */
    77, /* set */
    132, /* small */
    124, /* solidColor */
    40, /* span */
    223, /* stop */
    40, /* strong */
    223, /* svg */
    166, /* switch */
    283, /* tbreak */
    124, /* text */
    1, /* textArea */
    290, /* title */
    283, /* tspan */
    71, /* ul */
    124, /* use */
    40, /* var */
    124, /* video */
    223, /* xml-stylesheet */
};

} // namespace MMS
} // namespace TIRN
