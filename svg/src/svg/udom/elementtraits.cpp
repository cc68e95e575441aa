/* The trait methods of element objects: an element's attributes read and
 * written as text, as numbers, or as matrix, rectangle, path and colour
 * objects, as specified on the element or as the engine's style resolution
 * computes them (the presentation forms).
 *
 * Each of the 21 method objects hands its arguments to one of two bodies,
 * with its trait type and, for getters, the presentation flag. The bodies
 * only check and convert: the engine parses, checks, stores and writes the
 * values, and keeps copies of what is set, so a script object changed or
 * collected afterwards leaves the attribute alone. Every failed check raises
 * its code and changes nothing; an engine status is raised as its own code
 * after whatever the engine answered has been deleted. */
#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgmatriximp.h"
#include "svg/udom/svgpathimp.h"
#include "svg/udom/svgrectimp.h"
#include "svg/udom/svgrgbcolorimp.h"

#include "graphics2d/strings/mmutf.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/xmlelement.h"

#include <kjs/ExecState.h>
#include <kjs/list.h>

#include <stdlib.h>
#include <string.h>

using namespace UDom;

namespace {

const char SvgNamespace[] = "http://www.w3.org/2000/svg";
const char TextContentName[] = "#text";

/* The names compared in this order, whole and case included; each fits a
 * field of 20 characters. */
const char kAnimateAttributeNames[32][20] = {
    "accumulate", "additive",      "attributeName", "begin",          "calcMode",    "dur",
    "fill",       "focusable",     "nav-right",     "nav-next",       "nav-up",      "nav-up-right",
    "nav-up-left", "nav-prev",     "nav-down",      "nav-down-right", "nav-down-left", "nav-left",
    "focusHighlight", "id",        "keyPoints",     "keySplines",     "keyTimes",    "max",
    "min",        "repeatCount",   "repeatDur",     "restart",        "transform",   "type",
    "values",     "xlink:href"};

bool present(const KJS::List &args, int index)
{
    return index < args.size() && !KJS::JSValue::isUndefinedOrNull(args[index]);
}

bool presentString(const KJS::List &args, int index)
{
    return present(args, index) && KJS::JSValue::isString(args[index]);
}

/* this as an object of class "Element" exactly with a live element: the
 * root element's object and the document object are refused. */
SVGElement *traitElement(KJS::JSObject *thisObject)
{
    if (!hasClass(thisObject, ElementClassName))
        return nullptr;
    return static_cast<ElementImp *>(thisObject)->element();
}

/* The binding's 8-bit texts of one call, freed with it. */
struct CallTexts {
    char *namespaceURI = nullptr;
    char *name = nullptr;
    char *value = nullptr;
    CallTexts() = default;
    CallTexts(const CallTexts &) = delete;
    CallTexts &operator=(const CallTexts &) = delete;
    ~CallTexts()
    {
        delete[] namespaceURI;
        delete[] name;
        delete[] value;
    }
};

/* The element's text content as UTF-8, one script character per byte; null
 * without text. */
KJS::JSValue *textContentBytes(KJS::ExecState *exec, SVGElement *self)
{
    const uint16_t *units = self->getTextContent();
    if (!units)
        return KJS::jsNull();
    char *bytes = TIRN::Graphics2D::MMutf16ToUtf8(units);
    if (!bytes)
        return reportErrorAndReturn(SVG_OUT_OF_MEMORY_ERR, exec);
    KJS::JSValue *result = asciiValue(bytes);
    free(bytes);
    return result;
}

KJS::JSValue *textTrait(KJS::ExecState *exec, SVGElement *self, const char *namespaceURI, const char *name,
                        bool presentation)
{
    if (strcmp(name, TextContentName) == 0)
        return textContentBytes(exec, self);
    unsigned int status = 0;
    char *text = presentation ? self->getPresentationTraitNS(namespaceURI, name, status)
                              : self->getTraitNS(namespaceURI, name, status);
    if (status) {
        free(text);
        return reportErrorAndReturn(status, exec);
    }
    KJS::JSValue *result = text ? asciiValue(text) : KJS::jsNull();
    free(text);
    return result;
}

KJS::JSValue *floatTrait(KJS::ExecState *exec, SVGElement *self, const char *name, bool presentation)
{
    unsigned int status = 0;
    const int32_t value =
        presentation ? self->getFloatPresentationTrait(name, status) : self->getFloatTrait(name, status);
    if (status)
        return reportErrorAndReturn(status, exec);
    return fixedValue(value);
}

/* The engine's getter of the type: a new object of the value's class owning
 * the value, null for none, or the status raised after the value is
 * deleted. */
template <class Imp, class Value>
KJS::JSValue *askEngine(KJS::ExecState *exec, SVGElement *self, const char *name,
                        Value *(SVGElement::*getter)(const char *, unsigned int &))
{
    unsigned int status = 0;
    Value *value = (self->*getter)(name, status);
    if (status) {
        delete value;
        return reportErrorAndReturn(status, exec);
    }
    return value ? static_cast<KJS::JSValue *>(new Imp(value)) : KJS::jsNull();
}

KJS::JSValue *geometryTrait(KJS::ExecState *exec, SVGElement *self, const char *name, ElementImp::TraitTypes type,
                            bool presentation)
{
    switch (type) {
    case ElementImp::TRAIT_MATRIX:
        if (!presentation) {
            /* The plain matrix getter looks at no status: a missing
             * attribute, or one of another type, answers null. */
            unsigned int ignored = 0;
            SVGMatrix *matrix = self->getMatrixTrait(name, ignored);
            return matrix ? static_cast<KJS::JSValue *>(new SVGMatrixImp(matrix)) : KJS::jsNull();
        }
        return askEngine<SVGMatrixImp>(exec, self, name, &SVGElement::getMatrixPresentationTrait);
    case ElementImp::TRAIT_RECT:
        return askEngine<SVGRectImp>(exec, self, name,
                                     presentation ? &SVGElement::getRectPresentationTrait : &SVGElement::getRectTrait);
    case ElementImp::TRAIT_PATH:
        return askEngine<SVGPathImp>(exec, self, name,
                                     presentation ? &SVGElement::getPathPresentationTrait : &SVGElement::getPathTrait);
    case ElementImp::TRAIT_RGB_COLOR:
        return askEngine<SVGRGBColorImp>(exec, self, name,
                                         presentation ? &SVGElement::getRGBColorPresentationTrait
                                                      : &SVGElement::getRGBColorTrait);
    default:
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    }
}

/* The native value of a geometry argument of the setter's type, or null:
 * the class is compared exactly. */
const void *geometryValue(KJS::JSValue *value, ElementImp::TraitTypes type)
{
    KJS::JSObject *object = KJS::JSValue::isObject(value) ? KJS::JSValue::getObject(value) : nullptr;
    switch (type) {
    case ElementImp::TRAIT_MATRIX:
        return hasClass(value, SVGMatrixClassName) ? static_cast<SVGMatrixImp *>(object)->matrix() : nullptr;
    case ElementImp::TRAIT_RECT:
        return hasClass(value, SVGRectClassName) ? static_cast<SVGRectImp *>(object)->rect() : nullptr;
    case ElementImp::TRAIT_PATH:
        return hasClass(value, SVGPathClassName) ? static_cast<SVGPathImp *>(object)->path() : nullptr;
    case ElementImp::TRAIT_RGB_COLOR:
        return hasClass(value, SVGRGBColorClassName) ? static_cast<SVGRGBColorImp *>(object)->color() : nullptr;
    default:
        return nullptr;
    }
}

void setGeometry(SVGElement *self, const char *name, ElementImp::TraitTypes type, const void *value,
                 unsigned int &status)
{
    switch (type) {
    case ElementImp::TRAIT_MATRIX:
        self->setMatrixTrait(name, static_cast<const SVGMatrix *>(value), status);
        break;
    case ElementImp::TRAIT_RECT:
        self->setRectTrait(name, static_cast<const SVGRect *>(value), status);
        break;
    case ElementImp::TRAIT_PATH:
        self->setPathTrait(name, static_cast<const SVGPath *>(value), status);
        break;
    case ElementImp::TRAIT_RGB_COLOR:
        self->setRGBColorTrait(name, static_cast<const SVGRGBColor *>(value), status);
        break;
    default:
        status = SVG_INVALID_ACCESS_ERR;
    }
}

/* Replaces the element's text by a string; the engine copies it. */
void setTextContent(KJS::ExecState *exec, SVGElement *self, KJS::JSValue *value)
{
    uint16_t *units = v2ws(exec, value);
    self->setTextContent(units);
    delete[] units;
}

/* The next animation step of the element's document re-initialises every
 * animation of it once. */
void markAnimationsChanged(SVGElement *self)
{
    TIRN::XML::XMLElement *element = self->element();
    if (element && element->ownerDocument)
        element->ownerDocument->reinitializeAnimations = 1;
}

} // namespace

