// The binding frame of the micro-DOM: class records and exact-class checks,
// the method objects, DOM exceptions, number and text conversions, element
// objects that give their node references back, and the DOM checks.
#include "binding_support.h"
#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/udom/bindingclasses.h"
#include "svg/udom/domchecks.h"
#include "svg/udom/domexception.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include <kjs/JSLock.h>
#include <kjs/ustring.h>

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <typeinfo>

using namespace UDom;
using namespace udomtest;
using vesktest::Loader;

namespace {

std::string demangled(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string s = name ? name : type.name();
    free(name);
    return s;
}

TEST(BindingClasses, RecordsNameTheirParentsAndChecksAcceptExactlyOneClass)
{
    const struct {
        const KJS::ClassInfo *info;
        const char *name;
        const char *parent;
    } rows[] = {
        {&elementImpClassInfo, "Element", nullptr},
        {&documentImpClassInfo, "Document", "Element"},
        {&svgSVGElementImpClassInfo, "SVGSVGElement", "Element"},
        {&eventImpClassInfo, "Event", nullptr},
        {&mouseEventImpClassInfo, "MouseEvent", "Event"},
        {&keyEventImpClassInfo, "KeyEvent", "Event"},
        {&timerImpClassInfo, "Timer", nullptr},
        {&svgGlobalImpClassInfo, "SVGGlobal", nullptr},
        {&svgRectImpClassInfo, "SVGRect", nullptr},
        {&svgPointImpClassInfo, "SVGPoint", nullptr},
        {&svgMatrixImpClassInfo, "SVGMatrix", nullptr},
        {&svgPathImpClassInfo, "SVGPath", nullptr},
        {&svgRGBColorImpClassInfo, "SVGRGBColor", nullptr},
        {&connectionEventImpClassInfo, "ConnectionEvent", nullptr},
        {&asyncURLStatusImpClassInfo, "AsyncURLStatus", nullptr},
        {&connectionImpClassInfo, "Connection", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.info->className, row.name);
        if (row.parent)
            EXPECT_STREQ(row.info->parentClass->className, row.parent);
        else
            EXPECT_EQ(row.info->parentClass, nullptr);
        EXPECT_EQ(row.info->propHashTable, nullptr);
    }

    KJS::JSLock lock;
    ElementImp *element = new ElementImp(nullptr);
    SVGSVGElementImp *root = new SVGSVGElementImp(nullptr, nullptr);
    EXPECT_TRUE(hasClass(element, ElementClassName));
    EXPECT_FALSE(hasClass(root, ElementClassName)); // its record's parent is "Element"
    EXPECT_TRUE(hasClass(root, SVGSVGElementClassName));
    // An equal text elsewhere is not the class's constant.
    static const char otherElement[] = "Element";
    EXPECT_FALSE(hasClass(element, otherElement));
    EXPECT_FALSE(hasClass(KJS::jsNull(), ElementClassName));
    EXPECT_FALSE(hasClass(KJS::jsNumber(1), ElementClassName));
}

TEST(MethodObjects, SeventyTwoClassesInTableOrderOneObjectEach)
{
    const char *const expected[] = {
        "ElementMethod_appendChild", "ElementMethod_insertBefore", "ElementMethod_removeChild",
        "ElementMethod_cloneNode", "ElementMethod_getAttributeNS", "ElementMethod_setAttributeNS",
        "ElementMethod_addEventListenerNS", "ElementMethod_removeEventListenerNS", "ElementMethod_getTrait",
        "ElementMethod_getTraitNS", "ElementMethod_getFloatTrait", "ElementMethod_getMatrixTrait",
        "ElementMethod_getRectTrait", "ElementMethod_getPathTrait", "ElementMethod_getRGBColorTrait",
        "ElementMethod_getPresentationTrait", "ElementMethod_getPresentationTraitNS",
        "ElementMethod_getFloatPresentationTrait", "ElementMethod_getMatrixPresentationTrait",
        "ElementMethod_getRectPresentationTrait", "ElementMethod_getPathPresentationTrait",
        "ElementMethod_getRGBColorPresentationTrait", "ElementMethod_setTrait", "ElementMethod_setTraitNS",
        "ElementMethod_setFloatTrait", "ElementMethod_setMatrixTrait", "ElementMethod_setRectTrait",
        "ElementMethod_setPathTrait", "ElementMethod_setRGBColorTrait", "ElementMethod_beginElement",
        "ElementMethod_beginElementAt", "ElementMethod_endElement", "ElementMethod_endElementAt",
        "ElementMethod_getBBox", "ElementMethod_getScreenBBox", "ElementMethod_getScreenCTM",
        "ElementMethod_toString", "DocumentImp_getElementById", "DocumentImp_createElementNS", "TimerImp_start",
        "TimerImp_stop", "TimerImp_timer_addEventListenerNS", "TimerImp_timer_removeEventListenerNS",
        "SVGGlobalImp_createTimer", "SVGGlobalImp_createConnection", "SVGGlobalImp_binaryToString",
        "SVGGlobalImp_stringToBinary", "SVGMatrixImp_getComponent", "SVGMatrixImp_mMultiply",
        "SVGMatrixImp_inverse", "SVGMatrixImp_mTranslate", "SVGMatrixImp_mScale", "SVGMatrixImp_mRotate",
        "SVGPathImp_getSegment", "SVGPathImp_getSegmentParam", "SVGPathImp_moveTo", "SVGPathImp_lineTo",
        "SVGPathImp_quadTo", "SVGPathImp_curveTo", "SVGPathImp_close", "ConnectionImp_connect",
        "ConnectionImp_send", "ConnectionImp_connection_close", "SVGSVGElementImp_createSVGMatrixComponents",
        "SVGSVGElementImp_createSVGRect", "SVGSVGElementImp_createSVGPath", "SVGSVGElementImp_createSVGRGBColor",
        "SVGSVGElementImp_getCurrentTime", "SVGSVGElementImp_setCurrentTime", "SVGSVGElementImp_setFocus",
        "SVGSVGElementImp_getCurrentFocusedObject", "SVGSVGElementImp_moveFocus"};
    ASSERT_EQ(sizeof expected / sizeof expected[0], (size_t)MethodCount);
    ASSERT_EQ(MethodCount, 72);
    KJS::JSLock lock;
    for (int id = 0; id < MethodCount; ++id) {
        KJS::JSObject *method = methodObject((MethodId)id);
        SCOPED_TRACE(expected[id]);
        EXPECT_STREQ(methodClassName((MethodId)id), expected[id]);
        EXPECT_EQ(demangled(typeid(*method)), expected[id]);
        EXPECT_TRUE(method->implementsCall());
        for (int other = 0; other < id; ++other)
            EXPECT_NE(methodObject((MethodId)other), method);
    }
}

TEST(MethodObjects, AMethodNameReadsAsTheSameObjectInEveryInterpreter)
{
    BindingHarness first;
    BindingHarness second;
    Outcome a = first.run("var p = SVGPath(); var q = SVGPath(); p.moveTo === q.moveTo && p.close === q.close");
    EXPECT_EQ(a.text, "true");
    Outcome one = first.run("SVGMatrix(1,0,0,1,0,0).mRotate");
    collectGarbage(); // protected once: collection never frees them
    Outcome two = second.run("SVGMatrix(2,0,0,2,0,0).mRotate");
    EXPECT_EQ(one.value, two.value);
    KJS::JSLock lock;
    EXPECT_EQ(one.value, methodObject(SVGMatrixImp_mRotate_id));
}

TEST(DomException, MessagesByCodeAndTheLinePrinted)
{
    const struct {
        unsigned code;
        const char *message;
    } rows[] = {
        {1, "INDEX_SIZE_ERR [The index or size is negative, or greater than the allowed value] at line "},
        {2, "SVG_MATRIX_NOT_INVERTABLE [Matrix has a determinant to zero, and therefore not invertible] at line "},
        {3, "HIERARCHY_REQUEST_ERR [Node inserted at a wrong place] at line "},
        {4, "WRONG_DOCUMENT_ERR [Node used in a different document than the one created it (that doesn't "
            "support it)] at line "},
        {5, "INVALID_CHARACTER_ERR [Invalid or illegal character specified] at line "},
        {7, "NO_MODIFICATION_ALLOWED_ERR [Attempt to modify an object that cannot be modified] at line "},
        {8, "NOT_FOUND_ERR [Attempt to reference a node that does not exist in context] at line "},
        {9, "NOT_SUPPORTED_ERR [Implementation does not support the requested type of object or operation] at "
            "line "},
        {11, "INVALID_STATE_ERR [Attempt to use an object that is not, or is no longer, usable] at line "},
        {13, "INVALID_MODIFICATION_ERR [Attempt to modify the type of the underlying object] at line "},
        {14, "NAMESPACE_ERR [Attempt to create or change an object in a way which is incorrect with regard to "
             "namespaces] at line "},
        {15, "INVALID_ACCESS_ERR [The parameter or object is not supported by the underlying object] at line "},
        {17, "TYPE_MISMATCH_ERR [The type of an object is incompatible with the expected type of the parameter "
             "associated to the object] at line "},
        {0, "DOMException "},
        {6, "DOMException "},
        {10, "DOMException "},
        {12, "DOMException "},
        {16, "DOMException "},
        {0xFFFE, "DOMException "},
    };
    BindingHarness harness;
    KJS::JSLock lock;
    KJS::ExecState *exec = harness.exec();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        testing::internal::CaptureStdout();
        KJS::JSValue *answer = reportErrorAndReturn(row.code, exec);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Runtime Error: ") + row.message + "\n");
        EXPECT_TRUE(KJS::JSValue::isUndefined(answer));
        ASSERT_TRUE(exec->hadException());
        KJS::JSObject *error = KJS::JSValue::getObject(exec->exception());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(KJS::JSValue::toString(error->get(exec, KJS::Identifier("message")), exec).ascii(),
                  std::string(row.message));
        EXPECT_EQ(KJS::JSValue::toString(error->get(exec, KJS::Identifier("name")), exec).ascii(),
                  std::string("Error"));
        EXPECT_FALSE(error->hasProperty(exec, KJS::Identifier("code")));
        EXPECT_FALSE(error->hasProperty(exec, KJS::Identifier("sourceURL")));
        exec->clearException();
    }
}

