#pragma once
// Shared by the script tests: evaluating text through the process's Scripting,
// a stand-in for the player's data source, nodes that report their deletion,
// and collecting garbage until a condition holds.
#include "core/datasource.h"
#include "core/memnode.h"
#include "core/variant.h"
#include "zscript/scripting.h"

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// How gtest shows a variant in a failure message.
inline void PrintTo(const variant &value, std::ostream *out)
{
    *out << "variant(type " << value.type() << ", \"" << value.toString().toLatin1().constData()
         << "\")";
}

namespace scripttest {

// A memory node that counts its deletions. The counter is shared: a wrapper
// that the collector keeps longer than expected may delete the node after the
// test that made it has ended.
class CountingMemNode : public MemNode
{
public:
    explicit CountingMemNode(std::shared_ptr<int> deletions,
                             const QString &name = QStringLiteral("counted"))
        : MemNode(name), mDeletions(std::move(deletions))
    {
    }
    ~CountingMemNode() override { ++*mDeletions; }

private:
    std::shared_ptr<int> mDeletions;
};

// Stands in for the player's data source "player": its roots "vc", "fc",
// "view", "defaultEvents", "systemEvents" and "doc" are memory nodes named
// after them; any other root name answers null.
class StandInPlayerSource : public DataSource
{
public:
    StandInPlayerSource();
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return DataSource::queryInterface(id, out);
    }
    variant getRootNode(const QString &name) override { return mRoots.value(name, VARIANT_NULL); }
    Node *root(const QString &name) const { return mRoots.value(name).nodeValue(); }

private:
    QHash<QString, variant> mRoots;
};

// Each test runs with a stand-in "player" registered and leaves the registry
// empty. Scripts run in the process's one Scripting.
class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static Scripting *scripting() { return Scripting::getScripting(); }
    static ZScriptContext *context() { return scripting()->getContext(); }

    // The completion value of the text.
    static variant eval(const QString &text);
    // Puts the node's wrapper on the global object under the name.
    static void defineGlobal(const char *name, Node *node);
    // Garbage collection from a cleared stack. The collector scans the stack
    // conservatively, and stale pointers that earlier calls left in the frames
    // it will scan would keep objects alive; both are inlined into the test so
    // that no frame of theirs lies between the test and the cleared area.
    __attribute__((always_inline)) static void collect()
    {
        clearStackBelowCaller();
        collectNow();
    }
    // Collects garbage until the condition holds, a bounded number of times.
    __attribute__((always_inline)) static bool
    collectUntil(const std::function<bool()> &condition)
    {
        clearStackBelowCaller();
        return collectRoundsUntil(condition);
    }

    StandInPlayerSource *mPlayer = nullptr;

private:
    static void collectNow();
    static bool collectRoundsUntil(const std::function<bool()> &condition);
};

} // namespace scripttest
