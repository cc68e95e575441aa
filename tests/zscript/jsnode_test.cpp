// Node objects in scripts: reads, writes, indexed access, method objects, the
// constructor "Node", one wrapper per node and its protection from the collector.
#include "core/memnode.h"
#include "core/node.h"
#include "zscript/jsnode_kjs.h"
#include "zscript/zscript_kjs.h"

#include "capture.h"
#include "script_fixture.h"

#include <kjs/ExecState.h>
#include <kjs/JSLock.h>
#include <kjs/interpreter.h>

#include <QStringList>

namespace scripttest {
namespace {

using JSNodeTest = ScriptTest;

// A node with one native method "sum" (any number of integers), a read-only
// native property "length" that the wrapper's own "length" hides, and a
// property "answer" that only takes doubles.
class Calculator : public MemNode
{
public:
    Calculator() : MemNode(QStringLiteral("calculator")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("sum"))
            return VARIANT_TYPE_METHOD;
        if (name == QLatin1String("answer"))
            return VARIANT_TYPE_DOUBLE;
        return MemNode::getSupportedTypes(name);
    }
    variant getNativeProperty(const QString &name) override
    {
        if (name == QLatin1String("length"))
            return variant(99);
        return MemNode::getNativeProperty(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name != QLatin1String("sum"))
            return MemNode::callNative(name, argc, argv);
        ++mCalls;
        int total = 0;
        for (int i = 0; i < argc; ++i)
            total += argv[i].intValue();
        return variant(total);
    }
    int mCalls = 0;
};

TEST_F(JSNodeTest, WritesGoNativeWhenTheNodeTakesTheTypeAndStayOnTheWrapperOtherwise)
{
    const variant made = eval(QStringLiteral(
        "var made = new Node(); made.a = 5; made.b = true; made.c = 'text'; made.d = 3.5;"
        "made.e = null; made.f = new Node(); made"));
    Node *node = made.nodeValue();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), QString(""));
    // A memory node takes nodes, strings and integers: 400.
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("a")), variant(5));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("c")), variant(QStringLiteral("text")));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("f")).type(), VARIANT_TYPE_NODE);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("e")), VARIANT_NULL);
    // Booleans and doubles stay on the wrapper, and read back from there.
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("b")), VARIANT_NULL);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("d")), VARIANT_NULL);
    EXPECT_EQ(eval(QStringLiteral("made.b")), VARIANT_TRUE);
    EXPECT_EQ(eval(QStringLiteral("made.d")), variant(3.5));
    // The native value wins over one stored on the wrapper later.
    EXPECT_EQ(eval(QStringLiteral("made.a = 1.5; made.a")), variant(5));
    EXPECT_EQ(eval(QStringLiteral("made.never")), VARIANT_NULL); // undefined
    EXPECT_EQ(eval(QStringLiteral("typeof made.never")), variant(QStringLiteral("undefined")));
}

// A node whose type masks name one accepted type, several, an unknown member,
// a method, and a method bit mixed with a type; it records the native writes.
class TypedNode : public MemNode
{
public:
    TypedNode() : MemNode(QStringLiteral("typed")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("real"))
            return VARIANT_TYPE_DOUBLE;
        if (name == QLatin1String("flag"))
            return VARIANT_TYPE_BOOL | VARIANT_TYPE_INT;
        if (name == QLatin1String("sealed"))
            return VARIANT_TYPE_INVALID;
        if (name == QLatin1String("run"))
            return VARIANT_TYPE_METHOD;
        if (name == QLatin1String("mixed"))
            return VARIANT_TYPE_METHOD | VARIANT_TYPE_STRING;
        return MemNode::getSupportedTypes(name);
    }
    bool setNativeProperty(const QString &name, const variant &value) override
    {
        mWrites << name + QLatin1Char(':') + QString::number(value.type());
        return MemNode::setNativeProperty(name, value);
    }
    QStringList mWrites;
};