TEST(DomException, ASecondReportReplacesTheFirstAndZeroIsNoError)
{
    BindingHarness harness;
    KJS::JSLock lock;
    KJS::ExecState *exec = harness.exec();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(isError(0, exec));
    EXPECT_FALSE(exec->hadException());
    EXPECT_TRUE(isError(9, exec));
    EXPECT_TRUE(isError(15, exec));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string("Runtime Error: ") + domExceptionMessage(9) + "\nRuntime Error: " +
                       domExceptionMessage(15) + "\n");
    KJS::JSObject *error = KJS::JSValue::getObject(exec->exception());
    EXPECT_EQ(KJS::JSValue::toString(error->get(exec, KJS::Identifier("message")), exec).ascii(),
              std::string(domExceptionMessage(15)));
    exec->clearException();
}

TEST(Numbers, FixedAndScriptNumbersBitExact)
{
    const struct {
        int32_t fixed;
        double number;
    } toNumber[] = {{0x10000, 1.0}, {0x8000, 0.5}, {0x18000, 1.5}, {0x1000001, 256.0}, {-0x18000, -1.5},
                    {INT32_MAX, 32768.0}, {INT32_MIN, -32768.0}, {1, 1.52587890625e-05}};
    for (const auto &row : toNumber)
        EXPECT_EQ(fixedToNumber(row.fixed), row.number) << row.fixed;

    const struct {
        double number;
        int32_t fixed;
    } toFixed[] = {{0.5, 0x8000},         {1.5, 0x18000},          {-1.5, -0x18000},      {-0.00001, 0},
                   {40000, INT32_MAX},    {1e10, INT32_MAX},       {-40000, INT32_MIN},   {-1e10, INT32_MIN},
                   {NAN, 0},              {INFINITY, INT32_MAX},   {-INFINITY, INT32_MIN}, {1e300, INT32_MAX},
                   {-1e300, INT32_MIN},   {0.1, 6553},             {32767.99999, INT32_MAX}, {-32768, INT32_MIN},
                   {12, 12 * 65536},      {1e-300, 0}};
    for (const auto &row : toFixed)
        EXPECT_EQ(numberToFixed(row.number), row.fixed) << row.number;
}

