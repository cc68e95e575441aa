// Scripts generated from the input that call every geometry method and write
// every geometry property with any number and kind of arguments (undefined,
// null, NaN, infinities, 1e300, strings, objects of other classes, the global
// object as this), and grow paths by thousands of segments. Each statement's
// outcome is foretold in C++ and checked:
//   - a failure is a thrown error whose message is the foretold code's text;
//   - each matrix equals the same steps applied to an MMMatrix2D from the
//     converted arguments;
//   - "numberOfSegments" equals an MMPath mirror's count (segments appended
//     plus implicit closes), and segment reads agree with it;
//   - rectangle and colour reads answer the mirrored values.
// Memory errors and leaks are the sanitizers' to find.
#include "udom/binding_support.h"

#include "svg/udom/domexception.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgmatriximp.h"
#include "svg/udom/svgpathimp.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMPath;
using TIRN::Graphics2D::MMPoint2D;
using UDom::fixedToNumber;
using UDom::numberToFixed;

namespace {

void check(bool condition, const char *what, const std::string &script)
{
    if (!condition) {
        fprintf(stderr, "udom_values: %s\n  in: %s\n", what, script.c_str());
        abort();
    }
}

struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint32_t word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return v;
    }
};

// One argument: its script text, and what the bindings see of it.
struct Arg {
    std::string text;
    bool isNumber = false;
    double number = 0;
    int matrixSlot = -1; // a matrix variable
};

const int MatrixSlots = 3;
const int PathSlots = 2;

Arg numberArg(double n)
{
    Arg a;
    a.isNumber = true;
    a.number = n;
    char buffer[64];
    if (isnan(n))
        snprintf(buffer, sizeof buffer, "NaN");
    else if (isinf(n))
        snprintf(buffer, sizeof buffer, n > 0 ? "Infinity" : "(-Infinity)");
    else
        snprintf(buffer, sizeof buffer, "(%.17g)", n);
    a.text = buffer;
    return a;
}

Arg argFrom(Input &in)
{
    const uint8_t kind = in.byte() % 14;
    Arg a;
    switch (kind) {
    case 0:
        a.text = "undefined";
        return a;
    case 1:
        a.text = "null";
        return a;
    case 2:
        return numberArg(NAN);
    case 3:
        return numberArg(INFINITY);
    case 4:
        return numberArg(-INFINITY);
    case 5:
        return numberArg((in.byte() & 1) ? 1e300 : -1e300);
    case 6:
        a.text = "'5'";
        return a;
    case 7:
        a.text = "SVGRect(1, 2, 3, 4)";
        return a;
    case 8:
        a.text = "this";
        return a;
    case 9:
        a.text = "PlainObject()";
        return a;
    case 10:
        a.matrixSlot = in.byte() % MatrixSlots;
        a.text = "m" + std::to_string(a.matrixSlot);
        return a;
    case 11:
        return numberArg((double)(int32_t)in.word() / 65536.0);
    case 12:
        return numberArg((double)(int16_t)(in.word() >> 16) / (double)(1 + in.byte() % 8));
    default:
        return numberArg((double)(int8_t)in.byte());
    }
}

uint32_t toUInt32(double n)
{
    return (uint32_t)KJS::JSValue::toUInt32(n);
}

class Session
{
public:
    // One interpreter serves every input (making one is the costly part):
    // each input starts from fresh variables.
    Session(udomtest::BindingHarness &harness, Input &in) : in(in), harness(harness)
    {
        std::string reset;
        for (int i = 0; i < MatrixSlots; ++i) {
            matrices[i] = MMMatrix2D::identity();
            reset += "m" + std::to_string(i) + " = SVGMatrix(1, 0, 0, 1, 0, 0); ";
        }
        for (int i = 0; i < PathSlots; ++i) {
            paths.emplace_back(0, 6);
            reset += "p" + std::to_string(i) + " = SVGPath(); ";
        }
        harness.run(reset + "r = SVGRect(0, 0, 0, 0); c = SVGRGBColor(4294967295, 7, 2147483648); "
                            "t = undefined; f = undefined; o = undefined; p = undefined;");
    }

    void step()
    {
        switch (in.byte() % 6) {
        case 0:
        case 1:
            matrixCall();
            break;
        case 2:
        case 3:
            pathCall();
            break;
        case 4:
            rectAccess();
            break;
        default:
            growPath();
            break;
        }
    }

private:
    // Runs one statement and checks its outcome: the foretold code's message,
    // or (code 0) no error and, when given, the foretold completion text.
    void expect(const std::string &statement, unsigned code, const std::string &value = std::string())
    {
        const std::string script = "try { " + statement + " } catch (e) { 'E:' + e.message }";
        udomtest::Outcome out = harness.run(script);
        check(!out.threw, "an error escaped its catch", script);
        if (code) {
            check(out.text == std::string("E:") + UDom::domExceptionMessage(code), "wrong or missing error", script);
            return;
        }
        check(out.text.compare(0, 2, "E:") != 0, "unexpected error", script + " -> " + out.text);
        if (!value.empty())
            check(out.text == value, "wrong value", script + " -> " + out.text + " != " + value);
    }

