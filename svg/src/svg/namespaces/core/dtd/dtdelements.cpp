/* The element tables: per element type its property flags, namespace bits,
 * record variant, and its lists of required attributes and allowed parents
 * (its valid attributes are built from attribute groups, attributegroups.h). */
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

/* Required attributes and allowed parents: each list is named after the
 * first element type that uses it and ends with None; the tables below point
 * each type at its list, so no offset is counted by hand. */
namespace {
using namespace DTDNumbers;

constexpr uint8_t kRequired_textData[] = {ATTR_PCDATA, DTD::None};
constexpr uint8_t kRequired_a[] = {ATTR_xlink_href, ATTR_focusable, DTD::None};
constexpr uint8_t kRequired_abbr[] = {DTD::None};
constexpr uint8_t kRequired_circle[] = {ATTR_cx, ATTR_cy, ATTR_r, DTD::None};
constexpr uint8_t kRequired_ellipse[] = {ATTR_cx, ATTR_cy, ATTR_rx, ATTR_ry, DTD::None};
constexpr uint8_t kRequired_ev_listener[] = {ATTR_ev_event, ATTR_handler, ATTR_observer, ATTR_target, DTD::None};
constexpr uint8_t kRequired_foreignObject[] = {
    ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_preserveAspectRatio, ATTR_xlink_href, DTD::None
};
constexpr uint8_t kRequired_glyph[] = {ATTR_d, ATTR_glyph_name, ATTR_unicode, DTD::None};
constexpr uint8_t kRequired_handler[] = {ATTR_ev_event, DTD::None};
constexpr uint8_t kRequired_image[] = {
    ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry, ATTR_preserveAspectRatio, ATTR_xlink_href,
    DTD::None
};
constexpr uint8_t kRequired_line[] = {ATTR_x1, ATTR_y1, ATTR_x2, ATTR_y2, DTD::None};
constexpr uint8_t kRequired_linearGradient[] = {ATTR_gradientUnits, ATTR_gradientTransform, DTD::None};
constexpr uint8_t kRequired_missing_glyph[] = {ATTR_d, DTD::None};
constexpr uint8_t kRequired_polygon[] = {ATTR_points, DTD::None};
constexpr uint8_t kRequired_rect[] = {ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry, DTD::None};
constexpr uint8_t kRequired_solidColor[] = {ATTR_solid_color, ATTR_solid_opacity, DTD::None};
constexpr uint8_t kRequired_stop[] = {ATTR_offset, ATTR_stop_color, ATTR_stop_opacity, DTD::None};
constexpr uint8_t kRequired_svg[] = {ATTR_x, ATTR_y, ATTR_viewBox, ATTR_preserveAspectRatio, DTD::None};
constexpr uint8_t kRequired_text[] = {ATTR_x, ATTR_y, ATTR_focusable, DTD::None};
constexpr uint8_t kRequired_use[] = {ATTR_xlink_href, ATTR_x, ATTR_y, ATTR_width, ATTR_height, DTD::None};

constexpr uint8_t kParents_textData[] = {DTD::None};
constexpr uint8_t kParents_a[] = {
    ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd, ELEM_dfn,
    ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6, ELEM_i, ELEM_kbd,
    ELEM_li, ELEM_p, ELEM_pre, ELEM_q, ELEM_samp, ELEM_small, ELEM_span, ELEM_strong, ELEM_var, ELEM_a,
    ELEM_defs, ELEM_ev_listener, ELEM_g, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, DTD::None
};
constexpr uint8_t kParents_abbr[] = {
    ELEM_a, ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd,
    ELEM_dfn, ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6, ELEM_i,
    ELEM_kbd, ELEM_li, ELEM_p, ELEM_pre, ELEM_q, ELEM_samp, ELEM_small, ELEM_span, ELEM_strong, ELEM_var,
    DTD::None
};
constexpr uint8_t kParents_address[] = {ELEM_blockquote, ELEM_body, ELEM_dd, ELEM_div, ELEM_li, DTD::None};
constexpr uint8_t kParents_animate[] = {
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener, ELEM_g,
    ELEM_image, ELEM_line, ELEM_zind_fx, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect, ELEM_stop,
    ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, DTD::None
};
constexpr uint8_t kParents_animateColor[] = {
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener, ELEM_g,
    ELEM_image, ELEM_line, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect, ELEM_stop, ELEM_svg,
    ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, DTD::None
};
constexpr uint8_t kParents_animation[] = {
    ELEM_a, ELEM_defs, ELEM_ev_listener, ELEM_g, ELEM_svg, ELEM_switch, ELEM_tbreak, DTD::None
};
constexpr uint8_t kParents_b[] = {
    ELEM_a, ELEM_abbr, ELEM_acronym, ELEM_address, ELEM_b, ELEM_big, ELEM_cite, ELEM_code, ELEM_dd,
    ELEM_dfn, ELEM_div, ELEM_dt, ELEM_em, ELEM_h1, ELEM_h2, ELEM_h3, ELEM_h4, ELEM_h5, ELEM_h6, ELEM_i,
    ELEM_kbd, ELEM_li, ELEM_p, ELEM_q, ELEM_samp, ELEM_small, ELEM_span, ELEM_strong, ELEM_var, DTD::None
};
constexpr uint8_t kParents_body[] = {ELEM_html, DTD::None};
constexpr uint8_t kParents_dd[] = {ELEM_dl, DTD::None};
constexpr uint8_t kParents_desc[] = {
    ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_discard, ELEM_ellipse,
    ELEM_ev_listener, ELEM_font, ELEM_font_face, ELEM_font_face_name, ELEM_font_face_src,
    ELEM_font_face_uri, ELEM_g, ELEM_glyph, ELEM_hkern, ELEM_image, ELEM_line, ELEM_missing_glyph,
    ELEM_mpath, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_prefetch, ELEM_rect, ELEM_set, ELEM_stop,
    ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, DTD::None
};
constexpr uint8_t kParents_discard[] = {
    ELEM_a, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_ellipse, ELEM_ev_listener, ELEM_g,
    ELEM_image, ELEM_line, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect, ELEM_svg, ELEM_switch,
    ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_video, DTD::None
};
constexpr uint8_t kParents_ev_listener[] = {ELEM_a, ELEM_ev_listener, ELEM_switch, ELEM_tbreak, DTD::None};
constexpr uint8_t kParents_font_face[] = {
    ELEM_a, ELEM_defs, ELEM_ev_listener, ELEM_font, ELEM_g, ELEM_svg, ELEM_switch, ELEM_tbreak, DTD::None
};
constexpr uint8_t kParents_font_face_name[] = {
    ELEM_a, ELEM_ev_listener, ELEM_font_face_src, ELEM_switch, ELEM_tbreak, DTD::None
};
constexpr uint8_t kParents_font_face_src[] = {
    ELEM_a, ELEM_ev_listener, ELEM_font_face, ELEM_switch, ELEM_tbreak, DTD::None
};
constexpr uint8_t kParents_glyph[] = {ELEM_a, ELEM_ev_listener, ELEM_font, ELEM_switch, ELEM_tbreak, DTD::None};
constexpr uint8_t kParents_handler[] = {
    ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_discard, ELEM_ellipse,
    ELEM_ev_listener, ELEM_g, ELEM_image, ELEM_line, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_rect,
    ELEM_set, ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, DTD::None
};
constexpr uint8_t kParents_li[] = {ELEM_ol, ELEM_ul, DTD::None};
constexpr uint8_t kParents_tbreak[] = {
    ELEM_a, ELEM_ev_listener, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, DTD::None
};
constexpr uint8_t kParents_title[] = {
    ELEM_head, ELEM_a, ELEM_animate, ELEM_animation, ELEM_audio, ELEM_circle, ELEM_defs, ELEM_discard,
    ELEM_ellipse, ELEM_ev_listener, ELEM_font, ELEM_font_face, ELEM_font_face_name, ELEM_font_face_src,
    ELEM_font_face_uri, ELEM_g, ELEM_glyph, ELEM_hkern, ELEM_image, ELEM_line, ELEM_missing_glyph,
    ELEM_mpath, ELEM_path, ELEM_polygon, ELEM_polyline, ELEM_prefetch, ELEM_rect, ELEM_set, ELEM_stop,
    ELEM_svg, ELEM_switch, ELEM_tbreak, ELEM_text, ELEM_tspan, ELEM_use, ELEM_video, DTD::None
};
} // namespace

