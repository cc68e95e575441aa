/* The element tables: per element type its property flags, namespace bits,
 * record variant, and its lists of valid attributes, required attributes and
 * allowed parents. A list is a run of numbers ended by 0xFF inside one byte
 * string; the per-type index is the offset of its run, and types with equal
 * lists share one run. */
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

const uint8_t DTD::aElementValidAttributesData[] = {
    /* 0: textData */
    0xFF,
    /* 1: a */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll,
    ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch,
    ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_accesskey, ATTR_charset, ATTR_externalResourcesRequired, ATTR_href, ATTR_hreflang,
    ATTR_zind_transform, ATTR_rel, ATTR_rev, ATTR_tabindex, ATTR_target, ATTR_title,
    ATTR_transform, ATTR_type, ATTR_xmlns, ATTR_z_order, 0xFF,
    /* 98: abbr */
    ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xml_lang, ATTR_xmlns, 0xFF,
    /* 105: animate */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_begin, ATTR_dur, ATTR_end, ATTR_fill, ATTR_max,
    ATTR_min, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_accumulate, ATTR_additive,
    ATTR_by, ATTR_calcMode, ATTR_from, ATTR_keySplines, ATTR_keyTimes, ATTR_to, ATTR_values,
    ATTR_attributeName, ATTR_attributeType, 0xFF,
    /* 139: animateMotion */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_begin, ATTR_dur, ATTR_end, ATTR_fill, ATTR_max,
    ATTR_min, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_accumulate, ATTR_additive,
    ATTR_by, ATTR_calcMode, ATTR_from, ATTR_keySplines, ATTR_keyTimes, ATTR_to, ATTR_values,
    ATTR_keyPoints, ATTR_origin, ATTR_path, ATTR_rotate, ATTR_type, 0xFF,
    /* 176: animateTransform */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_begin, ATTR_dur, ATTR_end, ATTR_fill, ATTR_max,
    ATTR_min, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_accumulate, ATTR_additive,
    ATTR_by, ATTR_calcMode, ATTR_from, ATTR_keySplines, ATTR_keyTimes, ATTR_to, ATTR_values,
    ATTR_attributeName, ATTR_attributeType, ATTR_type, 0xFF,
    /* 211: animation */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_audio_level, ATTR_begin, ATTR_dur, ATTR_end,
    ATTR_externalResourcesRequired, ATTR_fill, ATTR_height, ATTR_initialVisibility, ATTR_overflow,
    ATTR_preserveAspectRatio, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_syncBehavior,
    ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance, ATTR_syncToleranceDefault,
    ATTR_width, ATTR_x, ATTR_y, 0xFF,
    /* 263: audio */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_audio_level, ATTR_begin,
    ATTR_dur, ATTR_end, ATTR_externalResourcesRequired, ATTR_repeatCount, ATTR_repeatDur,
    ATTR_restart, ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance,
    ATTR_syncToleranceDefault, ATTR_type, 0xFF,
    /* 296: blockquote */
    ATTR_cite, ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xml_lang, ATTR_xmlns, 0xFF,
    /* 304: br */
    ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xmlns, 0xFF,
    /* 310: circle */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility, ATTR_cx,
    ATTR_cy, ATTR_zind_transform, ATTR_r, ATTR_transform, ATTR_z_order, 0xFF,
    /* 391: defs */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_zind_bbox,
    ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored,
    ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction,
    ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight,
    ATTR_zind_truncate, ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display,
    ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family,
    ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity,
    ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset,
    ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity,
    ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration,
    ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity,
    ATTR_visibility, ATTR_zind_transform, ATTR_transform, ATTR_z_order, 0xFF,
    /* 452: desc */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, 0xFF,
    /* 459: discard */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_begin, 0xFF,
    /* 474: ellipse */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility, ATTR_cx,
    ATTR_cy, ATTR_zind_transform, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_z_order, 0xFF,
    /* 556: ev:listener */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_defaultAction, ATTR_ev_event, ATTR_handler, ATTR_observer, ATTR_phase, ATTR_propagate,
    ATTR_target, 0xFF,
    /* 570: font */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_externalResourcesRequired, ATTR_horiz_adv_x, ATTR_horiz_origin_x, 0xFF,
    /* 580: font-face */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_accent_height, ATTR_alphabetic, ATTR_ascent, ATTR_bbox, ATTR_cap_height, ATTR_descent,
    ATTR_externalResourcesRequired, ATTR_font_family, ATTR_font_size, ATTR_font_stretch,
    ATTR_font_style, ATTR_font_variant, ATTR_font_weight, ATTR_hanging, ATTR_ideographic,
    ATTR_mathematical, ATTR_overline_position, ATTR_overline_thickness, ATTR_panose_1, ATTR_slope,
    ATTR_stemh, ATTR_stemv, ATTR_strikethrough_position, ATTR_strikethrough_thickness,
    ATTR_underline_position, ATTR_underline_thickness, ATTR_unicode_range, ATTR_units_per_em,
    ATTR_widths, ATTR_x_height, 0xFF,
    /* 617: font-face-name */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_name, 0xFF,
    /* 625: font-face-uri */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, 0xFF,
    /* 639: foreignObject */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll,
    ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch,
    ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_externalResourcesRequired, ATTR_height, ATTR_zind_transform, ATTR_transform, ATTR_width,
    ATTR_x, ATTR_y, ATTR_z_order, 0xFF,
    /* 729: g */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_externalResourcesRequired, ATTR_zind_layout, ATTR_zind_spacing, ATTR_zind_transform,
    ATTR_transform, ATTR_z_order, 0xFF,
    /* 810: glyph */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_arabic_form, ATTR_d, ATTR_glyph_name, ATTR_horiz_adv_x, ATTR_lang, ATTR_unicode, 0xFF,
    /* 823: handler */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_ev_event,
    ATTR_externalResourcesRequired, ATTR_type, 0xFF,
    /* 833: head */
    ATTR_profile, ATTR_xml_lang, ATTR_xmlns, 0xFF,
    /* 837: hkern */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_g1,
    ATTR_g2, ATTR_k, ATTR_u1, ATTR_u2, 0xFF,
    /* 849: html */
    ATTR_version, ATTR_xml_lang, ATTR_xmlns, 0xFF,
    /* 853: image */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_externalResourcesRequired, ATTR_height, ATTR_zind_sliceMargin,
    ATTR_zind_transform, ATTR_preserveAspectRatio, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_type,
    ATTR_width, ATTR_x, ATTR_y, 0xFF,
    /* 896: li */
    ATTR_value, 0xFF,
    /* 898: line */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_zind_transform, ATTR_transform, ATTR_x1, ATTR_x2, ATTR_y1, ATTR_y2, ATTR_z_order, 0xFF,
    /* 980: linearGradient */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_zind_bbox,
    ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored,
    ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction,
    ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight,
    ATTR_zind_truncate, ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display,
    ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family,
    ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity,
    ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset,
    ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity,
    ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration,
    ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity,
    ATTR_visibility, ATTR_gradientTransform, ATTR_gradientUnits, ATTR_x1, ATTR_x2, ATTR_y1,
    ATTR_y2, ATTR_z_order, 0xFF,
    /* 1045: missing-glyph */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_d,
    ATTR_horiz_adv_x, 0xFF,
    /* 1054: zind:fx */
    ATTR_zind_fxAmount, ATTR_zind_fxData, ATTR_zind_fxType, ATTR_style, 0xFF,
    /* 1059: ol */
    ATTR_start, 0xFF,
    /* 1061: path */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility, ATTR_d,
    ATTR_zind_transform, ATTR_pathLength, ATTR_transform, ATTR_z_order, 0xFF,
    /* 1141: polygon */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_zind_transform, ATTR_points, ATTR_transform, ATTR_z_order, 0xFF,
    /* 1220: pre */
    ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xml_lang, ATTR_xml_space, ATTR_xmlns, 0xFF,
    /* 1228: prefetch */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_bandwidth, ATTR_mediaCharacterEncoding,
    ATTR_mediaContentEncodings, ATTR_mediaSize, ATTR_mediaTime, 0xFF,
    /* 1247: radialGradient */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_zind_bbox,
    ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored,
    ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction,
    ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight,
    ATTR_zind_truncate, ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display,
    ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family,
    ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity,
    ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset,
    ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity,
    ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration,
    ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity,
    ATTR_visibility, ATTR_cx, ATTR_cy, ATTR_gradientTransform, ATTR_gradientUnits, ATTR_r,
    ATTR_z_order, 0xFF,
    /* 1311: rect */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_height, ATTR_zind_transform, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_width, ATTR_x, ATTR_y,
    ATTR_z_order, 0xFF,
    /* 1395: script */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_externalResourcesRequired, ATTR_type, 0xFF,
    /* 1404: set */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_begin, ATTR_dur, ATTR_end, ATTR_fill, ATTR_max,
    ATTR_min, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_attributeName,
    ATTR_attributeType, ATTR_to, 0xFF,
    /* 1430: solidColor */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_zind_bbox,
    ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored,
    ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction,
    ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight,
    ATTR_zind_truncate, ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display,
    ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family,
    ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity,
    ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset,
    ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity,
    ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration,
    ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity,
    ATTR_visibility, ATTR_z_order, 0xFF,
    /* 1489: stop */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_zind_bbox,
    ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored,
    ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction,
    ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight,
    ATTR_zind_truncate, ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display,
    ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family,
    ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity,
    ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset,
    ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity,
    ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration,
    ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity,
    ATTR_visibility, ATTR_offset, ATTR_z_order, 0xFF,
    /* 1549: svg */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll,
    ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch,
    ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_baseProfile, ATTR_contentScriptType, ATTR_externalResourcesRequired, ATTR_height,
    ATTR_playbackOrder, ATTR_preserveAspectRatio, ATTR_snapshotTime, ATTR_syncBehavior,
    ATTR_syncBehaviorDefault, ATTR_syncTolerance, ATTR_syncToleranceDefault, ATTR_timelineBegin,
    ATTR_version, ATTR_viewBox, ATTR_width, ATTR_z_order, ATTR_zoomAndPan, 0xFF,
    /* 1636: switch */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll,
    ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch,
    ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_externalResourcesRequired, ATTR_focusHighlight, ATTR_zind_transform, ATTR_transform,
    ATTR_z_order, 0xFF,
    /* 1704: text */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_editable, ATTR_zind_transform, ATTR_rotate, ATTR_transform, ATTR_x, ATTR_y, ATTR_z_order,
    0xFF,
    /* 1786: textArea */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_editable, ATTR_height, ATTR_zind_transform, ATTR_transform, ATTR_width, ATTR_x, ATTR_y,
    ATTR_z_order, 0xFF,
    /* 1869: title */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space, ATTR_xmlns,
    0xFF,
    /* 1877: tspan */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_systemLanguage, ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left,
    ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right,
    ATTR_focusHighlight, ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer,
    ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin,
    ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size,
    ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_z_order, 0xFF,
    /* 1953: use */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll,
    ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch,
    ATTR_zind_text_highlight, ATTR_zind_truncate, ATTR_audio_level, ATTR_color,
    ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity,
    ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight,
    ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events,
    ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap,
    ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width,
    ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering,
    ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility,
    ATTR_externalResourcesRequired, ATTR_zind_transform, ATTR_overflow, ATTR_transform, ATTR_x,
    ATTR_y, ATTR_z_order, 0xFF,
    /* 2042: video */
    ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space,
    ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show,
    ATTR_xlink_title, ATTR_xlink_type, ATTR_requiredExtensions, ATTR_requiredFeatures,
    ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage, ATTR_nav_down,
    ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev,
    ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight,
    ATTR_focusable, ATTR_audio_level, ATTR_begin, ATTR_dur, ATTR_end,
    ATTR_externalResourcesRequired, ATTR_height, ATTR_initialVisibility, ATTR_zind_transform,
    ATTR_overlay, ATTR_preserveAspectRatio, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart,
    ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance,
    ATTR_syncToleranceDefault, ATTR_transform, ATTR_transformBehavior, ATTR_type, ATTR_width,
    ATTR_x, ATTR_y, 0xFF,
};