    std::vector<Arg> args(int count)
    {
        std::vector<Arg> list;
        for (int i = 0; i < count; ++i)
            list.push_back(argFrom(in));
        return list;
    }

    static std::string join(const std::vector<Arg> &list)
    {
        std::string s;
        for (size_t i = 0; i < list.size(); ++i)
            s += (i ? ", " : "") + list[i].text;
        return s;
    }

    static bool numbers(const std::vector<Arg> &list, size_t count)
    {
        if (list.size() < count)
            return false;
        for (size_t i = 0; i < count; ++i)
            if (!list[i].isNumber)
                return false;
        return true;
    }

    // The number as the interpreter prints it.
    std::string numberText(double n)
    {
        KJS::JSLock lock;
        return KJS::JSValue::toString(UDom::numberValue(n), harness.exec()).ascii();
    }

    // How the call is made: on the object, or with the global object or a
    // plain object as this.
    std::string callOn(const std::string &object, const char *method, const std::vector<Arg> &list, bool &wrongThis)
    {
        const uint8_t how = in.byte() % 8;
        wrongThis = how >= 6;
        if (how == 6)
            return "var f = " + object + "." + method + "; f(" + join(list) + ");";
        if (how == 7)
            return "var o = PlainObject(); o.f = " + object + "." + method + "; o.f(" + join(list) + ");";
        return object + "." + method + "(" + join(list) + ");";
    }