bool ElementImp::isAnimateAttribute(const char *name)
{
    if (!name)
        return false;
    for (const char *known : kAnimateAttributeNames)
        if (strcmp(name, known) == 0)
            return true;
    return false;
}

KJS::JSValue *ElementImp::_getTraits(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args,
                                     TraitTypes type, bool presentation)
{
    if (args.size() < 1 || args.size() > 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (!traitElement(thisObject) || !presentString(args, 0))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const bool withNamespace = type == TRAIT_STRING_NS;
    if (withNamespace && !present(args, 1))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    CallTexts texts;
    if (withNamespace) {
        texts.namespaceURI = valueToAscii(exec, args[0]);
        texts.name = valueToAscii(exec, args[1]);
    } else {
        texts.name = valueToAscii(exec, args[0]);
    }
    /* Mend: a conversion may run script code (an object's toString): its
     * exception stands, and an element that died meanwhile is not reached. */
    if (exec->hadException())
        return KJS::jsUndefined();
    SVGElement *self = traitElement(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    switch (type) {
    case TRAIT_STRING:
    case TRAIT_STRING_NS:
        return textTrait(exec, self, withNamespace ? texts.namespaceURI : SvgNamespace, texts.name, presentation);
    case TRAIT_FLOAT:
        return floatTrait(exec, self, texts.name, presentation);
    default:
        return geometryTrait(exec, self, texts.name, type, presentation);
    }
}

KJS::JSValue *ElementImp::_setTraits(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args,
                                     TraitTypes type)
{
    const bool withNamespace = type == TRAIT_STRING_NS;
    if (args.size() < 2 || args.size() > 3 || (withNamespace && (args.size() != 3 || !presentString(args, 0))))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const int nameAt = withNamespace ? 1 : 0;
    KJS::JSValue *value = args[nameAt + 1];
    if (!presentString(args, nameAt) || !present(args, nameAt + 1) || !traitElement(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    CallTexts texts;
    texts.name = valueToAscii(exec, args[nameAt]);
    if (withNamespace)
        texts.namespaceURI = valueToAscii(exec, args[0]);
    const bool isText = type == TRAIT_STRING || withNamespace;
    const bool textContent = isText && strcmp(texts.name, TextContentName) == 0 && KJS::JSValue::isString(value);
    int32_t number = 0;
    if (isText && !textContent)
        texts.value = valueToAscii(exec, value);
    else if (type == TRAIT_FLOAT)
        number = valueToFixed(exec, value);
    /* Mend: as for the getters, a conversion's exception stands and the
     * element is looked up again after it. */
    if (exec->hadException())
        return KJS::jsUndefined();
    SVGElement *self = traitElement(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (textContent) {
        setTextContent(exec, self, value);
        return KJS::jsUndefined();
    }
    unsigned int status = 0;
    if (isText) {
        self->setTraitNS(withNamespace ? texts.namespaceURI : SvgNamespace, texts.name, texts.value, status);
        if (status == 0 && isAnimateAttribute(texts.name))
            markAnimationsChanged(self);
    } else if (type == TRAIT_FLOAT) {
        self->setFloatTrait(texts.name, number, status);
    } else {
        const void *native = geometryValue(value, type);
        if (!native)
            return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
        setGeometry(self, texts.name, type, native, status);
    }
    if (status)
        return reportErrorAndReturn(status, exec);
    return KJS::jsUndefined();
}

/* ---- the 21 methods ---- */

#define UDOM_TRAIT_GETTER(cls, type, presentation)                                                           \
    KJS::JSValue *cls::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args) \
    {                                                                                                          \
        return ElementImp::_getTraits(exec, thisObject, args, ElementImp::type, presentation);                \
    }
#define UDOM_TRAIT_SETTER(cls, type)                                                                         \
    KJS::JSValue *cls::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args) \
    {                                                                                                          \
        return ElementImp::_setTraits(exec, thisObject, args, ElementImp::type);                              \
    }

UDOM_TRAIT_GETTER(ElementMethod_getTrait, TRAIT_STRING, false)
UDOM_TRAIT_GETTER(ElementMethod_getTraitNS, TRAIT_STRING_NS, false)
UDOM_TRAIT_GETTER(ElementMethod_getFloatTrait, TRAIT_FLOAT, false)
UDOM_TRAIT_GETTER(ElementMethod_getMatrixTrait, TRAIT_MATRIX, false)
UDOM_TRAIT_GETTER(ElementMethod_getRectTrait, TRAIT_RECT, false)
UDOM_TRAIT_GETTER(ElementMethod_getPathTrait, TRAIT_PATH, false)
UDOM_TRAIT_GETTER(ElementMethod_getRGBColorTrait, TRAIT_RGB_COLOR, false)
UDOM_TRAIT_GETTER(ElementMethod_getPresentationTrait, TRAIT_STRING, true)
UDOM_TRAIT_GETTER(ElementMethod_getPresentationTraitNS, TRAIT_STRING_NS, true)
UDOM_TRAIT_GETTER(ElementMethod_getFloatPresentationTrait, TRAIT_FLOAT, true)
UDOM_TRAIT_GETTER(ElementMethod_getMatrixPresentationTrait, TRAIT_MATRIX, true)
UDOM_TRAIT_GETTER(ElementMethod_getRectPresentationTrait, TRAIT_RECT, true)
UDOM_TRAIT_GETTER(ElementMethod_getPathPresentationTrait, TRAIT_PATH, true)
UDOM_TRAIT_GETTER(ElementMethod_getRGBColorPresentationTrait, TRAIT_RGB_COLOR, true)
UDOM_TRAIT_SETTER(ElementMethod_setTrait, TRAIT_STRING)
UDOM_TRAIT_SETTER(ElementMethod_setTraitNS, TRAIT_STRING_NS)
UDOM_TRAIT_SETTER(ElementMethod_setFloatTrait, TRAIT_FLOAT)
UDOM_TRAIT_SETTER(ElementMethod_setMatrixTrait, TRAIT_MATRIX)
UDOM_TRAIT_SETTER(ElementMethod_setRectTrait, TRAIT_RECT)
UDOM_TRAIT_SETTER(ElementMethod_setPathTrait, TRAIT_PATH)
UDOM_TRAIT_SETTER(ElementMethod_setRGBColorTrait, TRAIT_RGB_COLOR)
