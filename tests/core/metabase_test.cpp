// Member tables: the argument check, the lookup through parent tables and the
// four operations answered from a table.
#include "core/metabase.h"
#include "node_fixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using MetaNode = MetaBase::MetaNode;

// A class with a table of each kind of row. Its members record how they were called.
class Gadget : public MetaBase
{
public:
    Gadget() { mpMetaNode = &table(); }

    static MetaNode &table()
    {
        static MetaNode t = [] {
            MetaNode m;
            // Declares a string result, but a method is a method: mask 512.
            m.addMethod(QStringLiteral("join"), VARIANT_TYPE_STRING, &Gadget::join, 2, 2,
                        {VARIANT_TYPE_STRING, VARIANT_TYPE_BOOL}, true);
            m.addMethod(QStringLiteral("reset"), VARIANT_TYPE_NULL, &Gadget::reset, 0, 0);
            m.addMethod(QStringLiteral("origin"), VARIANT_TYPE_STRING, &Gadget::parentOrigin, 0, 0);
            m.addProperty(QStringLiteral("label"), VARIANT_TYPE_STRING, &Gadget::label,
                          &Gadget::setLabel);
            m.addProperty(QStringLiteral("free"), VARIANT_MASK_NODE_STRING_INT, &Gadget::freeValue,
                          &Gadget::setFreeValue);
            m.addProperty(QStringLiteral("serial"), VARIANT_TYPE_INT, &Gadget::serial);
            m.insert(QStringLiteral("sink"), new MetaBase::MemberDescriptor(
                                                 VARIANT_TYPE_INT, nullptr,
                                                 static_cast<MetaBase::Setter>(&Gadget::setSink)));
            // A row whose type holds the null bit is neither readable nor writable.
            m.addProperty(QStringLiteral("nullish"), VARIANT_TYPE_NULL | VARIANT_TYPE_STRING,
                          &Gadget::label, &Gadget::setLabel);
            return m;
        }();
        return t;
    }

    int mCalls = 0;
    int mLastArgc = -1;
    variant *mLastArgv = nullptr;
    variant mLabel = variant(QStringLiteral("initial"));
    variant mFree;
    variant mSink;

    variant join(int argc, variant *argv)
    {
        ++mCalls;
        mLastArgc = argc;
        mLastArgv = argv;
        QString text;
        for (int i = 0; i < argc; ++i)
            text += argv[i].toString();
        return variant(text);
    }
protected:
    variant reset(int, variant *)
    {
        ++mCalls;
        return VARIANT_NULL;
    }
    variant parentOrigin(int, variant *) { return variant(QStringLiteral("parent")); }
    variant label() { return mLabel; }
    void setLabel(variant value) { mLabel = value; }
    variant freeValue() { return mFree; }
    void setFreeValue(variant value) { mFree = value; }
    variant serial() { return variant(1234); }
    void setSink(variant value) { mSink = value; }
};

// Inherits Gadget's members and declares its own "origin" over the parent's.
class Widget : public Gadget
{
public:
    Widget() { mpMetaNode = &table(); }

    static MetaNode &table()
    {
        static MetaNode t = [] {
            MetaNode m(&Gadget::table());
            m.addMethod(QStringLiteral("origin"), VARIANT_TYPE_STRING, &Widget::childOrigin, 0, 0);
            m.addProperty(QStringLiteral("depth"), VARIANT_TYPE_INT, &Widget::depth);
            return m;
        }();
        return t;
    }

private:
    variant childOrigin(int, variant *) { return variant(QStringLiteral("child")); }
    variant depth() { return variant(2); }
};

std::vector<variant> argsOfTypes(const std::vector<VariantType> &types)
{
    std::vector<variant> args;
    for (VariantType type : types) {
        switch (type) {
        case VARIANT_TYPE_INT: args.emplace_back(1); break;
        case VARIANT_TYPE_BOOL: args.emplace_back(true); break;
        case VARIANT_TYPE_DOUBLE: args.emplace_back(1.5); break;
        case VARIANT_TYPE_STRING: args.emplace_back(QStringLiteral("s")); break;
        case VARIANT_TYPE_INVALID: args.push_back(VARIANT_INVALID); break;
        default: args.push_back(VARIANT_NULL); break;
        }
    }
    return args;
}