TEST_F(JSNodeTest, TheTypeMaskDecidesWhetherAWriteGoesNative)
{
    struct Row
    {
        const char *script;      // writes, then reads back
        const char *nativeWrites; // what reached setNativeProperty
        variant read;
    };
    const Row rows[] = {
        {"typed.real = 2.5; typed.real", "real:64", variant(2.5)},
        {"typed.real = 2; typed.real", "", variant(2)},
        {"typed.real = true; typed.real", "", VARIANT_TRUE},
        {"typed.real = 'x'; typed.real", "", variant(QStringLiteral("x"))},
        {"typed.real = new Node(); typeof typed.real", "", variant(QStringLiteral("object"))},
        {"typed.real = {}; typeof typed.real", "", variant(QStringLiteral("object"))},
        {"typed.real = Math.max; typeof typed.real", "", variant(QStringLiteral("function"))},
        // Null and undefined go to any property that is no method and not unknown.
        {"typed.real = null; typed.real", "real:2", VARIANT_NULL},
        {"typed.real = undefined; typeof typed.real", "real:2", variant(QStringLiteral("undefined"))},
        {"typed.flag = true; typed.flag", "flag:32", VARIANT_TRUE},
        {"typed.flag = -0; typed.flag", "flag:16", variant(0)},
        {"typed.flag = 2147483648; typed.flag", "", variant(2147483648.0)},
        {"typed.sealed = 5; typed.sealed", "", variant(5)},
        {"typed.sealed = null; typed.sealed", "", VARIANT_NULL},
        {"typed.mixed = 'x'; typed.mixed", "", variant(QStringLiteral("x"))},
        // A native method cannot be replaced: the value stays on the wrapper, unseen.
        {"typed.run = 1; typeof typed.run", "", variant(QStringLiteral("function"))},
        {"typed.run = null; typeof typed.run", "", variant(QStringLiteral("function"))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        variant typed(new TypedNode);
        defineGlobal("typed", typed.nodeValue());
        EXPECT_EQ(eval(QLatin1String(row.script)), row.read);
        EXPECT_EQ(static_cast<TypedNode *>(typed.nodeValue())->mWrites.join(QLatin1Char(' ')),
                  QLatin1String(row.nativeWrites));
    }
}

TEST_F(JSNodeTest, ChildrenLengthAndIndexedAccess)
{
    EXPECT_EQ(eval(QStringLiteral("var list = new Node(); list.length")), variant(0));
    EXPECT_EQ(eval(QStringLiteral("list.append(new Node()); list.length")), variant(1));
    // The same wrapper comes back for the same node.
    EXPECT_EQ(eval(QStringLiteral("var child = new Node(); list.append(child); list[1] === child")),
              VARIANT_TRUE);
    // An indexed write at the end appends; past it, nothing happens.
    EXPECT_EQ(eval(QStringLiteral("list[2] = 'third'; list[7] = 'lost'; list.length")), variant(3));
    EXPECT_EQ(eval(QStringLiteral("list[2]")), variant(QStringLiteral("third")));
    // Outside the children the node answers invalid, which scripts see as null.
    EXPECT_EQ(eval(QStringLiteral("list[5] === null")), VARIANT_TRUE);
    EXPECT_EQ(eval(QStringLiteral("list.remove(child).length")), variant(2));
}

TEST_F(JSNodeTest, SpecialNamesHideNativeMembers)
{
    variant calculator(new Calculator);
    calculator.nodeValue()->setChild(0, variant(1));
    defineGlobal("calculator", calculator.nodeValue());
    // The child count, not the native 99.
    EXPECT_EQ(eval(QStringLiteral("calculator.length")), variant(1));
    EXPECT_EQ(eval(QStringLiteral("String(calculator.equals)")),
              variant(QStringLiteral("[Node method: equals]")));
    EXPECT_EQ(eval(QStringLiteral("String(calculator.invalidateWrapper)")),
              variant(QStringLiteral("[Node method: invalidateWrapper]")));
}

TEST_F(JSNodeTest, MethodObjectsAreNewEachReadAndStayBoundToTheirNode)
{
    variant calculator(new Calculator);
    auto *native = static_cast<Calculator *>(calculator.nodeValue());
    defineGlobal("calc", native);
    EXPECT_EQ(eval(QStringLiteral("calc.sum === calc.sum")), VARIANT_FALSE);
    EXPECT_EQ(eval(QStringLiteral("typeof calc.sum")), variant(QStringLiteral("function")));
    EXPECT_EQ(eval(QStringLiteral("String(calc.sum)")), variant(QStringLiteral("[Node method: sum]")));
    EXPECT_EQ(eval(QStringLiteral("calc.sum(1, 2, 3)")), variant(6));
    // Called later, with another receiver, it still calls the node it came from.
    EXPECT_EQ(eval(QStringLiteral("var detached = calc.sum; var other = {f: detached};"
                                  "other.f(4, 5) + detached(1)")),
              variant(10));
    EXPECT_EQ(native->mCalls, 3);
    // A property the node types as double takes only doubles.
    EXPECT_EQ(eval(QStringLiteral("calc.answer = 42.5; calc.answer = 7; calc.answer")), variant(42.5));
    EXPECT_EQ(native->getNativeProperty(QStringLiteral("answer")), variant(42.5));
}

TEST_F(JSNodeTest, EqualsComparesNodes)
{
    struct Row
    {
        const char *script;
        bool expected;
    };
    const Row rows[] = {
        {"var one = new Node(); one.equals(one)", true},
        {"one.equals(new Node())", false},
        {"one.equals()", false},
        {"one.equals(5)", false},
        {"one.equals(one, one)", false},
        {"one.equals({})", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        EXPECT_EQ(eval(QLatin1String(row.script)), variant(row.expected));
    }
}

TEST_F(JSNodeTest, TextFormsAndStringsAcrossTheBridge)
{
    variant holder(new MemNode(QStringLiteral("holder")));
    Node *node = holder.nodeValue();
    node->setNativeProperty(QStringLiteral("nullText"), variant(QString()));
    node->setNativeProperty(QStringLiteral("emptyText"), variant(QStringLiteral("")));
    defineGlobal("holder", node);
    EXPECT_EQ(eval(QStringLiteral("String(holder)")), variant(variant(node).toString()));
    EXPECT_EQ(eval(QStringLiteral("holder + ''")), variant(node->toString()));
    EXPECT_EQ(eval(QStringLiteral("typeof holder.nullText")), variant(QStringLiteral("undefined")));
    EXPECT_EQ(eval(QStringLiteral("holder.emptyText === ''")), VARIANT_TRUE);
    // Characters beyond Latin-1 cross unchanged in values.
    EXPECT_EQ(eval(QStringLiteral("holder.greek = '\\u03b1\\u03b2'; holder.greek.length")), variant(2));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("greek")), variant(QString::fromUtf8("\xce\xb1\xce\xb2")));
}

