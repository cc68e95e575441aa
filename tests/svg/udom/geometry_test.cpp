// The geometry value objects as scripts see them: rectangles, points,
// matrices, paths and colours, with their reads, writes, methods and codes.
// Matrices are judged against the same sequence on the rasteriser's matrix.
#include "binding_support.h"

#include "svg/udom/domexception.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgmatriximp.h"

#include <kjs/JSLock.h>

#include <QTransform>

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <functional>

#include <string>

using TIRN::Graphics2D::MMMatrix2D;
using namespace udomtest;

namespace {

class Geometry : public ::testing::Test
{
protected:
    Outcome run(const std::string &code)
    {
        testing::internal::CaptureStdout();
        Outcome out = harness.run(code);
        printed = testing::internal::GetCapturedStdout();
        return out;
    }
    // The thrown message's code (0: nothing thrown, -1: another message).
    int raised(const std::string &code)
    {
        Outcome out = run(code);
        if (!out.threw)
            return 0;
        for (unsigned c : {9u, 15u})
            if (out.text == UDom::domExceptionMessage(c))
                return (int)c;
        return -1;
    }

    BindingHarness harness;
    std::string printed;
};

TEST_F(Geometry, ExamplesOfReadsWritesAndMethods)
{
    const struct {
        const char *script;
        const char *result; // the completion's text, or "raises N"
    } rows[] = {
        {"var r = SVGRect(0, 0, 1, 1); r.x = 1.5; r.x", "1.5"},
        {"var r = SVGRect(0, 0, 1, 1); r.x = 0.1; r.x", "0.0999908447265625"},
        {"var r = SVGRect(0, 0, 1, 1); r.x = 'abc'", "raises 9"},
        {"var r = SVGRect(0, 0, 1, 1); r.depth = 3; r.width", "1"},
        {"var r = SVGRect(0, 0, 1, 1); r.depth = 3; r.depth", "raises 9"},
        {"var r = SVGRect(1, 2, 3, 4); r.x + r.y * 10 + r.width * 100 + r.height * 1000", "4321"},
        {"var r = SVGRect(0, 0, 1, 1); r.y = null", "raises 9"},
        {"var p = SVGPoint(1, 2); p.y = 2.5; p.x + p.y", "3.5"},
        {"SVGPoint(1, 2).width", "raises 9"},
        {"var m = SVGMatrix(1, 0, 0, 1, 0, 0); m.getComponent(6)", "raises 15"},
        {"var m = SVGMatrix(1, 0, 0, 1, 0, 0); m.getComponent()", "raises 15"},
        {"var m = SVGMatrix(1, 0, 0, 1, 0, 0); m.getComponent(null)", "raises 15"},
        {"var m = SVGMatrix(1, 2, 3, 4, 5, 6); m.getComponent(5) + m.getComponent(0)", "7"},
        {"var m = SVGMatrix(1, 0, 0, 1, 3, 0); m.mTranslate(10, 20) === m", "true"},
        {"var m = SVGMatrix(1, 0, 0, 1, 3, 0); m.mTranslate(10, 20); m.getComponent(4)", "13"},
        {"var a = SVGMatrix(1, 0, 0, 1, 10, 0); var b = SVGMatrix(2, 0, 0, 2, 0, 0); "
         "a.mMultiply(b).getComponent(4)",
         "20"},
        {"var a = SVGMatrix(1, 0, 0, 1, 10, 0); var c = a.mMultiply(SVGMatrix(2, 0, 0, 2, 0, 0)); "
         "(c !== a) + ' ' + a.getComponent(4)",
         "true 10"},
        {"SVGMatrix(1, 0, 0, 1, 0, 0).mMultiply(SVGRect(1, 0, 0, 1))", "raises 15"},
        {"SVGMatrix(1, 0, 0, 1, 0, 0).mScale('2')", "raises 15"},
        {"var m = SVGMatrix(1, 0, 0, 1, 0, 0); m.mScale(2, 'extra ignored'); m.getComponent(3)", "2"},
        {"SVGMatrix(1, 0, 0, 1, 0, 0).depth", "raises 9"},
        {"var o = PlainObject(); o.f = SVGMatrix(1, 0, 0, 1, 0, 0).mRotate; o.f(90)", "raises 15"},
        {"var f = SVGMatrix(1, 0, 0, 1, 0, 0).mRotate; f(90)", "raises 15"}, // the global object as this
        {"var m = SVGMatrix(0, 0, 0, 0, 0, 0); m.inverse() === m", "true"},
        {"SVGPath().numberOfSegments", "0"},
        {"var p = SVGPath(); p.moveTo(0, 0); p.lineTo(10, 0); p.moveTo(5, 5); p.numberOfSegments", "4"},
        {"var p = SVGPath(); p.moveTo(0, 0); p.lineTo(10, 0); p.moveTo(5, 5); p.getSegment(2)", "90"},
        {"var p = SVGPath(); p.moveTo(0, 0); p.lineTo(10, 0); p.moveTo(5, 5); p.getSegmentParam(3, 0)", "5"},
        {"var p = SVGPath(); p.moveTo(0, 0); p.lineTo(10, 0); p.getSegment(99)", "77"},
        {"var p = SVGPath(); p.moveTo(0, 0); p.quadTo(1, 2, 3, 4); p.curveTo(1, 2, 3, 4, 5, 6); p.close(7); "
         "[p.getSegment(0), p.getSegment(1), p.getSegment(2), p.getSegment(3), p.getSegmentParam(2, 5), "
         "p.getSegmentParam(1, 4), p.getSegmentParam(3, 1)].join()",
         "77,81,67,90,6,0,0"},
        {"var p = SVGPath(); p.lineTo(1)", "raises 15"},
        {"var p = SVGPath(); p.lineTo(1, 2, 3)", "raises 15"},
        {"var p = SVGPath(); p.moveTo(1, undefined)", "raises 15"},
        {"var p = SVGPath(); p.moveTo(1, 2) === undefined", "true"},
        {"var p = SVGPath(); [p.MOVE_TO, p.LINE_TO, p.CURVE_TO, p.QUAD_TO, p.CLOSE].join()", "77,76,67,81,90"},
        {"var o = PlainObject(); o.f = SVGPath().getSegment; o.f(0)", "raises 15"},
        {"SVGPath().length", "raises 9"},
        {"SVGRGBColor(4294967295, 0, 0).red", "-1"},
        {"SVGRGBColor(-1, 0, 0).red", "-1"},
        {"var c = SVGRGBColor(1, 2, 3); c.green = 9; c.green + c.blue", "5"},
        {"SVGRGBColor(1, 2, 3).alpha", "raises 9"},
        {"var r = SVGRect(0, 0, 1, 1); r.toString()", "raises 9"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.script);
        Outcome out = run(row.script);
        const std::string expected = row.result;
        if (expected.rfind("raises ", 0) == 0) {
            ASSERT_TRUE(out.threw);
            EXPECT_EQ(out.text, UDom::domExceptionMessage((unsigned)std::stoi(expected.substr(7))));
            EXPECT_EQ(printed, std::string("Runtime Error: ") + out.text + "\n");
        } else {
            EXPECT_FALSE(out.threw) << out.text;
            EXPECT_EQ(out.text, expected);
        }
    }
}

MMMatrix2D matrixOf(const double (&v)[6])
{
    MMMatrix2D m = MMMatrix2D::identity();
    m.a = UDom::numberToFixed(v[0]);
    m.b = UDom::numberToFixed(v[1]);
    m.c = UDom::numberToFixed(v[2]);
    m.d = UDom::numberToFixed(v[3]);
    m.e = UDom::numberToFixed(v[4]);
    m.f = UDom::numberToFixed(v[5]);
    return m;
}

// The same steps on a script matrix and on the rasteriser's matrix, from the
// converted arguments: the two must agree to the last bit.
TEST_F(Geometry, MatrixSequencesEqualTheRasterisersMatrix)
{
    using UDom::numberToFixed;
    const struct {
        double start[6];
        const char *steps;
        std::function<void(MMMatrix2D &)> oracle;
    } rows[] = {
        {{1, 0, 0, 1, 0, 0}, "m.mRotate(360); m.mRotate(0);",
         [](MMMatrix2D &m) {
             m.rotate(numberToFixed(360));
             m.rotate(0);
         }},
        {{1.5, 0.25, -2, 3, 100, -50}, "m.mRotate(30); m.mTranslate(100, 7.5); m.mScale(0.5);",
         [](MMMatrix2D &m) {
             m.rotate(numberToFixed(30));
             m.translate(numberToFixed(100), numberToFixed(7.5));
             m.scale(0x8000, 0x8000);
         }},
        {{2, 0, 0, 2, 0, 0}, "m = m.mMultiply(SVGMatrix(0, 1, -1, 0, 5, 6)); m.inverse();",
         [](MMMatrix2D &m) {
             const double o[6] = {0, 1, -1, 0, 5, 6};
             MMMatrix2D product = m;
             product.mul(m, matrixOf(o));
             m = product;
             m.invert();
         }},
        {{1, 0, 0, 1, 3, 4}, "m.mRotate(-90);", [](MMMatrix2D &m) { m.rotate(numberToFixed(-90)); }},
        {{1, 0, 0, 1, 3, 4}, "m.mRotate(270);", [](MMMatrix2D &m) { m.rotate(numberToFixed(270)); }},
        {{0, 0, 0, 0, 1, 1}, "m.inverse(); m.mRotate(-725.5);",
         [](MMMatrix2D &m) {
             m.invert();
             m.rotate(numberToFixed(-725.5));
         }},
        {{30000, -30000, 1e10, -1e10, 0.00001, 7}, "m.mScale(1e300); m.mTranslate(-1e300, 40000);",
         [](MMMatrix2D &m) {
             m.scale(INT32_MAX, INT32_MAX);
             m.translate(INT32_MIN, INT32_MAX);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.steps);
        MMMatrix2D oracle = matrixOf(row.start);
        row.oracle(oracle);
        char start[256];
        snprintf(start, sizeof start, "var m = SVGMatrix(%.17g, %.17g, %.17g, %.17g, %.17g, %.17g); ", row.start[0],
                 row.start[1], row.start[2], row.start[3], row.start[4], row.start[5]);
        Outcome out = run(std::string(start) + row.steps + " m");
        ASSERT_FALSE(out.threw) << out.text;
        KJS::JSLock lock;
        SVGMatrixImp *imp = static_cast<SVGMatrixImp *>(KJS::JSValue::getObject(out.value));
        EXPECT_TRUE(*imp->matrix() == oracle);
    }
    EXPECT_EQ(run("var a = SVGMatrix(1, 2, 3, 4, 5, 6).mRotate(-90); var b = SVGMatrix(1, 2, 3, 4, 5, 6).mRotate(270);"
                  "[0,1,2,3,4,5].map(function(i) { return a.getComponent(i) - b.getComponent(i); }).join()")
                  .text,
              "0,0,0,0,0,0");
    EXPECT_EQ(run("var a = SVGMatrix(1, 2, 3, 4, 5, 6).mRotate(360).mRotate(0);"
                  "[0,1,2,3,4,5].map(function(i) { return a.getComponent(i); }).join()")
                  .text,
              "1,2,3,4,5,6");
}

// QTransform computes in double precision; 16.16 sines and cosines are off in
// their last bits, which the following steps magnify, so components agree
// within a tolerance that grows with their magnitude.
TEST_F(Geometry, RotationsAndTranslationsAgreeWithQTransformWithinFixedPointError)
{
    const struct {
        const char *steps;
        QTransform after;
    } rows[] = {
        {"m.mRotate(90); m.mTranslate(7, -8); m.mScale(2); m.mRotate(180);",
         QTransform().rotate(90) * QTransform::fromTranslate(7, -8) * QTransform::fromScale(2, 2) *
             QTransform().rotate(180)},
        {"m.mTranslate(100, 0); m.mRotate(30);", QTransform::fromTranslate(100, 0) * QTransform().rotate(30)},
        {"m.mRotate(-45); m.mScale(0.5); m.mTranslate(-3.25, 9);",
         QTransform().rotate(-45) * QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(-3.25, 9)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.steps);
        Outcome out = run(std::string("var m = SVGMatrix(2, 0, 0, 3, 4, 5); ") + row.steps +
                          " [0,1,2,3,4,5].map(function(i) { return m.getComponent(i); }).join()");
        ASSERT_FALSE(out.threw) << out.text;
        // The transforms applied after the matrix, in QTransform's row-vector order.
        const QTransform q = QTransform(2, 0, 0, 3, 4, 5) * row.after;
        const double expected[6] = {q.m11(), q.m12(), q.m21(), q.m22(), q.dx(), q.dy()};
        double got[6];
        ASSERT_EQ(sscanf(out.text.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &got[0], &got[1], &got[2], &got[3], &got[4],
                         &got[5]),
                  6);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], expected[i], 0.002 * (1 + fabs(expected[i]))) << "component " << i;
    }
}

