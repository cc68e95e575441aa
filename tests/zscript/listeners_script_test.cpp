// Script listeners of native observables: a view-information node telling a
// script node of every property write.
#include "core/viewinfonode.h"

#include "script_fixture.h"

namespace scripttest {
namespace {

class ScriptListenerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mInfo = new ViewInfoNode;
        mHeld = variant(mInfo);
        defineGlobal("info", mInfo);
        eval(QStringLiteral("var heard = [];"
                            "var listener = new Node();"
                            "listener.handle = function(a, b, c) { heard.push(a + '|' + b + '|' + c); };"));
    }
    ViewInfoNode *mInfo = nullptr;
    variant mHeld;
};

TEST_F(ScriptListenerTest, AScriptListenerHearsEveryWrite)
{
    EXPECT_EQ(eval(QStringLiteral("info.addListener(listener)")), VARIANT_TRUE);
    EXPECT_EQ(eval(QStringLiteral("info.addListener(listener)")), VARIANT_FALSE);
    EXPECT_EQ(eval(QStringLiteral("info.addListener('listener')")), VARIANT_FALSE);
    // A plain script object is no node: it cannot listen.
    EXPECT_EQ(eval(QStringLiteral("info.addListener({handle: function(a, b, c) {}})")), VARIANT_FALSE);
    EXPECT_EQ(mInfo->listenerCount(), 1);

    eval(QStringLiteral("info.title = 'Inbox'; info.title = 'Inbox'; info.count = 3;"
                        "info.append(new Node()); info[1] = new Node();"));
    // Native writes notify the same way, synchronously.
    mInfo->setNativeProperty(QStringLiteral("state"), variant(QStringLiteral("ready")));
    EXPECT_EQ(eval(QStringLiteral("heard.join(';')")),
              variant(QStringLiteral("VIEW_INFO_UPDATED|title|Inbox;VIEW_INFO_UPDATED|title|Inbox;"
                                     "VIEW_INFO_UPDATED|count|undefined;VIEW_INFO_UPDATED|state|ready")));
    EXPECT_EQ(eval(QStringLiteral("info.title + info.count")), variant(QStringLiteral("Inbox3")));

    EXPECT_EQ(eval(QStringLiteral("info.removeListener(listener)")), VARIANT_TRUE);
    EXPECT_EQ(eval(QStringLiteral("info.removeListener(listener)")), VARIANT_FALSE);
    eval(QStringLiteral("info.quiet = 'yes'"));
    EXPECT_EQ(eval(QStringLiteral("heard.length")), variant(4));
}

TEST_F(ScriptListenerTest, ListenersSurviveCollectionWhileRegistered)
{
    // A node that only its script wrapper holds: once it is gone, a collection that
    // frees unreferenced wrappers has run, and the listener's would have gone with it.
    auto controlDeletions = std::make_shared<int>(0);
    {
        variant control(new CountingMemNode(controlDeletions));
        defineGlobal("control", control.nodeValue());
    }
    eval(QStringLiteral("info.addListener(listener); listener = null; control = null;"));
    ASSERT_TRUE(collectUntil([&] { return *controlDeletions == 1; }));
    eval(QStringLiteral("info.after = 'collection'"));
    EXPECT_EQ(eval(QStringLiteral("heard.join(';')")),
              variant(QStringLiteral("VIEW_INFO_UPDATED|after|collection")));
}

TEST_F(ScriptListenerTest, ScriptListenersMayUnregisterDuringTheWalk)
{
    eval(QStringLiteral(
        "var calls = '';"
        "function make(name, action) { var l = new Node();"
        "  l.handle = function() { calls += name; if (action) action(); }; return l; }"
        "var first, second, third;"
        "first = make('1', function() { info.removeListener(first); });"
        "second = make('2', function() { info.removeListener(third); });"
        "third = make('3');"
        "info.addListener(first); info.addListener(second); info.addListener(third);"
        "info.x = 'a'; calls += '/'; info.x = 'b';"));
    EXPECT_EQ(eval(QStringLiteral("calls")), variant(QStringLiteral("12/2")));
}

} // namespace
} // namespace scripttest