    void matrixCall()
    {
        static const char *const methods[] = {"getComponent", "mMultiply", "inverse", "mTranslate", "mScale",
                                              "mRotate"};
        const int slot = in.byte() % MatrixSlots;
        const int method = in.byte() % 6;
        const std::vector<Arg> list = args(in.byte() % 5);
        const std::string name = "m" + std::to_string(slot);
        bool wrongThis = false;
        std::string call = callOn(name, methods[method], list, wrongThis);
        MMMatrix2D &m = matrices[slot];
        MMMatrix2D after = m;
        unsigned code = 0;
        std::string value;
        if (wrongThis) {
            code = 15;
        } else if (method == 0) {
            const uint32_t index = numbers(list, 1) ? toUInt32(list[0].number) : 99;
            const MMFixed c[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
            if (index > 5)
                code = 15;
            else
                value = numberText(fixedToNumber(c[index]));
        } else if (method == 1) {
            if (list.empty() || list[0].matrixSlot < 0) {
                code = 15;
            } else {
                after.mul(m, matrices[list[0].matrixSlot]);
                call = "var t = " + call.substr(0, call.size() - 1) + "; " + name + " = t;";
            }
        } else if (method == 2) {
            after.invert();
        } else if (method == 3) {
            if (numbers(list, 2))
                after.translate(numberToFixed(list[0].number), numberToFixed(list[1].number));
            else
                code = 15;
        } else if (!numbers(list, 1)) {
            code = 15;
        } else if (method == 4) {
            const MMFixed s = numberToFixed(list[0].number);
            after.scale(s, s);
        } else {
            after.rotate(numberToFixed(list[0].number));
        }
        expect(call + (value.empty() ? " 'ok'" : ""), code, value.empty() ? "ok" : value);
        if (!code)
            m = after;
        compareMatrices(call);
    }

    void compareMatrices(const std::string &script)
    {
        KJS::JSLock lock;
        for (int i = 0; i < MatrixSlots; ++i) {
            KJS::JSValue *v = harness.interpreter()->globalObject()->get(harness.exec(),
                                                                         KJS::Identifier(("m" + std::to_string(i)).c_str()));
            check(KJS::JSValue::isObject(v), "matrix variable lost", script);
            SVGMatrixImp *imp = static_cast<SVGMatrixImp *>(KJS::JSValue::getObject(v));
            check(*imp->matrix() == matrices[i], "matrix differs from the rasteriser's", script);
        }
    }

    static int commandOf(int order)
    {
        switch (order) {
        case 1:
            return 76;
        case 2:
            return 81;
        case 3:
            return 67;
        case -1:
        case -2:
            return 90;
        default:
            return 77;
        }
    }

    void pathCall()
    {
        static const char *const methods[] = {"getSegment", "getSegmentParam", "moveTo", "lineTo",
                                              "quadTo",     "curveTo",         "close"};
        static const int counts[] = {1, 2, 2, 2, 4, 6, -1};
        const int slot = in.byte() % PathSlots;
        const int method = in.byte() % 7;
        const std::vector<Arg> list = args(in.byte() % 8);
        bool wrongThis = false;
        const std::string call = callOn("p" + std::to_string(slot), methods[method], list, wrongThis);
        MMPath &p = paths[slot];
        const int count = counts[method];
        unsigned code = 0;
        std::string value;
        if (wrongThis || (count >= 0 && ((int)list.size() != count || !numbers(list, (size_t)count)))) {
            code = 15;
        } else if (method == 0) {
            value = std::to_string(commandOf(p.getSegment(toUInt32(list[0].number))));
        } else if (method == 1) {
            const uint32_t parameter = toUInt32(list[1].number);
            const MMFixed f = parameter > 5 ? 0 : p.getSegmentParam(toUInt32(list[0].number), (int)parameter);
            value = numberText(fixedToNumber(f));
        } else if (method == 2) {
            p.MoveTo(MMPoint2D{numberToFixed(list[0].number), numberToFixed(list[1].number)});
        } else if (method == 6) {
            p.Close();
        } else {
            const int order = method - 2;
            MMPoint2D points[3];
            for (int i = 0; i < order; ++i)
                points[i] = MMPoint2D{numberToFixed(list[2 * i].number), numberToFixed(list[2 * i + 1].number)};
            p.BezierTo(order, points, 1);
        }
        expect(call + (value.empty() ? " 'ok'" : ""), code, value.empty() ? "ok" : value);
        checkSegments(slot, call);
    }

    void checkSegments(int slot, const std::string &script)
    {
        expect("p" + std::to_string(slot) + ".numberOfSegments", 0,
               std::to_string(paths[slot].getNumberOfSegments()));
        (void)script;
    }

    // Thousands of segments appended by a loop in the script.
    void growPath()
    {
        const int slot = in.byte() % PathSlots;
        // Now and then thousands of segments, mostly a few. A path grows its
        // arrays by a fixed slack, so appending one segment at a time costs
        // time quadratic in the path's size: past 20000 segments it grows by
        // a few only, to keep each input within the time limit.
        const uint32_t draw = in.word();
        const bool large = (draw & 7) == 0 && paths[slot].getNumberOfSegments() < 20000;
        const int n = 1 + (int)(large ? (draw >> 3) % 4096 : (draw >> 3) % 64);
        const int kind = in.byte() % 3;
        const char *const bodies[] = {"p.lineTo(i, -i);", "p.curveTo(i, 1, 2, 3, 4, i);",
                                      "if (i % 5 == 0) p.moveTo(i, i); else if (i % 5 == 2) p.close(); "
                                      "else p.quadTo(1, 2, i, 3);"};
        const std::string name = "p" + std::to_string(slot);
        expect("var p = " + name + "; for (var i = 0; i < " + std::to_string(n) + "; ++i) { " + bodies[kind] +
                   " } 'ok'",
               0, "ok");
        MMPath &p = paths[slot];
        for (int i = 0; i < n; ++i) {
            const MMFixed v = numberToFixed(i), w = numberToFixed(-i);
            if (kind == 0) {
                const MMPoint2D point{v, w};
                p.BezierTo(1, &point, 1);
            } else if (kind == 1) {
                const MMPoint2D points[3] = {{v, 1 << 16}, {2 << 16, 3 << 16}, {4 << 16, v}};
                p.BezierTo(3, points, 1);
            } else if (i % 5 == 0) {
                p.MoveTo(MMPoint2D{v, v});
            } else if (i % 5 == 2) {
                p.Close();
            } else {
                const MMPoint2D points[2] = {{1 << 16, 2 << 16}, {v, 3 << 16}};
                p.BezierTo(2, points, 1);
            }
        }
        checkSegments(slot, name);
    }

    void rectAccess()
    {
        static const char *const names[] = {"x", "y", "width", "height", "depth"};
        const int name = in.byte() % 5;
        MMFixed *components[5] = {&rect[0], &rect[1], &rect[2], &rect[3], nullptr};
        if (in.byte() & 1) {
            const Arg value = argFrom(in);
            const std::string statement = std::string("r.") + names[name] + " = " + value.text + "; 'ok'";
            if (!value.isNumber) {
                expect(statement, 9);
                return;
            }
            expect(statement, 0, "ok");
            if (components[name])
                *components[name] = numberToFixed(value.number);
            return;
        }
        if (!components[name]) {
            expect(std::string("r.") + names[name], 9);
            return;
        }
        expect(std::string("r.") + names[name], 0, numberText(fixedToNumber(*components[name])));
        static const char *const colours[] = {"red", "green", "blue", "alpha"};
        const int colour = in.byte() % 4;
        static const char *const colourValues[] = {"-1", "7", "-2147483648"};
        if (colour == 3)
            expect("c.alpha", 9);
        else
            expect(std::string("c.") + colours[colour], 0, colourValues[colour]);
    }

    Input &in;
    udomtest::BindingHarness &harness;
    MMMatrix2D matrices[MatrixSlots];
    std::vector<MMPath> paths;
    MMFixed rect[4] = {0, 0, 0, 0};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = [] {
        // The bindings print a line per error: keep the fuzzer's output readable.
        return freopen("/dev/null", "w", stdout) != nullptr;
    }();
    (void)quiet;
    static udomtest::BindingHarness *harness = new udomtest::BindingHarness; // lives to the end
    Input in{data, size};
    {
        Session session(*harness, in);
        for (int steps = 0; steps < 64 && !in.done(); ++steps)
            session.step();
    }
    udomtest::collectGarbage();
    return 0;
}