TEST(MemberTable, CheckParamsByCountsVarargsAndMasks)
{
    struct Case {
        const char *what;
        int declared, minimum;
        bool varargs;
        std::vector<unsigned int> masks;
        std::vector<VariantType> args;
        int expected;
    };
    const unsigned S = VARIANT_TYPE_STRING, B = VARIANT_TYPE_BOOL, I = VARIANT_TYPE_INT;
    const Case cases[] = {
        {"D2 M2 varargs, one argument", 2, 2, true, {S, B}, {VARIANT_TYPE_STRING}, 2},
        {"D2 M2 varargs, none", 2, 2, true, {S, B}, {}, 2},
        {"D2 M2 varargs, two right", 2, 2, true, {S, B}, {VARIANT_TYPE_STRING, VARIANT_TYPE_BOOL}, 0},
        {"D2 M2 varargs, third untyped", 2, 2, true, {S, B},
         {VARIANT_TYPE_STRING, VARIANT_TYPE_BOOL, VARIANT_TYPE_DOUBLE}, 0},
        {"D2 M2 varargs, second wrong", 2, 2, true, {S, B}, {VARIANT_TYPE_STRING, VARIANT_TYPE_INT}, 3},
        {"D1 M0 fixed, none", 1, 0, false, {I}, {}, 2},
        {"D1 M0 fixed, two", 1, 0, false, {I}, {VARIANT_TYPE_INT, VARIANT_TYPE_INT}, 1},
        {"D1 M0 fixed, one", 1, 0, false, {I}, {VARIANT_TYPE_INT}, 0},
        {"string where boolean", 1, 1, false, {B}, {VARIANT_TYPE_STRING}, 3},
        {"null where the mask lacks null", 1, 1, false, {S}, {VARIANT_TYPE_NULL}, 3},
        {"null where the mask takes null", 1, 1, false, {S | VARIANT_TYPE_NULL}, {VARIANT_TYPE_NULL}, 0},
        {"no masks, any types", 2, 2, false, {}, {VARIANT_TYPE_DOUBLE, VARIANT_TYPE_INVALID}, 0},
        {"no masks, wrong count", 2, 2, false, {}, {VARIANT_TYPE_DOUBLE}, 2},
        {"D0 fixed, none", 0, 0, false, {}, {}, 0},
        {"D0 fixed, one", 0, 0, false, {}, {VARIANT_TYPE_INT}, 1},
        {"D0 varargs, three", 0, 0, true, {}, {VARIANT_TYPE_INT, VARIANT_TYPE_INT, VARIANT_TYPE_INT}, 0},
        {"D3 M1 varargs, one typed", 3, 1, true, {I, I, I}, {VARIANT_TYPE_INT}, 0},
        {"D3 M1 varargs, one mistyped", 3, 1, true, {I, I, I}, {VARIANT_TYPE_STRING}, 3},
        {"D3 M1 varargs, none", 3, 1, true, {I, I, I}, {}, 2},
        {"fixed ignores the minimum", 2, 0, false, {I, I}, {VARIANT_TYPE_INT}, 2},
    };
    for (const Case &c : cases) {
        MetaBase::MethodDescriptor method;
        method.mDeclaredArgs = c.declared;
        method.mMinArgs = c.minimum;
        method.mVarargs = c.varargs;
        method.mArgMasks = c.masks;
        std::vector<variant> args = argsOfTypes(c.args);
        EXPECT_EQ(MetaNode::checkParams(method, int(args.size()), args.data()), c.expected) << c.what;
    }
}

TEST(MemberTable, ObjectWithoutATableKnowsNothing)
{
    MetaBase bare;
    variant arg(1);
    EXPECT_EQ(bare.getSupportedTypes(QStringLiteral("anything")), 1u);
    EXPECT_EQ(bare.getNativeProperty(QStringLiteral("anything")), VARIANT_INVALID);
    EXPECT_FALSE(bare.setNativeProperty(QStringLiteral("anything"), arg));
    EXPECT_EQ(bare.callNative(QStringLiteral("anything"), 1, &arg), VARIANT_INVALID);
}

TEST(MemberTable, SupportedTypesOfRows)
{
    Widget widget;
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("join")), 512u);
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("reset")), 512u);
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("label")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("free")), 400u);
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("depth")), unsigned(VARIANT_TYPE_INT));
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("missing")), 1u);
    EXPECT_EQ(widget.getSupportedTypes(QStringLiteral("Label")), 1u) << "names are case-sensitive";
}

TEST(MemberTable, ParentTablesAreSearchedAndChildRowsWin)
{
    Widget widget;
    EXPECT_EQ(widget.callNative(QStringLiteral("origin"), 0, nullptr).text(), QStringLiteral("child"));
    Gadget gadget;
    EXPECT_EQ(gadget.callNative(QStringLiteral("origin"), 0, nullptr).text(), QStringLiteral("parent"));
    // Members only in the parent are reached through the child's table.
    EXPECT_EQ(widget.getNativeProperty(QStringLiteral("serial")).intValue(), 1234);
    variant args[] = {variant(QStringLiteral("a")), variant(true)};
    EXPECT_EQ(widget.callNative(QStringLiteral("join"), 2, args).text(), QStringLiteral("atrue"));
    // And the parent does not see the child's rows.
    EXPECT_EQ(gadget.getSupportedTypes(QStringLiteral("depth")), 1u);
    EXPECT_EQ(Widget::table().lookup(QStringLiteral("serial")),
              Gadget::table().lookup(QStringLiteral("serial")));
}