// The conversion as its definition states it, in single precision.
int32_t referenceToFixed(double number)
{
    if (number != number)
        return 0;
    const double single = (double)(float)number; // in range: the draw stays within float's range
    const double scaled = (double)(float)(single * 65536.0);
    if (scaled >= 2147483648.0)
        return INT32_MAX;
    if (scaled <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)scaled;
}

TEST(Numbers, AMillionRandomValuesAgainstTheSinglePrecisionModel)
{
    std::mt19937_64 random(65);
    std::uniform_real_distribution<double> wide(-70000.0, 70000.0);
    std::uniform_real_distribution<double> narrow(-2.0, 2.0);
    std::uniform_int_distribution<int32_t> words(INT32_MIN, INT32_MAX);
    int failures = 0;
    for (int i = 0; i < 1000000 && failures < 10; ++i) {
        const double n = (i & 1) ? wide(random) : narrow(random);
        if (numberToFixed(n) != referenceToFixed(n)) {
            ADD_FAILURE() << "numberToFixed(" << n << ")";
            ++failures;
        }
        const int32_t w = words(random);
        const double expected = (double)(float)((double)w / 65536.0);
        if (fixedToNumber(w) != expected) {
            ADD_FAILURE() << "fixedToNumber(" << w << ")";
            ++failures;
        }
    }
}

