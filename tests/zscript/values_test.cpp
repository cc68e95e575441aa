// Values between scripts and variants, and the global "println".
#include "core/memnode.h"
#include "zscript/valueconversion_kjs.h"

#include "capture.h"
#include "script_fixture.h"

#include <cmath>
#include <limits>

namespace scripttest {
namespace {

using ValuesTest = ScriptTest;

TEST_F(ValuesTest, ScriptValuesBecomeVariants)
{
    struct Row
    {
        const char *script;
        variant expected;
    };
    const Row rows[] = {
        {"3", variant(3)},
        {"-0", variant(0)},
        {"-2147483648", variant(int(-2147483647 - 1))},
        {"2147483647", variant(2147483647)},
        {"3.5", variant(3.5)},
        {"2147483648", variant(2147483648.0)},
        {"-2147483649", variant(-2147483649.0)},
        {"1e300", variant(1e300)},
        {"1/0", variant(std::numeric_limits<double>::infinity())},
        {"true", VARIANT_TRUE},
        {"false", VARIANT_FALSE},
        {"'text'", variant(QStringLiteral("text"))},
        {"''", variant(QStringLiteral(""))},
        {"undefined", VARIANT_NULL},
        {"null", VARIANT_NULL},
        {"({})", VARIANT_NULL},
        {"[1, 2]", VARIANT_NULL},
        {"(function(){})", VARIANT_NULL},
        {"new Node().append", VARIANT_NULL},
        {"", VARIANT_NULL},
        {"throw 1", VARIANT_INVALID},
        {"undefinedNameEverywhere", VARIANT_INVALID},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        const variant value = eval(QLatin1String(row.script));
        EXPECT_EQ(value, row.expected);
        EXPECT_EQ(value.type(), row.expected.type());
    }
    // The empty string stays a string, not a null one.
    EXPECT_FALSE(eval(QStringLiteral("''")).text().isNull());
    // Minus zero becomes a plain 0; NaN a double.
    EXPECT_EQ(eval(QStringLiteral("-0")).type(), VARIANT_TYPE_INT);
    const variant nan = eval(QStringLiteral("NaN"));
    EXPECT_EQ(nan.type(), VARIANT_TYPE_DOUBLE);
    EXPECT_TRUE(std::isnan(nan.doubleValue()));
}

TEST_F(ValuesTest, VariantsBecomeScriptValues)
{
    variant child(new MemNode(QStringLiteral("child")));
    int rawBuffer = 0;
    struct Row
    {
        const char *name;
        variant value;
        const char *typeOf;
    };
    const Row rows[] = {
        {"anInt", variant(7), "number"},
        {"aDouble", variant(0.25), "number"},
        {"aBool", VARIANT_TRUE, "boolean"},
        {"aString", variant(QStringLiteral("s")), "string"},
        {"aNullString", variant(QString()), "undefined"},
        {"aNode", child, "object"},
        {"anInvalid", VARIANT_INVALID, "object"}, // null
        {"rawBytes", variant::fromRawBytes(&rawBuffer), "object"}, // null
    };
    // Every one of these through a method's answer, which takes any type.
    class Echo : public MemNode
    {
    public:
        Echo() : MemNode(QStringLiteral("echo")) {}
        unsigned int getSupportedTypes(const QString &name) override
        {
            return name == QLatin1String("answer") ? unsigned(VARIANT_TYPE_METHOD)
                                                   : MemNode::getSupportedTypes(name);
        }
        variant callNative(const QString &name, int argc, variant *argv) override
        {
            if (name == QLatin1String("answer"))
                return mAnswer;
            return MemNode::callNative(name, argc, argv);
        }
        variant mAnswer;
    };
    variant echo(new Echo);
    defineGlobal("echo", echo.nodeValue());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        static_cast<Echo *>(echo.nodeValue())->mAnswer = row.value;
        EXPECT_EQ(eval(QStringLiteral("typeof echo.answer()")), variant(QLatin1String(row.typeOf)));
    }
    static_cast<Echo *>(echo.nodeValue())->mAnswer = child;
    EXPECT_EQ(eval(QStringLiteral("echo.answer() === echo.answer()")), VARIANT_TRUE);
    static_cast<Echo *>(echo.nodeValue())->mAnswer = VARIANT_NULL;
    EXPECT_EQ(eval(QStringLiteral("echo.answer() === null")), VARIANT_TRUE);
}

TEST(Int32Exactly, OnlyIntegralValuesInRange)
{
    int out = 12345;
    EXPECT_TRUE(int32Exactly(-0.0, &out));
    EXPECT_EQ(out, 0);
    for (double number : {0.5, 2147483648.0, -2147483649.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_FALSE(int32Exactly(number, &out)) << number;
    }
}

TEST_F(ValuesTest, PrintlnWritesItsArgumentsAndALineBreak)
{
    vesktest::CaptureFd out(1);
    EXPECT_EQ(eval(QStringLiteral("println(1+2, \"x\")")), VARIANT_NULL);
    EXPECT_EQ(eval(QStringLiteral("typeof println('a', null, true, 2.5)")),
              variant(QStringLiteral("undefined")));
    EXPECT_EQ(eval(QStringLiteral("println()")), VARIANT_NULL);
    EXPECT_EQ(out.text(), QByteArray("3x\nanulltrue2.5\n\n"));
}

} // namespace
} // namespace scripttest