TEST(MemberTable, CallsRunOnlyWhenTheArgumentsPass)
{
    Gadget gadget;
    variant one[] = {variant(QStringLiteral("a"))};
    EXPECT_EQ(gadget.callNative(QStringLiteral("join"), 1, one), VARIANT_INVALID);
    variant wrong[] = {variant(QStringLiteral("a")), variant(5)};
    EXPECT_EQ(gadget.callNative(QStringLiteral("join"), 2, wrong), VARIANT_INVALID);
    EXPECT_EQ(gadget.mCalls, 0);

    // Varargs: the method gets the caller's count and array, extras included.
    variant three[] = {variant(QStringLiteral("a")), variant(false), variant(0.5)};
    EXPECT_EQ(gadget.callNative(QStringLiteral("join"), 3, three).text(),
              QStringLiteral("afalse0.500000"));
    EXPECT_EQ(gadget.mLastArgc, 3);
    EXPECT_EQ(gadget.mLastArgv, three);

    EXPECT_EQ(gadget.callNative(QStringLiteral("reset"), 0, nullptr), VARIANT_NULL);
    EXPECT_EQ(gadget.callNative(QStringLiteral("reset"), 1, three), VARIANT_INVALID);
    EXPECT_EQ(gadget.mCalls, 2);

    // Properties and unknown names are not callable.
    EXPECT_EQ(gadget.callNative(QStringLiteral("label"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(gadget.callNative(QStringLiteral("missing"), 0, nullptr), VARIANT_INVALID);
}

TEST(MemberTable, PropertyReadsAndWrites)
{
    Gadget gadget;
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("label")).text(), QStringLiteral("initial"));
    EXPECT_TRUE(gadget.setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("new"))));
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("label")).text(), QStringLiteral("new"));

    struct Write {
        const char *what;
        const char *name;
        variant value;
        bool accepted;
    };
    const Write writes[] = {
        {"null to a string property", "label", VARIANT_NULL, false},
        {"integer to a string property", "label", variant(3), false},
        {"integer to a node-string-integer property", "free", variant(3), true},
        {"boolean to a node-string-integer property", "free", VARIANT_TRUE, false},
        {"read-only property", "serial", variant(5), false},
        {"method", "join", variant(QStringLiteral("x")), false},
        {"row with the null bit", "nullish", variant(QStringLiteral("x")), false},
        {"unknown name", "missing", variant(1), false},
        {"write-only property", "sink", variant(9), true},
    };
    for (const Write &w : writes)
        EXPECT_EQ(gadget.setNativeProperty(QLatin1String(w.name), w.value), w.accepted) << w.what;
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("label")).text(), QStringLiteral("new"));
    EXPECT_EQ(gadget.mFree.intValue(), 3);
    EXPECT_EQ(gadget.mSink.intValue(), 9);

    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("sink")), VARIANT_INVALID) << "no getter";
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("join")), VARIANT_INVALID);
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("nullish")), VARIANT_INVALID);
    EXPECT_EQ(gadget.getNativeProperty(QStringLiteral("missing")), VARIANT_INVALID);
}

TEST(MemberTable, RowsAreReplacedByName)
{
    MetaNode table;
    auto *first = new MetaBase::MemberDescriptor(VARIANT_TYPE_INT, nullptr, nullptr);
    auto *second = new MetaBase::MemberDescriptor(VARIANT_TYPE_STRING, nullptr, nullptr);
    table.insert(QStringLiteral("x"), first);
    table.insert(QStringLiteral("x"), second);
    EXPECT_EQ(table.lookup(QStringLiteral("x")), second);
    EXPECT_EQ(table.invokeGetSupportedTypes(QStringLiteral("x")), unsigned(VARIANT_TYPE_STRING));
}

TEST(MemberTable, MethodRowsKeepTheirOwnMasks)
{
    unsigned int masks[] = {VARIANT_TYPE_INT, VARIANT_TYPE_STRING};
    MetaBase::MemberDescriptor row(VARIANT_TYPE_INT, nullptr, 1, 2, masks, false);
    masks[0] = 0;
    EXPECT_EQ(row.mType, unsigned(VARIANT_TYPE_INT | VARIANT_TYPE_METHOD));
    ASSERT_EQ(row.mMethod.mArgMasks.size(), 2u);
    EXPECT_EQ(row.mMethod.mArgMasks[0], unsigned(VARIANT_TYPE_INT));

    MetaBase::MemberDescriptor noCount(VARIANT_TYPE_INT, nullptr, 0, 0, masks, false);
    EXPECT_TRUE(noCount.mMethod.mArgMasks.empty());

    // A table that lists fewer masks than declared arguments: the missing
    // positions accept nothing rather than reading past the list.
    MetaNode table;
    table.addMethod(QStringLiteral("short"), VARIANT_TYPE_INT, &Gadget::join, 2, 2,
                    {VARIANT_TYPE_INT});
    const MetaBase::MemberDescriptor *added = table.lookup(QStringLiteral("short"));
    ASSERT_NE(added, nullptr);
    variant args[] = {variant(1), variant(2)};
    EXPECT_EQ(MetaNode::checkParams(added->mMethod, 2, args), 3);
}

} // namespace