TEST_F(Geometry, ValueObjectsAreFreedWithTheirScriptObjects)
{
    // Thousands of values made and dropped: the collector frees each native value
    // (the leak checker reports any that stays).
    Outcome out = run("var n = 0; for (var i = 0; i < 5000; ++i) { var p = SVGPath(); p.moveTo(i, i); "
                      "p.lineTo(1, 2); n += p.numberOfSegments + SVGMatrix(1,0,0,1,0,0).mMultiply("
                      "SVGMatrix(2,0,0,2,0,0)).getComponent(0) + SVGRect(0,0,1,1).x + SVGRGBColor(1,1,1).red; } n");
    EXPECT_EQ(out.text, "25000");
    run("p = null;");
    collectGarbage();
}

TEST_F(Geometry, PathsGrowByThousandsOfSegments)
{
    Outcome out = run("var p = SVGPath(); for (var i = 0; i < 20000; ++i) { if (i % 7 == 0) p.moveTo(i, 0); "
                      "else if (i % 7 == 3) p.close(); else p.curveTo(1, 2, 3, 4, i, 6); } "
                      "p.numberOfSegments + ' ' + p.getSegmentParam(22856, 0) + ' ' + p.getSegment(22855)");
    // 2858 moves, 2857 closes, 14285 curves, and an implicit close before each
    // move that follows a curve; the last segment is the move at 19999.
    EXPECT_EQ(out.text, "22857 19999 90");
}

} // namespace
