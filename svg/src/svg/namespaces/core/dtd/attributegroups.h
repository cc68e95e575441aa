/* The valid-attribute lists of the element types, built from named
 * attribute groups.
 *
 * Many element types share runs of attributes: the core attributes, XLink,
 * conditional processing, focus and navigation, the engine's own layout and
 * text extensions, the properties, animation timing, values and target. The
 * groups are named once below, and each element type's row lists its groups
 * and its own attributes in the order its list keeps them. The lists that
 * DTD::validAttributes answers are expanded from these rows at compile time
 * (attributegroups.cpp), types with equal lists sharing one run; nothing is
 * counted by hand. */
#ifndef SVG_CORE_DTD_ATTRIBUTEGROUPS_H
#define SVG_CORE_DTD_ATTRIBUTEGROUPS_H

#include "svg/namespaces/core/dtd/dtd.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {
namespace AttributeGroups {

using namespace DTDNumbers;

enum AttributeGroup : uint8_t {
    AG_CORE,
    AG_XLINK,
    AG_CONDITIONAL,
    AG_FOCUS,
    AG_EXTENSION,
    AG_PRESENTATION,
    AG_TIMING,
    AG_ANIMATION_VALUES,
    AG_ANIMATION_TARGET,
    AG_XHTML_CORE,
    GroupCount
};

enum { MaxGroupAttributes = 40, MaxRowItems = 32 };

struct Group {
    const char *name;
    uint8_t count;
    uint8_t attributes[MaxGroupAttributes];
};

/* The groups by AttributeGroup, each in the order lists keep it. */
inline constexpr Group aGroups[GroupCount] = {
    {"core", 6, {ATTR_class, ATTR_id, ATTR_style, ATTR_xml_base, ATTR_xml_lang, ATTR_xml_space}},
    {"XLink", 7, {ATTR_xlink_actuate, ATTR_xlink_arcrole, ATTR_xlink_href, ATTR_xlink_role, ATTR_xlink_show, ATTR_xlink_title, ATTR_xlink_type}},
    {"conditional processing", 5, {ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats, ATTR_systemLanguage}},
    {"focus and navigation", 12, {ATTR_nav_down, ATTR_nav_down_left, ATTR_nav_down_right, ATTR_nav_left, ATTR_nav_next, ATTR_nav_prev, ATTR_nav_right, ATTR_nav_up, ATTR_nav_up_left, ATTR_nav_up_right, ATTR_focusHighlight, ATTR_focusable}},
    {"the engine's own layout and text extensions", 14, {ATTR_zind_bbox, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip, ATTR_zind_layout_ignored, ATTR_zind_lines_max, ATTR_zind_margin, ATTR_zind_scroll, ATTR_zind_scroll_direction, ATTR_zind_scroll_speed, ATTR_zind_source_size, ATTR_zind_stretch, ATTR_zind_text_highlight, ATTR_zind_truncate}},
    {"presentation attributes", 37, {ATTR_audio_level, ATTR_color, ATTR_color_rendering, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment, ATTR_opacity, ATTR_pointer_events, ATTR_shape_rendering, ATTR_solid_color, ATTR_solid_opacity, ATTR_stop_color, ATTR_stop_opacity, ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap, ATTR_stroke_linejoin, ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width, ATTR_text_align, ATTR_text_anchor, ATTR_text_decoration, ATTR_text_rendering, ATTR_vector_effect, ATTR_viewport_fill, ATTR_viewport_fill_opacity, ATTR_visibility}},
    {"animation timing", 9, {ATTR_begin, ATTR_dur, ATTR_end, ATTR_fill, ATTR_max, ATTR_min, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart}},
    {"animation values", 9, {ATTR_accumulate, ATTR_additive, ATTR_by, ATTR_calcMode, ATTR_from, ATTR_keySplines, ATTR_keyTimes, ATTR_to, ATTR_values}},
    {"animation target", 2, {ATTR_attributeName, ATTR_attributeType}},
    {"XHTML core", 6, {ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xml_lang, ATTR_xmlns}},
};

/* An item of a row: an attribute opcode, a group (GroupItem + the group), or
 * the end of the row. */
enum : uint16_t { GroupItem = 0x100, AttributeRowEnd = 0xFFFF };
constexpr uint16_t G(AttributeGroup group)
{
    return (uint16_t)(GroupItem + group);
}

struct Row {
    uint16_t items[MaxRowItems];
};

/* Each element type's valid attributes, by type. foreignObject takes
 * preserveAspectRatio as well: it is one of the element's required attributes,
 * and the picture a foreignObject shows is fitted by it as an image's picture
 * is; left out of the list, a class rule of a style sheet that sets it on a
 * foreignObject was dropped. */
inline constexpr Row aRows[DTD::ElementCount] = {
    /* textData */ {AttributeRowEnd},
    /* a */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_accesskey, ATTR_charset, ATTR_externalResourcesRequired, ATTR_href, ATTR_hreflang, ATTR_zind_transform, ATTR_rel, ATTR_rev, ATTR_tabindex, ATTR_target, ATTR_title, ATTR_transform, ATTR_type, ATTR_xmlns, ATTR_z_order, AttributeRowEnd},
    /* abbr */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* acronym */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* address */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* animate */ {G(AG_CORE), G(AG_XLINK), G(AG_TIMING), G(AG_ANIMATION_VALUES), G(AG_ANIMATION_TARGET), AttributeRowEnd},
    /* animateColor */ {G(AG_CORE), G(AG_XLINK), G(AG_TIMING), G(AG_ANIMATION_VALUES), G(AG_ANIMATION_TARGET), AttributeRowEnd},
    /* animateMotion */ {G(AG_CORE), G(AG_XLINK), G(AG_TIMING), G(AG_ANIMATION_VALUES), ATTR_keyPoints, ATTR_origin, ATTR_path, ATTR_rotate, ATTR_type, AttributeRowEnd},
    /* animateTransform */ {G(AG_CORE), G(AG_XLINK), G(AG_TIMING), G(AG_ANIMATION_VALUES), G(AG_ANIMATION_TARGET), ATTR_type, AttributeRowEnd},
    /* animation */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), ATTR_audio_level, ATTR_begin, ATTR_dur, ATTR_end, ATTR_externalResourcesRequired, ATTR_fill, ATTR_height, ATTR_initialVisibility, ATTR_overflow, ATTR_preserveAspectRatio, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance, ATTR_syncToleranceDefault, ATTR_width, ATTR_x, ATTR_y, AttributeRowEnd},
    /* audio */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), ATTR_audio_level, ATTR_begin, ATTR_dur, ATTR_end, ATTR_externalResourcesRequired, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance, ATTR_syncToleranceDefault, ATTR_type, AttributeRowEnd},
    /* b */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* big */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* blockquote */ {ATTR_cite, G(AG_XHTML_CORE), AttributeRowEnd},
    /* body */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* br */ {ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xmlns, AttributeRowEnd},
    /* circle */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_cx, ATTR_cy, ATTR_zind_transform, ATTR_r, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* cite */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* code */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* dd */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* defs */ {G(AG_CORE), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_zind_transform, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* desc */ {G(AG_CORE), AttributeRowEnd},
    /* dfn */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* discard */ {G(AG_CORE), G(AG_XLINK), ATTR_begin, AttributeRowEnd},
    /* div */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* dl */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* dt */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* ellipse */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_cx, ATTR_cy, ATTR_zind_transform, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* em */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* ev:listener */ {G(AG_CORE), ATTR_defaultAction, ATTR_ev_event, ATTR_handler, ATTR_observer, ATTR_phase, ATTR_propagate, ATTR_target, AttributeRowEnd},
    /* font */ {G(AG_CORE), ATTR_externalResourcesRequired, ATTR_horiz_adv_x, ATTR_horiz_origin_x, AttributeRowEnd},
    /* font-face */ {G(AG_CORE), ATTR_accent_height, ATTR_alphabetic, ATTR_ascent, ATTR_bbox, ATTR_cap_height, ATTR_descent, ATTR_externalResourcesRequired, ATTR_font_family, ATTR_font_size, ATTR_font_stretch, ATTR_font_style, ATTR_font_variant, ATTR_font_weight, ATTR_hanging, ATTR_ideographic, ATTR_mathematical, ATTR_overline_position, ATTR_overline_thickness, ATTR_panose_1, ATTR_slope, ATTR_stemh, ATTR_stemv, ATTR_strikethrough_position, ATTR_strikethrough_thickness, ATTR_underline_position, ATTR_underline_thickness, ATTR_unicode_range, ATTR_units_per_em, ATTR_widths, ATTR_x_height, AttributeRowEnd},
    /* font-face-name */ {G(AG_CORE), ATTR_name, AttributeRowEnd},
    /* font-face-src */ {G(AG_CORE), AttributeRowEnd},
    /* font-face-uri */ {G(AG_CORE), G(AG_XLINK), AttributeRowEnd},
    /* foreignObject */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_externalResourcesRequired, ATTR_height, ATTR_zind_transform, ATTR_preserveAspectRatio, ATTR_transform, ATTR_width, ATTR_x, ATTR_y, ATTR_z_order, AttributeRowEnd},
    /* g */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_externalResourcesRequired, ATTR_zind_layout, ATTR_zind_spacing, ATTR_zind_transform, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* glyph */ {G(AG_CORE), ATTR_arabic_form, ATTR_d, ATTR_glyph_name, ATTR_horiz_adv_x, ATTR_lang, ATTR_unicode, AttributeRowEnd},
    /* h1 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* h2 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* h3 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* h4 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* h5 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* h6 */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* handler */ {G(AG_CORE), ATTR_ev_event, ATTR_externalResourcesRequired, ATTR_type, AttributeRowEnd},
    /* head */ {ATTR_profile, ATTR_xml_lang, ATTR_xmlns, AttributeRowEnd},
    /* hkern */ {G(AG_CORE), ATTR_g1, ATTR_g2, ATTR_k, ATTR_u1, ATTR_u2, AttributeRowEnd},
    /* hr */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* html */ {ATTR_version, ATTR_xml_lang, ATTR_xmlns, AttributeRowEnd},
    /* i */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* image */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), ATTR_externalResourcesRequired, ATTR_height, ATTR_zind_sliceMargin, ATTR_zind_transform, ATTR_preserveAspectRatio, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_type, ATTR_width, ATTR_x, ATTR_y, AttributeRowEnd},
    /* kbd */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* li */ {ATTR_value, AttributeRowEnd},
    /* line */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_zind_transform, ATTR_transform, ATTR_x1, ATTR_x2, ATTR_y1, ATTR_y2, ATTR_z_order, AttributeRowEnd},
    /* linearGradient */ {G(AG_CORE), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_gradientTransform, ATTR_gradientUnits, ATTR_x1, ATTR_x2, ATTR_y1, ATTR_y2, ATTR_z_order, AttributeRowEnd},
    /* metadata */ {G(AG_CORE), AttributeRowEnd},
    /* missing-glyph */ {G(AG_CORE), ATTR_d, ATTR_horiz_adv_x, AttributeRowEnd},
    /* zind:fx */ {ATTR_zind_fxAmount, ATTR_zind_fxData, ATTR_zind_fxType, ATTR_style, AttributeRowEnd},
    /* mpath */ {G(AG_CORE), G(AG_XLINK), AttributeRowEnd},
    /* ol */ {ATTR_start, AttributeRowEnd},
    /* p */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* path */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_d, ATTR_zind_transform, ATTR_pathLength, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* polygon */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_zind_transform, ATTR_points, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* polyline */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_zind_transform, ATTR_points, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* pre */ {ATTR_class, ATTR_id, ATTR_style, ATTR_title, ATTR_xml_lang, ATTR_xml_space, ATTR_xmlns, AttributeRowEnd},
    /* prefetch */ {G(AG_CORE), G(AG_XLINK), ATTR_bandwidth, ATTR_mediaCharacterEncoding, ATTR_mediaContentEncodings, ATTR_mediaSize, ATTR_mediaTime, AttributeRowEnd},
    /* q */ {ATTR_cite, G(AG_XHTML_CORE), AttributeRowEnd},
    /* radialGradient */ {G(AG_CORE), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_cx, ATTR_cy, ATTR_gradientTransform, ATTR_gradientUnits, ATTR_r, ATTR_z_order, AttributeRowEnd},
    /* rect */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_height, ATTR_zind_transform, ATTR_rx, ATTR_ry, ATTR_transform, ATTR_width, ATTR_x, ATTR_y, ATTR_z_order, AttributeRowEnd},
    /* samp */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* script */ {G(AG_CORE), ATTR_externalResourcesRequired, ATTR_type, AttributeRowEnd},
    /* set */ {G(AG_CORE), G(AG_XLINK), G(AG_TIMING), G(AG_ANIMATION_TARGET), ATTR_to, AttributeRowEnd},
    /* small */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* solidColor */ {G(AG_CORE), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_z_order, AttributeRowEnd},
    /* span */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* stop */ {G(AG_CORE), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_offset, ATTR_z_order, AttributeRowEnd},
    /* strong */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* svg */ {G(AG_CORE), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_baseProfile, ATTR_contentScriptType, ATTR_externalResourcesRequired, ATTR_height, ATTR_playbackOrder, ATTR_preserveAspectRatio, ATTR_snapshotTime, ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncTolerance, ATTR_syncToleranceDefault, ATTR_timelineBegin, ATTR_version, ATTR_viewBox, ATTR_width, ATTR_z_order, ATTR_zoomAndPan, AttributeRowEnd},
    /* switch */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_externalResourcesRequired, ATTR_focusHighlight, ATTR_zind_transform, ATTR_transform, ATTR_z_order, AttributeRowEnd},
    /* tbreak */ {G(AG_CORE), AttributeRowEnd},
    /* text */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_editable, ATTR_zind_transform, ATTR_rotate, ATTR_transform, ATTR_x, ATTR_y, ATTR_z_order, AttributeRowEnd},
    /* textArea */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_editable, ATTR_height, ATTR_zind_transform, ATTR_transform, ATTR_width, ATTR_x, ATTR_y, ATTR_z_order, AttributeRowEnd},
    /* title */ {G(AG_CORE), ATTR_xmlns, AttributeRowEnd},
    /* tspan */ {G(AG_CORE), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_z_order, AttributeRowEnd},
    /* ul */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* use */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), G(AG_EXTENSION), G(AG_PRESENTATION), ATTR_externalResourcesRequired, ATTR_zind_transform, ATTR_overflow, ATTR_transform, ATTR_x, ATTR_y, ATTR_z_order, AttributeRowEnd},
    /* var */ {G(AG_XHTML_CORE), AttributeRowEnd},
    /* video */ {G(AG_CORE), G(AG_XLINK), G(AG_CONDITIONAL), G(AG_FOCUS), ATTR_audio_level, ATTR_begin, ATTR_dur, ATTR_end, ATTR_externalResourcesRequired, ATTR_height, ATTR_initialVisibility, ATTR_zind_transform, ATTR_overlay, ATTR_preserveAspectRatio, ATTR_repeatCount, ATTR_repeatDur, ATTR_restart, ATTR_syncBehavior, ATTR_syncBehaviorDefault, ATTR_syncMaster, ATTR_syncTolerance, ATTR_syncToleranceDefault, ATTR_transform, ATTR_transformBehavior, ATTR_type, ATTR_width, ATTR_x, ATTR_y, AttributeRowEnd},
    /* xml-stylesheet */ {G(AG_CORE), ATTR_externalResourcesRequired, ATTR_type, AttributeRowEnd},
};

/* Every row ends, names only known groups and attributes, and fits. */
constexpr bool rowsWellFormed()
{
    for (const Row &row : aRows) {
        bool ended = false;
        for (uint16_t item : row.items) {
            if (item == AttributeRowEnd) {
                ended = true;
                break;
            }
            if (item >= GroupItem ? item - GroupItem >= GroupCount : item >= DTD::AttributeCount)
                return false;
        }
        if (!ended)
            return false;
    }
    for (const Group &group : aGroups) {
        if (group.count == 0 || group.count > MaxGroupAttributes)
            return false;
    }
    return true;
}
static_assert(rowsWellFormed(), "an attribute row without its end, or naming an unknown group or attribute");

} // namespace AttributeGroups
} // namespace MMS
} // namespace TIRN

#endif
