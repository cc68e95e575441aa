/* The conditional-processing tables: the feature strings, fonts, media types
 * and extensions that requiredFeatures, requiredFonts, requiredFormats and
 * requiredExtensions are matched against, and the namespace table. */
#include "svg/namespaces/core/dtd/dtd.h"

namespace TIRN {
namespace MMS {

#define SVG11_FEATURE "http://www.w3.org/TR/SVG11/feature"
#define SVG_TINY_FEATURE "http://www.w3.org/TR/SVGMobile/Tiny/feature"
#define SVG12_FEATURE "http://www.w3.org/Graphics/SVG/feature/1.2/"

const char *const DTD::aSupportedFeatures[DTD::FeatureCount] = {
    SVG11_FEATURE "#CoreAttribute",
    SVG11_FEATURE "#BasicStructure",
    SVG11_FEATURE "#BasicPaintAttribute",
    SVG11_FEATURE "#BasicGraphicsAttribute",
    SVG11_FEATURE "#Hyperlinking",
    SVG11_FEATURE "#XlinkAttribute",
    SVG11_FEATURE "#ConditionalProcessing",
    SVG11_FEATURE "#Shape",
    SVG11_FEATURE "#Image",
    SVG11_FEATURE "#BasicText",
    SVG11_FEATURE "#BasicFont",
    SVG11_FEATURE "#Animation",
    SVG11_FEATURE "#Extensibility",
    SVG_TINY_FEATURE "#base",
    SVG_TINY_FEATURE "#interactivity",
    SVG_TINY_FEATURE "#all",
    SVG12_FEATURE "#CoreAttribute",
    SVG12_FEATURE "#Structure",
    SVG12_FEATURE "#ConditionalProcessing",
    SVG12_FEATURE "#ConditionalProcessingAttribute",
    SVG12_FEATURE "#Image",
    SVG12_FEATURE "#Prefetch",
    SVG12_FEATURE "#Shape",
    SVG12_FEATURE "#Text",
    SVG12_FEATURE "#TextFlow",
    SVG12_FEATURE "#PaintAttribute",
    SVG12_FEATURE "#OpacityAttribute",
    SVG12_FEATURE "#GraphicsAttribute",
    SVG12_FEATURE "#Gradient",
    SVG12_FEATURE "#SolidColor",
    SVG12_FEATURE "#XlinkAttribute",
    SVG12_FEATURE "#ExternalResourcesRequiredAttribute",
    SVG12_FEATURE "#Font",
    SVG12_FEATURE "#Hyperlinking",
    SVG12_FEATURE "#Extensibility",
    SVG12_FEATURE "#SVG-static",
    SVG12_FEATURE "#Scripting",
    SVG12_FEATURE "#Handler",
    SVG12_FEATURE "#Listener",
    SVG12_FEATURE "#SVG-static-DOM",
    SVG12_FEATURE "#SVG-animated",
    SVG12_FEATURE "#TimedAnimation",
    SVG12_FEATURE "#SVG-all",
    SVG12_FEATURE "#Audio",
    SVG12_FEATURE "#Video",
    SVG12_FEATURE "#Animation",
    SVG12_FEATURE "#Discard",
    SVG12_FEATURE "#MediaAttribute",
    SVG12_FEATURE "#TransformedVideo",
    SVG12_FEATURE "#ComposedVideo",
};

const char *const DTD::aSupportedFonts[DTD::FontCount] = {"Arial"};

const char *const DTD::aSupportedFormats[DTD::FormatCount] = {"image/png", "image/jpeg", "image/svg+xml"};

/* The engine's own extension namespaces. */
const char *const DTD::aSupportedExtensions[DTD::ExtensionCount] = {
    "urn:vesk:svg:zind",
    "urn:vesk:svg:zind:layout",
};

} // namespace MMS
} // namespace TIRN