TEST(Texts, EightBitCopiesKeepLowBytesAndWideTextsEndInZero)
{
    BindingHarness harness;
    KJS::JSLock lock;
    KJS::ExecState *exec = harness.exec();
    const KJS::UChar units[] = {KJS::UChar((unsigned short)0x41), KJS::UChar((unsigned short)0x142), KJS::UChar((unsigned short)0xFF43)};
    char *first = asciiCopy(KJS::UString(units, 3));
    char *second = asciiCopy(KJS::UString("xyz"));
    EXPECT_STREQ(first, "ABC"); // a copy of its own: the second conversion leaves it alone
    EXPECT_STREQ(second, "xyz");
    delete[] first;
    delete[] second;

    uint16_t *twelve = v2ws(exec, KJS::jsNumber(12));
    EXPECT_EQ(twelve[0], '1');
    EXPECT_EQ(twelve[1], '2');
    EXPECT_EQ(twelve[2], 0);
    delete[] twelve;
    uint16_t *wide = v2ws(exec, KJS::jsString(KJS::UString(units, 3)));
    EXPECT_EQ(wide[1], 0x142);
    EXPECT_EQ(wide[2], 0xFF43);
    EXPECT_EQ(wide[3], 0);
    delete[] wide;

    EXPECT_EQ(valueToAscii(exec, KJS::jsNull()), nullptr);
    KJS::JSValue *latin = asciiValue("\xE9t\xE9");
    const KJS::UString back = KJS::JSValue::toString(latin, exec);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back.data()[0].uc, 0xE9);
}

const char *const Doc = "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny'>"
                        "<g id='g'><rect id='r' width='1' height='1'/><text id='t'>a<tspan id='s'>b</tspan></text>"
                        "</g><g id='h'/></svg>";

class ElementObjects : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(loader.load(Doc), 0); }
    SVGNode *node(const char *id) { return SVGNode::addRef(loader.byId(id)); }
    KJS::JSValue *element(const char *id) { return ElementImp::wrap(node(id)); }
    Outcome run(const std::string &code)
    {
        testing::internal::CaptureStdout();
        Outcome out = harness.run(code);
        printed = testing::internal::GetCapturedStdout();
        return out;
    }

    Loader loader;
    BindingHarness harness;
    std::string printed;
};

TEST_F(ElementObjects, ReadingParentNodeGivesItsReferenceBackWhenCollected)
{
    SVGNode *g = node("g");
    const uint32_t before = g->refCount();
    harness.defineGlobal("r", element("r"));
    Outcome out = run("var same = 0; for (var i = 0; i < 10000; ++i) { var p = r.parentNode; "
                      "if (p.appendChild === r.appendChild) ++same; } same");
    EXPECT_EQ(out.text, "10000");
    EXPECT_GT(g->refCount(), before);
    run("p = null;");
    collectGarbage();
    EXPECT_EQ(g->refCount(), before);
    SVGNode::deleteRef(g);
}

