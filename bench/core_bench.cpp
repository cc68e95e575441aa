// Values and member tables measured side by side with Qt's own: copying and
// assigning a variant against a QVariant (integer, string and shared object),
// and calling a native method by name through a member table against
// QMetaObject::invokeMethod on an equivalent QObject.
#include "core/node.h"
#include "core/variant.h"

#include <QMetaObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

// The object a QVariant shares in the node cases: reference counted like a node.
struct Payload
{
    int value = 0;
};

} // namespace

Q_DECLARE_METATYPE(QSharedPointer<Payload>)

namespace {

// A node with no members, for the node cases of the value benchmarks.
class PlainNode : public Node
{
public:
    QString getName() override { return QStringLiteral("plain"); }
};

const QString kText = QStringLiteral("a string value of moderate length");

// ---- copying and assigning values --------------------------------------------

template <class Value>
void copyValue(benchmark::State &state, Value source)
{
    for (auto _ : state) {
        Value copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

// Two assignments per iteration, alternating values, so that each one replaces
// what the target held.
template <class Value>
void assignValue(benchmark::State &state, Value first, Value second)
{
    Value target;
    for (auto _ : state) {
        target = first;
        benchmark::DoNotOptimize(target);
        target = second;
        benchmark::DoNotOptimize(target);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_VariantCopy_Int(benchmark::State &state)
{
    copyValue(state, variant(42));
}
void BM_QVariantCopy_Int(benchmark::State &state)
{
    copyValue(state, QVariant(42));
}
void BM_VariantCopy_String(benchmark::State &state)
{
    copyValue(state, variant(kText));
}
void BM_QVariantCopy_String(benchmark::State &state)
{
    copyValue(state, QVariant(kText));
}
void BM_VariantCopy_Node(benchmark::State &state)
{
    copyValue(state, variant(new PlainNode));
}
void BM_QVariantCopy_Node(benchmark::State &state)
{
    copyValue(state, QVariant::fromValue(QSharedPointer<Payload>::create()));
}

void BM_VariantAssign_Int(benchmark::State &state)
{
    assignValue(state, variant(1), variant(2));
}
void BM_QVariantAssign_Int(benchmark::State &state)
{
    assignValue(state, QVariant(1), QVariant(2));
}
void BM_VariantAssign_String(benchmark::State &state)
{
    assignValue(state, variant(kText), variant(kText + QStringLiteral("!")));
}
void BM_QVariantAssign_String(benchmark::State &state)
{
    assignValue(state, QVariant(kText), QVariant(kText + QStringLiteral("!")));
}
void BM_VariantAssign_Node(benchmark::State &state)
{
    assignValue(state, variant(new PlainNode), variant(new PlainNode));
}
void BM_QVariantAssign_Node(benchmark::State &state)
{
    assignValue(state, QVariant::fromValue(QSharedPointer<Payload>::create()),
                QVariant::fromValue(QSharedPointer<Payload>::create()));
}

BENCHMARK(BM_VariantCopy_Int);
BENCHMARK(BM_QVariantCopy_Int);
BENCHMARK(BM_VariantCopy_String);
BENCHMARK(BM_QVariantCopy_String);
BENCHMARK(BM_VariantCopy_Node);
BENCHMARK(BM_QVariantCopy_Node);
BENCHMARK(BM_VariantAssign_Int);
BENCHMARK(BM_QVariantAssign_Int);
BENCHMARK(BM_VariantAssign_String);
BENCHMARK(BM_QVariantAssign_String);
BENCHMARK(BM_VariantAssign_Node);
BENCHMARK(BM_QVariantAssign_Node);

// ---- calling a method by name ------------------------------------------------
// The same twelve methods on both sides; the call goes to "scale", which sorts
// in the middle of the names, with two integer arguments and an integer result.

class TableNode : public Node
{
public:
    TableNode() { mpMetaNode = &table(); }
    QString getName() override { return QStringLiteral("table"); }

private:
    variant scale(int, variant *argv) { return variant(argv[0].intValue() * argv[1].intValue()); }
    variant other(int, variant *) { return VARIANT_NULL; }

    static MetaNode &table()
    {
        static MetaNode t = [] {
            MetaNode m;
            const char *const others[] = {"activate", "blur",  "close", "draw",  "erase", "focus",
                                          "hide",     "paint", "reset", "show",  "toggle"};
            for (const char *name : others)
                m.addMethod(QLatin1String(name), VARIANT_TYPE_NULL, &TableNode::other, 0, 0);
            m.addMethod(QStringLiteral("scale"), VARIANT_TYPE_INT, &TableNode::scale, 2, 2,
                        {VARIANT_TYPE_INT, VARIANT_TYPE_INT});
            return m;
        }();
        return t;
    }
};

class InvokableObject : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void activate() {}
    Q_INVOKABLE void blur() {}
    Q_INVOKABLE void close() {}
    Q_INVOKABLE void draw() {}
    Q_INVOKABLE void erase() {}
    Q_INVOKABLE void focus() {}
    Q_INVOKABLE void hide() {}
    Q_INVOKABLE void paint() {}
    Q_INVOKABLE void reset() {}
    Q_INVOKABLE int scale(int a, int b) { return a * b; }
    Q_INVOKABLE void show() {}
    Q_INVOKABLE void toggle() {}
};

void BM_CallNativeByName(benchmark::State &state)
{
    variant holder(new TableNode);
    Node *node = VARIANT_TO_NODE(holder);
    const QString name = QStringLiteral("scale");
    int factor = 3;
    for (auto _ : state) {
        variant args[] = {variant(factor), variant(7)};
        variant result = node->callNative(name, 2, args);
        benchmark::DoNotOptimize(result);
    }
}

void BM_QMetaObjectInvokeByName(benchmark::State &state)
{
    InvokableObject object;
    int factor = 3;
    for (auto _ : state) {
        int result = 0;
        QMetaObject::invokeMethod(&object, "scale", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                                  Q_ARG(int, factor), Q_ARG(int, 7));
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_CallNativeByName);
BENCHMARK(BM_QMetaObjectInvokeByName);

} // namespace

BENCHMARK_MAIN();

#include "core_bench.moc"
