/* DTD::mapKeyword: the name table and its exact lookup.
 *
 * The table's hash index is computed by the compiler from the table itself
 * (open addressing, linear probing in 1024 slots, so under half full), so
 * there is nothing generated to keep in step: adding a name to the table is
 * the whole change. A lookup hashes the name once and compares lengths
 * before bytes. */
#include "svg/namespaces/core/dtd/dtd.h"

#include <string.h>

namespace TIRN {
namespace MMS {

namespace {

/* One entry per distinct name of the three tables above, elements first,
 * then the attributes and keywords not already named: {name, length, element
 * type, attribute opcode, keyword code}, 0xFF where the name is not of that
 * kind. */
constexpr DTD::NameEntry kNames[DTD::NameCount] = {
    {"textData", 8, 0, 0xFF, 0xFF},
    {"a", 1, 1, 0xFF, 0xFF},
    {"abbr", 4, 2, 0xFF, 0xFF},
    {"acronym", 7, 3, 0xFF, 0xFF},
    {"address", 7, 4, 0xFF, 0xFF},
    {"animate", 7, 5, 0xFF, 0xFF},
    {"animateColor", 12, 6, 0xFF, 0xFF},
    {"animateMotion", 13, 7, 0xFF, 0xFF},
    {"animateTransform", 16, 8, 0xFF, 0xFF},
    {"animation", 9, 9, 0xFF, 0xFF},
    {"audio", 5, 10, 0xFF, 0xFF},
    {"b", 1, 11, 0xFF, 0xFF},
    {"big", 3, 12, 0xFF, 0xFF},
    {"blockquote", 10, 13, 0xFF, 0xFF},
    {"body", 4, 14, 0xFF, 0xFF},
    {"br", 2, 15, 0xFF, 0xFF},
    {"circle", 6, 16, 0xFF, 0xFF},
    {"cite", 4, 17, 19, 0xFF},
    {"code", 4, 18, 0xFF, 0xFF},
    {"dd", 2, 19, 0xFF, 0xFF},
    {"defs", 4, 20, 0xFF, 0xFF},
    {"desc", 4, 21, 0xFF, 0xFF},
    {"dfn", 3, 22, 0xFF, 0xFF},
    {"discard", 7, 23, 0xFF, 0xFF},
    {"div", 3, 24, 0xFF, 0xFF},
    {"dl", 2, 25, 0xFF, 0xFF},
    {"dt", 2, 26, 0xFF, 0xFF},
    {"ellipse", 7, 27, 0xFF, 0xFF},
    {"em", 2, 28, 0xFF, 0xFF},
    {"ev:listener", 11, 29, 0xFF, 0xFF},
    {"font", 4, 30, 0xFF, 0xFF},
    {"font-face", 9, 31, 0xFF, 0xFF},
    {"font-face-name", 14, 32, 0xFF, 0xFF},
    {"font-face-src", 13, 33, 0xFF, 0xFF},
    {"font-face-uri", 13, 34, 0xFF, 0xFF},
    {"foreignObject", 13, 35, 0xFF, 0xFF},
    {"g", 1, 36, 0xFF, 0xFF},
    {"glyph", 5, 37, 0xFF, 0xFF},
    {"h1", 2, 38, 0xFF, 0xFF},
    {"h2", 2, 39, 0xFF, 0xFF},
    {"h3", 2, 40, 0xFF, 0xFF},
    {"h4", 2, 41, 0xFF, 0xFF},
    {"h5", 2, 42, 0xFF, 0xFF},
    {"h6", 2, 43, 0xFF, 0xFF},
    {"handler", 7, 44, 53, 0xFF},
    {"head", 4, 45, 0xFF, 0xFF},
    {"hkern", 5, 46, 0xFF, 0xFF},
    {"hr", 2, 47, 0xFF, 0xFF},
    {"html", 4, 48, 0xFF, 0xFF},
    {"i", 1, 49, 0xFF, 0xFF},
    {"image", 5, 50, 0xFF, 0xFF},
    {"kbd", 3, 51, 0xFF, 0xFF},
    {"li", 2, 52, 0xFF, 0xFF},
    {"line", 4, 53, 0xFF, 0xFF},
    {"linearGradient", 14, 54, 0xFF, 0xFF},
    {"metadata", 8, 55, 0xFF, 0xFF},
    {"missing-glyph", 13, 56, 0xFF, 0xFF},
    {"zind:fx", 7, 57, 0xFF, 0xFF},
    {"mpath", 5, 58, 0xFF, 0xFF},
    {"ol", 2, 59, 0xFF, 0xFF},
    {"p", 1, 60, 0xFF, 0xFF},
    {"path", 4, 61, 118, 0xFF},
    {"polygon", 7, 62, 0xFF, 0xFF},
    {"polyline", 8, 63, 0xFF, 0xFF},
    {"pre", 3, 64, 0xFF, 0xFF},
    {"prefetch", 8, 65, 0xFF, 0xFF},
    {"q", 1, 66, 0xFF, 0xFF},
    {"radialGradient", 14, 67, 0xFF, 0xFF},
    {"rect", 4, 68, 0xFF, 0xFF},
    {"samp", 4, 69, 0xFF, 0xFF},
    {"script", 6, 70, 0xFF, 0xFF},
    {"set", 3, 71, 0xFF, 0xFF},
    {"small", 5, 72, 0xFF, 0xFF},
    {"solidColor", 10, 73, 0xFF, 0xFF},
    {"span", 4, 74, 0xFF, 0xFF},
    {"stop", 4, 75, 0xFF, 89},
    {"strong", 6, 76, 0xFF, 0xFF},
    {"svg", 3, 77, 0xFF, 0xFF},
    {"switch", 6, 78, 0xFF, 0xFF},
    {"tbreak", 6, 79, 0xFF, 0xFF},
    {"text", 4, 80, 0xFF, 0xFF},
    {"textArea", 8, 81, 0xFF, 0xFF},
    {"title", 5, 82, 174, 0xFF},
    {"tspan", 5, 83, 0xFF, 0xFF},
    {"ul", 2, 84, 0xFF, 0xFF},
    {"use", 3, 85, 0xFF, 0xFF},
    {"var", 3, 86, 0xFF, 0xFF},
    {"video", 5, 87, 0xFF, 0xFF},
    {"xml-stylesheet", 14, 88, 0xFF, 0xFF},
    {"PCDATA", 6, 0xFF, 0, 0xFF},
    {"accent-height", 13, 0xFF, 1, 0xFF},
    {"accesskey", 9, 0xFF, 2, 0xFF},
    {"accumulate", 10, 0xFF, 3, 0xFF},
    {"additive", 8, 0xFF, 4, 0xFF},
    {"alphabetic", 10, 0xFF, 5, 0xFF},
    {"arabic-form", 11, 0xFF, 6, 0xFF},
    {"ascent", 6, 0xFF, 7, 0xFF},
    {"attributeName", 13, 0xFF, 8, 0xFF},
    {"attributeType", 13, 0xFF, 9, 0xFF},
    {"audio-level", 11, 0xFF, 10, 0xFF},
    {"bandwidth", 9, 0xFF, 11, 0xFF},
    {"baseProfile", 11, 0xFF, 12, 0xFF},
    {"bbox", 4, 0xFF, 13, 0xFF},
    {"begin", 5, 0xFF, 14, 0xFF},
    {"by", 2, 0xFF, 15, 0xFF},
    {"calcMode", 8, 0xFF, 16, 0xFF},
    {"cap-height", 10, 0xFF, 17, 0xFF},
    {"charset", 7, 0xFF, 18, 0xFF},
    {"class", 5, 0xFF, 20, 0xFF},
    {"color", 5, 0xFF, 21, 0xFF},
    {"color-rendering", 15, 0xFF, 22, 0xFF},
    {"contentScriptType", 17, 0xFF, 23, 0xFF},
    {"cx", 2, 0xFF, 24, 0xFF},
    {"cy", 2, 0xFF, 25, 0xFF},
    {"d", 1, 0xFF, 26, 0xFF},
    {"defaultAction", 13, 0xFF, 27, 0xFF},
    {"descent", 7, 0xFF, 28, 0xFF},
    {"display", 7, 0xFF, 29, 0xFF},
    {"display-align", 13, 0xFF, 30, 0xFF},
    {"dur", 3, 0xFF, 31, 0xFF},
    {"editable", 8, 0xFF, 32, 0xFF},
    {"end", 3, 0xFF, 33, 24},
    {"ev:event", 8, 0xFF, 34, 0xFF},
    {"externalResourcesRequired", 25, 0xFF, 35, 0xFF},
    {"fill", 4, 0xFF, 36, 27},
    {"fill-opacity", 12, 0xFF, 37, 0xFF},
    {"fill-rule", 9, 0xFF, 38, 0xFF},
    {"focusHighlight", 14, 0xFF, 39, 0xFF},
    {"focusable", 9, 0xFF, 40, 0xFF},
    {"font-family", 11, 0xFF, 41, 0xFF},
    {"font-size", 9, 0xFF, 42, 0xFF},
    {"font-stretch", 12, 0xFF, 43, 0xFF},
    {"font-style", 10, 0xFF, 44, 0xFF},
    {"font-variant", 12, 0xFF, 45, 0xFF},
    {"font-weight", 11, 0xFF, 46, 0xFF},
    {"from", 4, 0xFF, 47, 0xFF},
    {"g1", 2, 0xFF, 48, 0xFF},
    {"g2", 2, 0xFF, 49, 0xFF},
    {"glyph-name", 10, 0xFF, 50, 0xFF},
    {"gradientTransform", 17, 0xFF, 51, 0xFF},
    {"gradientUnits", 13, 0xFF, 52, 0xFF},
    {"hanging", 7, 0xFF, 54, 0xFF},
    {"height", 6, 0xFF, 55, 0xFF},
    {"horiz-adv-x", 11, 0xFF, 56, 0xFF},
    {"horiz-origin-x", 14, 0xFF, 57, 0xFF},
    {"href", 4, 0xFF, 58, 0xFF},
    {"hreflang", 8, 0xFF, 59, 0xFF},
    {"id", 2, 0xFF, 60, 0xFF},
    {"ideographic", 11, 0xFF, 61, 0xFF},
    {"image-rendering", 15, 0xFF, 62, 0xFF},
    {"initialVisibility", 17, 0xFF, 63, 0xFF},
    {"k", 1, 0xFF, 64, 0xFF},
    {"keyPoints", 9, 0xFF, 65, 0xFF},
    {"keySplines", 10, 0xFF, 66, 0xFF},
    {"keyTimes", 8, 0xFF, 67, 0xFF},
    {"lang", 4, 0xFF, 68, 0xFF},
    {"line-increment", 14, 0xFF, 69, 0xFF},
    {"mathematical", 12, 0xFF, 70, 0xFF},
    {"max", 3, 0xFF, 71, 0xFF},
    {"mediaCharacterEncoding", 22, 0xFF, 72, 0xFF},
    {"mediaContentEncodings", 21, 0xFF, 73, 0xFF},
    {"mediaSize", 9, 0xFF, 74, 0xFF},
    {"mediaTime", 9, 0xFF, 75, 0xFF},
    {"min", 3, 0xFF, 76, 0xFF},
    {"zind:bbox", 9, 0xFF, 77, 0xFF},
    {"zind:bidi", 9, 0xFF, 78, 0xFF},
    {"zind:buffer", 11, 0xFF, 79, 0xFF},
    {"zind:clip", 9, 0xFF, 80, 0xFF},
    {"zind:fxAmount", 13, 0xFF, 81, 0xFF},
    {"zind:fxData", 11, 0xFF, 82, 0xFF},
    {"zind:fxType", 11, 0xFF, 83, 0xFF},
    {"zind:layout", 11, 0xFF, 84, 0xFF},
    {"zind:layout-ignored", 19, 0xFF, 85, 0xFF},
    {"zind:lines-max", 14, 0xFF, 86, 0xFF},
    {"zind:margin", 11, 0xFF, 87, 0xFF},
    {"zind:scroll", 11, 0xFF, 88, 0xFF},
    {"zind:scroll-direction", 21, 0xFF, 89, 0xFF},
    {"zind:scroll-speed", 17, 0xFF, 90, 0xFF},
    {"zind:sliceMargin", 16, 0xFF, 91, 0xFF},
    {"zind:source-size", 16, 0xFF, 92, 0xFF},
    {"zind:spacing", 12, 0xFF, 93, 0xFF},
    {"zind:stretch", 12, 0xFF, 94, 0xFF},
    {"zind:text-highlight", 19, 0xFF, 95, 0xFF},
    {"zind:transform", 14, 0xFF, 96, 0xFF},
    {"zind:truncate", 13, 0xFF, 97, 0xFF},
    {"name", 4, 0xFF, 98, 0xFF},
    {"nav-down", 8, 0xFF, 99, 0xFF},
    {"nav-down-left", 13, 0xFF, 100, 0xFF},
    {"nav-down-right", 14, 0xFF, 101, 0xFF},
    {"nav-left", 8, 0xFF, 102, 0xFF},
    {"nav-next", 8, 0xFF, 103, 0xFF},
    {"nav-prev", 8, 0xFF, 104, 0xFF},
    {"nav-right", 9, 0xFF, 105, 0xFF},
    {"nav-up", 6, 0xFF, 106, 0xFF},
    {"nav-up-left", 11, 0xFF, 107, 0xFF},
    {"nav-up-right", 12, 0xFF, 108, 0xFF},
    {"observer", 8, 0xFF, 109, 0xFF},
    {"offset", 6, 0xFF, 110, 0xFF},
    {"opacity", 7, 0xFF, 111, 0xFF},
    {"origin", 6, 0xFF, 112, 0xFF},
    {"overflow", 8, 0xFF, 113, 0xFF},
    {"overlay", 7, 0xFF, 114, 0xFF},
    {"overline-position", 17, 0xFF, 115, 0xFF},
    {"overline-thickness", 18, 0xFF, 116, 0xFF},
    {"panose-1", 8, 0xFF, 117, 0xFF},
    {"pathLength", 10, 0xFF, 119, 0xFF},
    {"phase", 5, 0xFF, 120, 0xFF},
    {"playbackOrder", 13, 0xFF, 121, 0xFF},
    {"pointer-events", 14, 0xFF, 122, 0xFF},
    {"points", 6, 0xFF, 123, 0xFF},
    {"preserveAspectRatio", 19, 0xFF, 124, 0xFF},
    {"profile", 7, 0xFF, 125, 0xFF},
    {"propagate", 9, 0xFF, 126, 0xFF},
    {"r", 1, 0xFF, 127, 0xFF},
    {"rel", 3, 0xFF, 128, 0xFF},
    {"repeatCount", 11, 0xFF, 129, 0xFF},
    {"repeatDur", 9, 0xFF, 130, 0xFF},
    {"requiredExtensions", 18, 0xFF, 131, 0xFF},
    {"requiredFeatures", 16, 0xFF, 132, 0xFF},
    {"requiredFonts", 13, 0xFF, 133, 0xFF},
    {"requiredFormats", 15, 0xFF, 134, 0xFF},
    {"restart", 7, 0xFF, 135, 0xFF},
    {"rev", 3, 0xFF, 136, 0xFF},
    {"rotate", 6, 0xFF, 137, 77},
    {"rx", 2, 0xFF, 138, 0xFF},
    {"ry", 2, 0xFF, 139, 0xFF},
    {"shape-rendering", 15, 0xFF, 140, 0xFF},
    {"slope", 5, 0xFF, 141, 0xFF},
    {"snapshotTime", 12, 0xFF, 142, 0xFF},
    {"solid-color", 11, 0xFF, 143, 0xFF},
    {"solid-opacity", 13, 0xFF, 144, 0xFF},
    {"start", 5, 0xFF, 145, 88},
    {"stemh", 5, 0xFF, 146, 0xFF},
    {"stemv", 5, 0xFF, 147, 0xFF},
    {"stop-color", 10, 0xFF, 148, 0xFF},
    {"stop-opacity", 12, 0xFF, 149, 0xFF},
    {"strikethrough-position", 22, 0xFF, 150, 0xFF},
    {"strikethrough-thickness", 23, 0xFF, 151, 0xFF},
    {"stroke", 6, 0xFF, 152, 90},
    {"stroke-dasharray", 16, 0xFF, 153, 0xFF},
    {"stroke-dashoffset", 17, 0xFF, 154, 0xFF},
    {"stroke-linecap", 14, 0xFF, 155, 0xFF},
    {"stroke-linejoin", 15, 0xFF, 156, 0xFF},
    {"stroke-miterlimit", 17, 0xFF, 157, 0xFF},
    {"stroke-opacity", 14, 0xFF, 158, 0xFF},
    {"stroke-width", 12, 0xFF, 159, 0xFF},
    {"style", 5, 0xFF, 160, 0xFF},
    {"syncBehavior", 12, 0xFF, 161, 0xFF},
    {"syncBehaviorDefault", 19, 0xFF, 162, 0xFF},
    {"syncMaster", 10, 0xFF, 163, 0xFF},
    {"syncTolerance", 13, 0xFF, 164, 0xFF},
    {"syncToleranceDefault", 20, 0xFF, 165, 0xFF},
    {"systemLanguage", 14, 0xFF, 166, 0xFF},
    {"tabindex", 8, 0xFF, 167, 0xFF},
    {"target", 6, 0xFF, 168, 0xFF},
    {"text-align", 10, 0xFF, 169, 0xFF},
    {"text-anchor", 11, 0xFF, 170, 0xFF},
    {"text-decoration", 15, 0xFF, 171, 0xFF},
    {"text-rendering", 14, 0xFF, 172, 0xFF},
    {"timelineBegin", 13, 0xFF, 173, 0xFF},
    {"to", 2, 0xFF, 175, 0xFF},
    {"transform", 9, 0xFF, 176, 0xFF},
    {"transformBehavior", 17, 0xFF, 177, 0xFF},
    {"type", 4, 0xFF, 178, 0xFF},
    {"u1", 2, 0xFF, 179, 0xFF},
    {"u2", 2, 0xFF, 180, 0xFF},
    {"underline-position", 18, 0xFF, 181, 0xFF},
    {"underline-thickness", 19, 0xFF, 182, 0xFF},
    {"unicode", 7, 0xFF, 183, 0xFF},
    {"unicode-range", 13, 0xFF, 184, 0xFF},
    {"units-per-em", 12, 0xFF, 185, 0xFF},
    {"value", 5, 0xFF, 186, 0xFF},
    {"values", 6, 0xFF, 187, 0xFF},
    {"vector-effect", 13, 0xFF, 188, 0xFF},
    {"version", 7, 0xFF, 189, 0xFF},
    {"viewBox", 7, 0xFF, 190, 0xFF},
    {"viewport-fill", 13, 0xFF, 191, 0xFF},
    {"viewport-fill-opacity", 21, 0xFF, 192, 0xFF},
    {"visibility", 10, 0xFF, 193, 0xFF},
    {"width", 5, 0xFF, 194, 0xFF},
    {"widths", 6, 0xFF, 195, 0xFF},
    {"x", 1, 0xFF, 196, 0xFF},
    {"x-height", 8, 0xFF, 197, 0xFF},
    {"x1", 2, 0xFF, 198, 0xFF},
    {"x2", 2, 0xFF, 199, 0xFF},
    {"xlink:actuate", 13, 0xFF, 200, 0xFF},
    {"xlink:arcrole", 13, 0xFF, 201, 0xFF},
    {"xlink:href", 10, 0xFF, 202, 0xFF},
    {"xlink:role", 10, 0xFF, 203, 0xFF},
    {"xlink:show", 10, 0xFF, 204, 0xFF},
    {"xlink:title", 11, 0xFF, 205, 0xFF},
    {"xlink:type", 10, 0xFF, 206, 0xFF},
    {"xml:base", 8, 0xFF, 207, 0xFF},
    {"xml:lang", 8, 0xFF, 208, 0xFF},
    {"xml:space", 9, 0xFF, 209, 0xFF},
    {"xmlns", 5, 0xFF, 210, 0xFF},
    {"y", 1, 0xFF, 211, 0xFF},
    {"y1", 2, 0xFF, 212, 0xFF},
    {"y2", 2, 0xFF, 213, 0xFF},
    {"z-order", 7, 0xFF, 214, 0xFF},
    {"zoomAndPan", 10, 0xFF, 215, 0xFF},
    {"after", 5, 0xFF, 0xFF, 0},
    {"all", 3, 0xFF, 0xFF, 1},
    {"always", 6, 0xFF, 0xFF, 2},
    {"auto", 4, 0xFF, 0xFF, 3},
    {"auto-reverse", 12, 0xFF, 0xFF, 4},
    {"before", 6, 0xFF, 0xFF, 5},
    {"bevel", 5, 0xFF, 0xFF, 6},
    {"block", 5, 0xFF, 0xFF, 7},
    {"bold", 4, 0xFF, 0xFF, 8},
    {"bolder", 6, 0xFF, 0xFF, 9},
    {"boundingBox", 11, 0xFF, 0xFF, 10},
    {"butt", 4, 0xFF, 0xFF, 11},
    {"canSlip", 7, 0xFF, 0xFF, 12},
    {"cancel", 6, 0xFF, 0xFF, 13},
    {"center", 6, 0xFF, 0xFF, 14},
    {"char", 4, 0xFF, 0xFF, 15},
    {"collapse", 8, 0xFF, 0xFF, 16},
    {"compact", 7, 0xFF, 0xFF, 17},
    {"continue", 8, 0xFF, 0xFF, 18},
    {"crispEdges", 10, 0xFF, 0xFF, 19},
    {"default", 7, 0xFF, 0xFF, 20},
    {"disable", 7, 0xFF, 0xFF, 21},
    {"discrete", 8, 0xFF, 0xFF, 22},
    {"ellipsis", 8, 0xFF, 0xFF, 23},
    {"evenodd", 7, 0xFF, 0xFF, 25},
    {"false", 5, 0xFF, 0xFF, 26},
    {"forwardOnly", 11, 0xFF, 0xFF, 28},
    {"freeze", 6, 0xFF, 0xFF, 29},
    {"geometric", 9, 0xFF, 0xFF, 30},
    {"geometricPrecision", 18, 0xFF, 0xFF, 31},
    {"hbox", 4, 0xFF, 0xFF, 32},
    {"hidden", 6, 0xFF, 0xFF, 33},
    {"horizontal", 10, 0xFF, 0xFF, 34},
    {"indefinite", 10, 0xFF, 0xFF, 35},
    {"independent", 11, 0xFF, 0xFF, 36},
    {"inherit", 7, 0xFF, 0xFF, 37},
    {"inline", 6, 0xFF, 0xFF, 38},
    {"inline-table", 12, 0xFF, 0xFF, 39},
    {"italic", 6, 0xFF, 0xFF, 40},
    {"left", 4, 0xFF, 0xFF, 41},
    {"lighter", 7, 0xFF, 0xFF, 42},
    {"line-through", 12, 0xFF, 0xFF, 43},
    {"linear", 6, 0xFF, 0xFF, 44},
    {"list-item", 9, 0xFF, 0xFF, 45},
    {"locked", 6, 0xFF, 0xFF, 46},
    {"magnify", 7, 0xFF, 0xFF, 47},
    {"marker", 6, 0xFF, 0xFF, 48},
    {"middle", 6, 0xFF, 0xFF, 49},
    {"miter", 5, 0xFF, 0xFF, 50},
    {"never", 5, 0xFF, 0xFF, 51},
    {"new", 3, 0xFF, 0xFF, 52},
    {"non-scaling-stroke", 18, 0xFF, 0xFF, 53},
    {"none", 4, 0xFF, 0xFF, 54},
    {"nonzero", 7, 0xFF, 0xFF, 55},
    {"normal", 6, 0xFF, 0xFF, 56},
    {"objectBoundingBox", 17, 0xFF, 0xFF, 57},
    {"oblique", 7, 0xFF, 0xFF, 58},
    {"onLoad", 6, 0xFF, 0xFF, 59},
    {"onRequest", 9, 0xFF, 0xFF, 60},
    {"onStart", 7, 0xFF, 0xFF, 61},
    {"opaque", 6, 0xFF, 0xFF, 62},
    {"optimizeLegibility", 18, 0xFF, 0xFF, 63},
    {"optimizeQuality", 15, 0xFF, 0xFF, 64},
    {"optimizeSpeed", 13, 0xFF, 0xFF, 65},
    {"overline", 8, 0xFF, 0xFF, 66},
    {"paced", 5, 0xFF, 0xFF, 67},
    {"painted", 7, 0xFF, 0xFF, 68},
    {"pause", 5, 0xFF, 0xFF, 69},
    {"perform", 7, 0xFF, 0xFF, 70},
    {"pinned", 6, 0xFF, 0xFF, 71},
    {"preserve", 8, 0xFF, 0xFF, 72},
    {"ratio", 5, 0xFF, 0xFF, 73},
    {"remove", 6, 0xFF, 0xFF, 74},
    {"replace", 7, 0xFF, 0xFF, 75},
    {"right", 5, 0xFF, 0xFF, 76},
    {"round", 5, 0xFF, 0xFF, 78},
    {"run-in", 6, 0xFF, 0xFF, 79},
    {"scale", 5, 0xFF, 0xFF, 80},
    {"self", 4, 0xFF, 0xFF, 81},
    {"simple", 6, 0xFF, 0xFF, 82},
    {"skewX", 5, 0xFF, 0xFF, 83},
    {"skewY", 5, 0xFF, 0xFF, 84},
    {"source", 6, 0xFF, 0xFF, 85},
    {"spline", 6, 0xFF, 0xFF, 86},
    {"square", 6, 0xFF, 0xFF, 87},
    {"sum", 3, 0xFF, 0xFF, 91},
    {"table", 5, 0xFF, 0xFF, 92},
    {"table-caption", 13, 0xFF, 0xFF, 93},
    {"table-cell", 10, 0xFF, 0xFF, 94},
    {"table-column", 12, 0xFF, 0xFF, 95},
    {"table-column-group", 18, 0xFF, 0xFF, 96},
    {"table-footer-group", 18, 0xFF, 0xFF, 97},
    {"table-header-group", 18, 0xFF, 0xFF, 98},
    {"table-row", 9, 0xFF, 0xFF, 99},
    {"table-row-group", 15, 0xFF, 0xFF, 100},
    {"top", 3, 0xFF, 0xFF, 101},
    {"translate", 9, 0xFF, 0xFF, 102},
    {"transparent", 11, 0xFF, 0xFF, 103},
    {"true", 4, 0xFF, 0xFF, 104},
    {"underline", 9, 0xFF, 0xFF, 105},
    {"userSpaceOnUse", 14, 0xFF, 0xFF, 106},
    {"vbox", 4, 0xFF, 0xFF, 107},
    {"vertical", 8, 0xFF, 0xFF, 108},
    {"visible", 7, 0xFF, 0xFF, 109},
    {"visibleFill", 11, 0xFF, 0xFF, 110},
    {"visiblePainted", 14, 0xFF, 0xFF, 111},
    {"visibleStroke", 13, 0xFF, 0xFF, 112},
    {"whenNotActive", 13, 0xFF, 0xFF, 113},
    {"whenStarted", 11, 0xFF, 0xFF, 114},
};
constexpr uint32_t SlotCount = 1024; /* a power of two above twice NameCount */
constexpr uint16_t EmptySlot = 0xFFFF;

/* The first four and the last four bytes (overlapping in short names) and
 * the length decide a name's slot: a few multiplies, no loop over the name.
 * Names that agree in all three just probe on. */
constexpr uint32_t wordAt(const char *name, size_t length, size_t at)
{
    uint32_t w = 0;
    for (size_t i = 0; i < 4 && at + i < length; ++i)
        w |= (uint32_t)(uint8_t)name[at + i] << (8 * i);
    return w;
}

constexpr uint32_t hashName(const char *name, size_t length)
{
    uint32_t head = wordAt(name, length, 0);
    uint32_t tail = wordAt(name, length, length > 4 ? length - 4 : 0);
    uint32_t h = head * 0x9E3779B1u ^ tail * 0x85EBCA77u ^ (uint32_t)length * 0xC2B2AE3Du;
    return h ^ (h >> 15);
}

struct SlotIndex {
    uint16_t slot[SlotCount];
};

constexpr SlotIndex buildSlotIndex()
{
    SlotIndex index{};
    for (uint32_t s = 0; s < SlotCount; ++s)
        index.slot[s] = EmptySlot;
    for (uint16_t i = 0; i < DTD::NameCount; ++i) {
        uint32_t s = hashName(kNames[i].name, kNames[i].length) & (SlotCount - 1);
        while (index.slot[s] != EmptySlot)
            s = (s + 1) & (SlotCount - 1);
        index.slot[s] = i;
    }
    return index;
}

constexpr SlotIndex kSlotIndex = buildSlotIndex();

/* The longest run of slots a lookup may probe; kept short by the hash. */
constexpr uint32_t longestProbe()
{
    uint32_t longest = 0;
    for (uint16_t i = 0; i < DTD::NameCount; ++i) {
        uint32_t s = hashName(kNames[i].name, kNames[i].length) & (SlotCount - 1);
        uint32_t probes = 1;
        while (kSlotIndex.slot[s] != i) {
            s = (s + 1) & (SlotCount - 1);
            ++probes;
        }
        longest = probes > longest ? probes : longest;
    }
    return longest;
}
static_assert(longestProbe() <= 6, "the name hash clusters: choose other multipliers");

constexpr bool everyKeywordBeginsWithASmallLetter()
{
    for (uint32_t i = 0; i < DTD::NameCount; ++i) {
        if (kNames[i].keyword != DTD::None && !(kNames[i].name[0] >= 'a' && kNames[i].name[0] <= 'z'))
            return false;
    }
    return true;
}
static_assert(everyKeywordBeginsWithASmallLetter(), "DTD::keywordMayBeginWith no longer tells keywords apart");

/* hashName for a lookup: the same value, with the two words loaded whole
 * where the byte order allows. */
inline uint32_t hashNameAtRunTime(const char *name, size_t length)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (length >= 4) {
        uint32_t head, tail;
        memcpy(&head, name, 4);
        memcpy(&tail, name + length - 4, 4);
        uint32_t h = head * 0x9E3779B1u ^ tail * 0x85EBCA77u ^ (uint32_t)length * 0xC2B2AE3Du;
        return h ^ (h >> 15);
    }
#endif
    return hashName(name, length);
}

} // namespace

const DTD::NameEntry *const DTD::aNames = kNames;

const DTD::NameEntry *DTD::mapKeyword(const char *name, size_t length)
{
    if (!name || length == 0 || length > MaxNameLength)
        return nullptr;
    uint32_t s = hashNameAtRunTime(name, length) & (SlotCount - 1);
    for (;;) {
        uint16_t i = kSlotIndex.slot[s];
        if (i == EmptySlot)
            return nullptr;
        const NameEntry &entry = kNames[i];
        if (entry.length == length && memcmp(entry.name, name, length) == 0)
            return &entry;
        s = (s + 1) & (SlotCount - 1);
    }
}

} // namespace MMS
} // namespace TIRN