TEST_F(ElementObjects, TwoReadsAreTwoObjectsAndUnknownNamesRaiseNine)
{
    harness.defineGlobal("r", element("r"));
    EXPECT_EQ(run("r.parentNode === r.parentNode").text, "false");
    EXPECT_EQ(run("r.parentNode.parentNode.parentNode").text, "null"); // the root's parent is the document
    Outcome unknown = run("r.noSuchName");
    EXPECT_TRUE(unknown.threw);
    EXPECT_EQ(unknown.text, domExceptionMessage(9));
    EXPECT_EQ(printed, std::string("Runtime Error: ") + domExceptionMessage(9) + "\n");
    // Nothing falls back to the object's own storage, nor to Object's properties.
    EXPECT_TRUE(run("r.hasOwnProperty").threw);
    EXPECT_EQ(run("try { r.mine = 1; 'stored' } catch (e) { e.message }").text, domExceptionMessage(9));
}

TEST_F(ElementObjects, AnObjectWhoseElementDiedRaisesFifteen)
{
    harness.defineGlobal("s", element("s"));
    harness.defineGlobal("t", element("t"));
    EXPECT_FALSE(run("s.appendChild").threw);
    // A new text content replaces the tspan: the engine destroys it under its object.
    const uint16_t text[] = {'n', 'e', 'w', 0};
    SVGNode *t = node("t");
    t->setTextContent(text);
    SVGNode::deleteRef(t);
    Outcome read = run("s.appendChild");
    EXPECT_TRUE(read.threw);
    EXPECT_EQ(read.text, domExceptionMessage(15));
    Outcome write = run("s.id = 'x'");
    EXPECT_EQ(write.text, domExceptionMessage(15));
    EXPECT_FALSE(run("t.parentNode").threw);
    run("s = null;");
    collectGarbage(); // the detached wrapper is freed with its object
}

TEST_F(ElementObjects, DomChecksOfTheNodeOperations)
{
    KJS::JSLock lock;
    SVGNode *doc = SVGNode::addRef(static_cast<TIRN::XML::XMLElement *>(loader.doc()));
    SVGNode *rootNode = static_cast<SVGDocument *>(doc)->documentElement();
    KJS::JSObject *document = new DocumentImp(rootNode, doc);
    KJS::JSObject *g = KJS::JSValue::getObject(element("g"));
    KJS::JSObject *h = KJS::JSValue::getObject(element("h"));
    KJS::JSObject *r = KJS::JSValue::getObject(element("r"));
    SVGNode::addRef(rootNode->element());
    KJS::JSObject *svgElement = new SVGSVGElementImp(rootNode, nullptr);
    harness.defineGlobal("keep", document); // reachable while the test runs

    EXPECT_TRUE(isHierarchyRequestError(document, g)); // the document has its root element
    EXPECT_FALSE(isHierarchyRequestError(g, h));
    EXPECT_TRUE(isHierarchyRequestError(r, g)); // a rect holds no g
    EXPECT_TRUE(isHierarchyRequestError(g, g)); // itself
    EXPECT_TRUE(isHierarchyRequestError(nullptr, g));
    // The root element's object is judged as its element.
    EXPECT_FALSE(isHierarchyRequestError(svgElement, g));
    EXPECT_TRUE(isHierarchyRequestError(g, svgElement)); // the root is g's ancestor

    EXPECT_FALSE(isWrongDocumentError(document, g));
    EXPECT_FALSE(isWrongDocumentError(g, h));
    EXPECT_TRUE(isWrongDocumentError(g, nullptr));

    EXPECT_TRUE(isNotFoundError(document, r)); // not a child of the root element
    EXPECT_FALSE(isNotFoundError(document, g));
    EXPECT_FALSE(isNotFoundError(g, r));
    EXPECT_TRUE(isNotFoundError(h, r));
    EXPECT_TRUE(isNotFoundError(svgElement, r));
    EXPECT_FALSE(isNotFoundError(svgElement, g));
}

} // namespace
