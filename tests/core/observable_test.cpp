// Observables, listener nodes and view-information nodes: registration,
// synchronous and posted notification, and listeners that change the lists
// while they are being called.
#include "core/listenernode.h"
#include "core/memnode.h"
#include "core/observable.h"
#include "core/viewinfonode.h"
#include "node_fixtures.h"

#include "capture.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A native listener that writes its name and the arguments of every call into
// a shared log, then runs an optional action.
class RecordingListener : public ListenerNode
{
public:
    RecordingListener(const QString &name, QStringList *log,
                      const QString &callback = Observable::handleMethodName())
        : ListenerNode(callback), mName(name), mLog(log)
    {
    }
    variant handle(int argc, variant *argv) override
    {
        QStringList parts{mName};
        for (int i = 0; i < argc; ++i)
            parts << (argv[i].text().isNull() ? QStringLiteral("<null>") : argv[i].toString());
        if (mAction)
            mAction();
        // After the action, which may have unregistered this listener: it must
        // still be alive here.
        mLog->append(parts.join(QLatin1Char(' ')));
        return VARIANT_NULL;
    }
    std::function<void()> mAction;

private:
    QString mName;
    QStringList *mLog;
};

class ObservableTest : public ::testing::Test
{
protected:
    // A listener registered with the observable, held only by its list.
    RecordingListener *listen(const QString &name)
    {
        auto *listener = new RecordingListener(name, &mLog);
        variant argument(listener);
        EXPECT_EQ(mObservable.addListener(1, &argument), VARIANT_TRUE);
        return listener;
    }
    bool remove(Node *listener)
    {
        variant argument(listener);
        return mObservable.removeListener(1, &argument) == VARIANT_TRUE;
    }
    QStringList notify(const QString &event)
    {
        mLog.clear();
        variant argument(event);
        EXPECT_EQ(mObservable.callListeners(1, &argument), VARIANT_NULL);
        return mLog;
    }

    Observable mObservable;
    QStringList mLog;
};

TEST_F(ObservableTest, RegistrationAnswers)
{
    variant listener(new RecordingListener(QStringLiteral("a"), &mLog));
    variant text(QStringLiteral("propertyName"));
    variant number(3);
    EXPECT_EQ(mObservable.addListener(1, &listener), VARIANT_TRUE);
    EXPECT_EQ(mObservable.addListener(1, &listener), VARIANT_FALSE);
    EXPECT_EQ(mObservable.addListener(1, &text), VARIANT_FALSE);
    EXPECT_EQ(mObservable.addListener(0, &listener), VARIANT_FALSE);
    EXPECT_EQ(mObservable.addListener(1, nullptr), VARIANT_FALSE);
    EXPECT_EQ(mObservable.listenerCount(), 1);
    EXPECT_EQ(notify(QStringLiteral("e")), QStringList{QStringLiteral("a e")});

    variant pair[] = {listener, text};
    variant reversed[] = {text, listener};
    EXPECT_EQ(mObservable.addPropertyListener(2, pair), VARIANT_TRUE);
    EXPECT_EQ(mObservable.addPropertyListener(2, pair), VARIANT_TRUE);
    EXPECT_EQ(mObservable.propertyListenerCount(QStringLiteral("propertyName")), 1);
    EXPECT_EQ(mObservable.addPropertyListener(2, reversed), VARIANT_FALSE);
    EXPECT_EQ(mObservable.addPropertyListener(1, pair), VARIANT_FALSE);
    EXPECT_EQ(mObservable.addPropertyListener(2, nullptr), VARIANT_FALSE);

    // Removal: of an unregistered value, for a property that never had a list.
    EXPECT_EQ(mObservable.removeListener(1, &number), VARIANT_FALSE);
    variant other[] = {listener, variant(QStringLiteral("other"))};
    EXPECT_EQ(mObservable.removePropertyListener(2, other), VARIANT_FALSE);
    EXPECT_EQ(mObservable.removePropertyListener(2, pair), VARIANT_TRUE);
    EXPECT_EQ(mObservable.removePropertyListener(2, pair), VARIANT_FALSE);
    EXPECT_EQ(mObservable.removeListener(1, &listener), VARIANT_TRUE);
    EXPECT_EQ(mObservable.removeListener(1, &listener), VARIANT_FALSE);
    EXPECT_EQ(mObservable.removeListener(2, &listener), VARIANT_FALSE);
    EXPECT_TRUE(notify(QStringLiteral("e")).isEmpty());
}