const uint8_t *const DTD::aElementRequiredAttributes[DTD::ElementCount] = {
    kRequired_textData, /* textData */
    kRequired_a, /* a */
    kRequired_abbr, /* abbr */
    kRequired_abbr, /* acronym */
    kRequired_abbr, /* address */
    kRequired_abbr, /* animate */
    kRequired_abbr, /* animateColor */
    kRequired_abbr, /* animateMotion */
    kRequired_abbr, /* animateTransform */
    kRequired_abbr, /* animation */
    kRequired_abbr, /* audio */
    kRequired_abbr, /* b */
    kRequired_abbr, /* big */
    kRequired_abbr, /* blockquote */
    kRequired_abbr, /* body */
    kRequired_abbr, /* br */
    kRequired_circle, /* circle */
    kRequired_abbr, /* cite */
    kRequired_abbr, /* code */
    kRequired_abbr, /* dd */
    kRequired_abbr, /* defs */
    kRequired_abbr, /* desc */
    kRequired_abbr, /* dfn */
    kRequired_abbr, /* discard */
    kRequired_abbr, /* div */
    kRequired_abbr, /* dl */
    kRequired_abbr, /* dt */
    kRequired_ellipse, /* ellipse */
    kRequired_abbr, /* em */
    kRequired_ev_listener, /* ev:listener */
    kRequired_abbr, /* font */
    kRequired_abbr, /* font-face */
    kRequired_abbr, /* font-face-name */
    kRequired_abbr, /* font-face-src */
    kRequired_abbr, /* font-face-uri */
    kRequired_foreignObject, /* foreignObject */
    kRequired_abbr, /* g */
    kRequired_glyph, /* glyph */
    kRequired_abbr, /* h1 */
    kRequired_abbr, /* h2 */
    kRequired_abbr, /* h3 */
    kRequired_abbr, /* h4 */
    kRequired_abbr, /* h5 */
    kRequired_abbr, /* h6 */
    kRequired_handler, /* handler */
    kRequired_abbr, /* head */
    kRequired_abbr, /* hkern */
    kRequired_abbr, /* hr */
    kRequired_abbr, /* html */
    kRequired_abbr, /* i */
    kRequired_image, /* image */
    kRequired_abbr, /* kbd */
    kRequired_abbr, /* li */
    kRequired_line, /* line */
    kRequired_linearGradient, /* linearGradient */
    kRequired_abbr, /* metadata */
    kRequired_missing_glyph, /* missing-glyph */
    kRequired_abbr, /* zind:fx */
    kRequired_abbr, /* mpath */
    kRequired_abbr, /* ol */
    kRequired_abbr, /* p */
    kRequired_missing_glyph, /* path */
    kRequired_polygon, /* polygon */
    kRequired_polygon, /* polyline */
    kRequired_abbr, /* pre */
    kRequired_abbr, /* prefetch */
    kRequired_abbr, /* q */
    kRequired_linearGradient, /* radialGradient */
    kRequired_rect, /* rect */
    kRequired_abbr, /* samp */
    kRequired_abbr, /* script */
    kRequired_abbr, /* set */
    kRequired_abbr, /* small */
    kRequired_solidColor, /* solidColor */
    kRequired_abbr, /* span */
    kRequired_stop, /* stop */
    kRequired_abbr, /* strong */
    kRequired_svg, /* svg */
    kRequired_abbr, /* switch */
    kRequired_abbr, /* tbreak */
    kRequired_text, /* text */
    kRequired_text, /* textArea */
    kRequired_abbr, /* title */
    kRequired_abbr, /* tspan */
    kRequired_abbr, /* ul */
    kRequired_use, /* use */
    kRequired_abbr, /* var */
    kRequired_abbr, /* video */
    kRequired_abbr, /* xml-stylesheet */
};