TEST_F(JSNodeTest, NodeIsAConstructorOnly)
{
    EXPECT_EQ(eval(QStringLiteral("typeof new Node()")), variant(QStringLiteral("object")));
    EXPECT_EQ(eval(QStringLiteral("Node()")), VARIANT_INVALID); // TypeError: not callable
}

TEST_F(JSNodeTest, OneWrapperPerNodeProtectedWhileNativeCodeHoldsTheNode)
{
    auto deletions = std::make_shared<int>(0);
    variant held(new CountingMemNode(deletions));
    Node *node = held.nodeValue();
    mPlayer->root(QStringLiteral("vc"))->setChild(0, held);
    // Scripts store a value on the wrapper, then let go of every reference.
    EXPECT_EQ(eval(QStringLiteral("var w = view[0]; w.note = true; w === view[0]")), VARIANT_TRUE);
    eval(QStringLiteral("w = null"));
    EXPECT_EQ(node->getRefCount(), 3); // held, the view's child, the wrapper
    // A twin that native code lets go of: its wrapper goes at the next collection
    // that frees unreferenced wrappers, and that collection is the test's.
    auto twinDeletions = std::make_shared<int>(0);
    {
        variant twin(new CountingMemNode(twinDeletions));
        mPlayer->root(QStringLiteral("vc"))->setChild(1, twin);
        eval(QStringLiteral("view[1].note = true"));
        mPlayer->root(QStringLiteral("vc"))->setChild(1, VARIANT_NULL);
    }
    ASSERT_TRUE(collectUntil([&] { return *twinDeletions == 1; }));
    // The wrapper survived, with what was stored on it.
    EXPECT_EQ(eval(QStringLiteral("view[0].note")), VARIANT_TRUE);

    // Once only the wrapper holds the node, collecting the wrapper frees the node.
    mPlayer->root(QStringLiteral("vc"))->setChild(0, VARIANT_NULL);
    held = VARIANT_NULL;
    EXPECT_EQ(*deletions, 0);
    EXPECT_TRUE(collectUntil([&] { return *deletions == 1; }));
}

TEST_F(JSNodeTest, CollectingAnInvalidatedWrapperLeavesTheNewWrapperThePeer)
{
    variant parent(new MemNode(QStringLiteral("parent")));
    variant child(new MemNode(QStringLiteral("child")));
    Node *childNode = child.nodeValue();
    static_cast<MemNode *>(parent.nodeValue())->append(child);
    defineGlobal("invalidatedParent", parent.nodeValue());

    EXPECT_EQ(eval(QStringLiteral(
                  "(function(){ var old = invalidatedParent[0]; old.tag = 'old';"
                  "  old.invalidateWrapper();"
                  "  var fresh = invalidatedParent[0]; fresh.tag = 'new';"
                  "  return fresh !== old && typeof fresh.tag === 'string' && fresh.tag === 'new'; })()")),
              VARIANT_TRUE);
    // child, parent's list, the new wrapper: the old wrapper is gone once collected.
    EXPECT_TRUE(collectUntil([&] { return childNode->getRefCount() == 3; }));
    ASSERT_NE(childNode->getPrivate(), nullptr);
    EXPECT_EQ(eval(QStringLiteral("invalidatedParent[0].tag")), variant(QStringLiteral("new")));
}

TEST_F(JSNodeTest, AWrapperWithoutANodeAnswersUndefinedAndLogs)
{
    vesktest::CaptureFd err(2);
    {
        KJS::JSLock lock;
        JSNode *empty = new JSNode(nullptr, nullptr);
        KJS::ExecState *exec = context()->mInterpreter->globalExec();
        EXPECT_TRUE(KJS::JSValue::isUndefined(empty->get(exec, KJS::Identifier("x"))));
        empty->put(exec, KJS::Identifier("x"), KJS::jsNumber(1), KJS::None);
        EXPECT_EQ(empty->getLength(exec), 0);
        EXPECT_TRUE(KJS::JSValue::isString(empty->defaultValue(exec, KJS::StringType)));
    }
    const QByteArray log = err.text();
    EXPECT_TRUE(log.contains("Get property: JSNode has no native peer")) << log.constData();
    EXPECT_TRUE(log.contains("Set property: JSNode has no native peer")) << log.constData();
}

} // namespace
} // namespace scripttest