const uint16_t DTD::aElementValidAttributes[DTD::ElementCount] = {
    0, /* textData */
    1, /* a */
    98, /* abbr */
    98, /* acronym */
    98, /* address */
    105, /* animate */
    105, /* animateColor */
    139, /* animateMotion */
    176, /* animateTransform */
    211, /* animation */
    263, /* audio */
    98, /* b */
    98, /* big */
    296, /* blockquote */
    98, /* body */
    304, /* br */
    310, /* circle */
    98, /* cite */
    98, /* code */
    98, /* dd */
    391, /* defs */
    452, /* desc */
    98, /* dfn */
    459, /* discard */
    98, /* div */
    98, /* dl */
    98, /* dt */
    474, /* ellipse */
    98, /* em */
    556, /* ev:listener */
    570, /* font */
    580, /* font-face */
    617, /* font-face-name */
    452, /* font-face-src */
    625, /* font-face-uri */
    639, /* foreignObject */
    729, /* g */
    810, /* glyph */
    98, /* h1 */
    98, /* h2 */
    98, /* h3 */
    98, /* h4 */
    98, /* h5 */
    98, /* h6 */
    823, /* handler */
    833, /* head */
    837, /* hkern */
    98, /* hr */
    849, /* html */
    98, /* i */
    853, /* image */
    98, /* kbd */
    896, /* li */
    898, /* line */
    980, /* linearGradient */
    452, /* metadata */
    1045, /* missing-glyph */
    1054, /* zind:fx */
    625, /* mpath */
    1059, /* ol */
    98, /* p */
    1061, /* path */
    1141, /* polygon */
    1141, /* polyline */
    1220, /* pre */
    1228, /* prefetch */
    296, /* q */
    1247, /* radialGradient */
    1311, /* rect */
    98, /* samp */
    1395, /* script */
    1404, /* set */
    98, /* small */
    1430, /* solidColor */
    98, /* span */
    1489, /* stop */
    98, /* strong */
    1549, /* svg */
    1636, /* switch */
    452, /* tbreak */
    1704, /* text */
    1786, /* textArea */
    1869, /* title */
    1877, /* tspan */
    98, /* ul */
    1953, /* use */
    98, /* var */
    2042, /* video */
    1395, /* xml-stylesheet */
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