const uint8_t *const DTD::aElementParents[DTD::ElementCount] = {
    kParents_textData, /* textData */
    kParents_a, /* a */
    kParents_abbr, /* abbr */
    kParents_abbr, /* acronym */
    kParents_address, /* address */
    kParents_animate, /* animate */
    kParents_animateColor, /* animateColor */
    kParents_animateColor, /* animateMotion */
    kParents_animateColor, /* animateTransform */
    kParents_animation, /* animation */
    kParents_animation, /* audio */
    kParents_b, /* b */
    kParents_b, /* big */
    kParents_address, /* blockquote */
    kParents_body, /* body */
    kParents_abbr, /* br */
    kParents_animation, /* circle */
    kParents_abbr, /* cite */
    kParents_abbr, /* code */
    kParents_dd, /* dd */
    kParents_animation, /* defs */
    kParents_desc, /* desc */
    kParents_abbr, /* dfn */
    kParents_discard, /* discard */
    kParents_address, /* div */
    kParents_address, /* dl */
    kParents_dd, /* dt */
    kParents_animation, /* ellipse */
    kParents_abbr, /* em */
    kParents_ev_listener, /* ev:listener */
    kParents_animation, /* font */
    kParents_font_face, /* font-face */
    kParents_font_face_name, /* font-face-name */
    kParents_font_face_src, /* font-face-src */
    kParents_font_face_name, /* font-face-uri */
    kParents_animation, /* foreignObject */
    kParents_animation, /* g */
    kParents_glyph, /* glyph */
    kParents_address, /* h1 */
    kParents_address, /* h2 */
    kParents_address, /* h3 */
    kParents_address, /* h4 */
    kParents_address, /* h5 */
    kParents_address, /* h6 */
    kParents_handler, /* handler */
    kParents_body, /* head */
    kParents_glyph, /* hkern */
    kParents_address, /* hr */
    kParents_textData, /* html */
    kParents_b, /* i */
    kParents_animation, /* image */
    kParents_abbr, /* kbd */
    kParents_li, /* li */
    kParents_animation, /* line */
    kParents_animation, /* linearGradient */
    kParents_desc, /* metadata */
    kParents_glyph, /* missing-glyph */
    kParents_ev_listener, /* zind:fx */
    kParents_ev_listener, /* mpath */
    kParents_address, /* ol */
    kParents_address, /* p */
    kParents_animation, /* path */
    kParents_animation, /* polygon */
    kParents_animation, /* polyline */
    kParents_address, /* pre */
    kParents_animation, /* prefetch */
    kParents_abbr, /* q */
    kParents_animation, /* radialGradient */
    kParents_animation, /* rect */
    kParents_abbr, /* samp */
    kParents_animation, /* script */
    kParents_animate, /* set */
    kParents_b, /* small */
    kParents_animation, /* solidColor */
    kParents_abbr, /* span */
    kParents_ev_listener, /* stop */
    kParents_abbr, /* strong */
    kParents_ev_listener, /* svg */
    kParents_desc, /* switch */
    kParents_tbreak, /* tbreak */
    kParents_animation, /* text */
    kParents_a, /* textArea */
    kParents_title, /* title */
    kParents_tbreak, /* tspan */
    kParents_address, /* ul */
    kParents_animation, /* use */
    kParents_abbr, /* var */
    kParents_animation, /* video */
    kParents_ev_listener, /* xml-stylesheet */
};

} // namespace MMS
} // namespace TIRN