TEST_F(ObservableTest, PropertyListenersHearTheirPropertysName)
{
    auto *listener = new RecordingListener(QStringLiteral("p"), &mLog,
                                           Observable::propertyChangedMethodName());
    variant args[] = {variant(listener), variant(QStringLiteral("currentSkin"))};
    ASSERT_EQ(mObservable.addPropertyListener(2, args), VARIANT_TRUE);
    EXPECT_EQ(mObservable.callPropertyListeners(QStringLiteral("other")), VARIANT_NULL);
    EXPECT_TRUE(mLog.isEmpty());
    EXPECT_EQ(mObservable.callPropertyListeners(QStringLiteral("currentSkin")), VARIANT_NULL);
    EXPECT_EQ(mLog, QStringList{QStringLiteral("p currentSkin")});
}

TEST_F(ObservableTest, ARefusedPropertyGetsNoList)
{
    class Picky : public Observable
    {
        bool propertyIsSupported(const QString &name) override { return name == QLatin1String("ok"); }
    } picky;
    variant listener(new RecordingListener(QStringLiteral("a"), &mLog));
    variant refused[] = {listener, variant(QStringLiteral("no"))};
    variant accepted[] = {listener, variant(QStringLiteral("ok"))};
    EXPECT_EQ(picky.addPropertyListener(2, refused), VARIANT_FALSE);
    EXPECT_EQ(picky.addPropertyListener(2, accepted), VARIANT_TRUE);
    EXPECT_EQ(picky.propertyListenerCount(QStringLiteral("no")), 0);
}

// Listeners a to d; one of them changes the list during the first notification.
TEST_F(ObservableTest, ChangesDuringAWalkSkipAndRepeatNothing)
{
    struct Row
    {
        const char *name;
        int actor;          // the listener that acts
        const char *action; // "remove N", "add", "notify"
        const char *first;  // who is called in the first notification
        const char *second; // and in the next
    };
    const Row rows[] = {
        {"removes itself", 1, "remove 1", "abcd", "acd"},
        {"first removes itself", 0, "remove 0", "abcd", "bcd"},
        {"last removes itself", 3, "remove 3", "abcd", "abc"},
        {"removes the next", 1, "remove 2", "abd", "abd"},
        {"removes the previous", 2, "remove 0", "abcd", "bcd"},
        {"removes all", 1, "remove all", "ab", ""},
        {"adds one", 1, "add", "abcde", "abcde"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Observable observable;
        QString calls;
        QList<Node *> listeners;
        bool acted = false;
        for (const char *name : {"a", "b", "c", "d"}) {
            auto *listener = new RecordingListener(QLatin1String(name), &mLog);
            listener->mAction = [&calls, name] { calls += QLatin1String(name); };
            variant argument(listener);
            observable.addListener(1, &argument);
            listeners << listener;
        }
        auto removeAt = [&](int index) {
            variant argument(listeners.at(index));
            observable.removeListener(1, &argument);
        };
        const QString action = QLatin1String(row.action);
        static_cast<RecordingListener *>(listeners.at(row.actor))->mAction = [&, action] {
            calls += QString(QChar('a' + row.actor));
            if (acted)
                return;
            acted = true;
            if (action == QLatin1String("add")) {
                auto *added = new RecordingListener(QStringLiteral("e"), &mLog);
                added->mAction = [&calls] { calls += QLatin1Char('e'); };
                variant argument(added);
                observable.addListener(1, &argument);
            } else if (action == QLatin1String("remove all")) {
                for (int i = 0; i < 4; ++i)
                    removeAt(i);
            } else {
                removeAt(action.mid(7).toInt());
            }
        };
        variant event(QStringLiteral("e"));
        observable.callListeners(1, &event);
        EXPECT_EQ(calls, QLatin1String(row.first));
        calls.clear();
        observable.callListeners(1, &event);
        EXPECT_EQ(calls, QLatin1String(row.second));
    }
}

TEST_F(ObservableTest, NestedWalksEachGoOnFromWhereTheyAre)
{
    // b starts a second walk; during it, c removes a and itself.
    RecordingListener *a = listen(QStringLiteral("a"));
    RecordingListener *b = listen(QStringLiteral("b"));
    RecordingListener *c = listen(QStringLiteral("c"));
    listen(QStringLiteral("d"));
    bool nested = false;
    b->mAction = [&] {
        if (nested)
            return;
        nested = true;
        variant inner(QStringLiteral("inner"));
        mObservable.callListeners(1, &inner);
    };
    c->mAction = [&, a, c] {
        remove(a);
        remove(c);
    };
    EXPECT_EQ(notify(QStringLiteral("outer")),
              (QStringList{QStringLiteral("a outer"), QStringLiteral("a inner"),
                           QStringLiteral("b inner"), QStringLiteral("c inner"),
                           QStringLiteral("d inner"), QStringLiteral("b outer"),
                           QStringLiteral("d outer")}));
    EXPECT_EQ(notify(QStringLiteral("again")),
              (QStringList{QStringLiteral("b again"), QStringLiteral("d again")}));
}

TEST_F(ObservableTest, ARemovalOutsideAWalkDoesNotAffectTheNextWalk)
{
    RecordingListener *a = listen(QStringLiteral("a"));
    listen(QStringLiteral("b"));
    listen(QStringLiteral("c"));
    EXPECT_TRUE(remove(a));
    EXPECT_EQ(notify(QStringLiteral("e")), (QStringList{QStringLiteral("b e"), QStringLiteral("c e")}));
}

TEST_F(ObservableTest, PostedCallsRunFromTheEventLoop)
{
    listen(QStringLiteral("a"));
    auto *listener = new RecordingListener(QStringLiteral("p"), &mLog,
                                           Observable::propertyChangedMethodName());
    variant args[] = {variant(listener), variant(QStringLiteral("x"))};
    mObservable.addPropertyListener(2, args);

    variant event(QStringLiteral("posted"));
    mObservable.safeCallListeners(1, &event);
    event = variant(QStringLiteral("changed")); // the call has its own copy
    mObservable.safeCallPropertyListeners(QStringLiteral("x"));
    mObservable.safeCallPropertyListeners(QStringLiteral("no list"));
    EXPECT_TRUE(mLog.isEmpty());
    EXPECT_TRUE(vesktest::waitFor([&] { return mLog.size() == 2; }));
    EXPECT_EQ(mLog, (QStringList{QStringLiteral("a posted"), QStringLiteral("p x")}));

    // Calls still queued when the observable goes are dropped with it.
    int deletions = 0;
    {
        Observable doomed;
        variant counted(new CountingNode(&deletions));
        doomed.addListener(1, &counted);
        doomed.safeCallListeners(1, &event);
    }
    EXPECT_EQ(deletions, 1);
    QCoreApplication::processEvents();
}

TEST(ListenerNodeTest, AnswersItsCallbackNameOnly)
{
    QStringList log;
    variant held(new RecordingListener(QStringLiteral("l"), &log));
    Node *listener = held.nodeValue();
    EXPECT_EQ(listener->getName(), QString(""));
    EXPECT_EQ(listener->getSupportedTypes(QStringLiteral("handle")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(listener->getSupportedTypes(QStringLiteral("propertyChanged")), 400u);
    EXPECT_EQ(listener->callNative(QStringLiteral("propertyChanged"), 0, nullptr), VARIANT_INVALID);
    // Node::call runs handle natively, whatever the peer would answer.
    RecordingBridge bridge;
    listener->setPrivate(&bridge);
    variant argument(QStringLiteral("x"));
    EXPECT_EQ(listener->call(QStringLiteral("handle"), 1, &argument), VARIANT_NULL);
    EXPECT_EQ(log, QStringList{QStringLiteral("l x")});
    EXPECT_TRUE(bridge.mLog.isEmpty());
    listener->setPrivate(nullptr);
}

TEST(ViewInfoNodeTest, EveryPropertyWriteNotifies)
{
    QStringList log;
    variant info(new ViewInfoNode);
    Node *node = info.nodeValue();
    variant listener(new RecordingListener(QStringLiteral("l"), &log));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("addListener")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("removeListener")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("append")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("title")), 400u);

    variant text(QStringLiteral("listener"));
    EXPECT_EQ(node->callNative(QStringLiteral("addListener"), 1, &text), VARIANT_FALSE);
    EXPECT_EQ(node->callNative(QStringLiteral("addListener"), 1, &listener), VARIANT_TRUE);
    EXPECT_EQ(node->callNative(QStringLiteral("addListener"), 1, &listener), VARIANT_FALSE);

    EXPECT_TRUE(node->setNativeProperty(QStringLiteral("title"), variant(QStringLiteral("Inbox"))));
    EXPECT_TRUE(node->setNativeProperty(QStringLiteral("title"), variant(QStringLiteral("Inbox"))));
    node->setNativeProperty(QStringLiteral("count"), variant(3));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("title")), variant(QStringLiteral("Inbox")));
    variant child(new MemNode(QStringLiteral("child")));
    node->callNative(QStringLiteral("append"), 1, &child);
    node->setChild(1, child);
    EXPECT_EQ(log, (QStringList{QStringLiteral("l VIEW_INFO_UPDATED title Inbox"),
                                QStringLiteral("l VIEW_INFO_UPDATED title Inbox"),
                                QStringLiteral("l VIEW_INFO_UPDATED count <null>")}));

    EXPECT_EQ(node->callNative(QStringLiteral("removeListener"), 1, &listener), VARIANT_TRUE);
    node->setNativeProperty(QStringLiteral("quiet"), variant(1));
    EXPECT_EQ(log.size(), 3);
}

} // namespace
