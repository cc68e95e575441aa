// Who deletes a script listener. The bindings hand every JsEventListener they
// make to an element's list (with the ownership flag) or to a timer and never
// touch it again; for a removal they make a temporary listener, pass it and
// delete it themselves. The lists match with equals and delete what an equal
// registration replaces or a removal takes, after any delivery in progress,
// and the document deletes the rest when it goes. Counting listeners around
// real script functions check that each one is deleted exactly once.
#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/timers/timer.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/jseventlistener.h"
#include "svg/udom/svgelement.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/collector.h>
#include <kjs/interpreter.h>
#include <kjs/object.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using TIRN::MMS::Event;
using TIRN::XML::XMLElement;

namespace {

// What happened to the listeners of one test, by serial number.
struct Ledger {
    std::vector<int> deletions;     // times each listener was deleted
    std::vector<int> running;       // handleEvent frames of each listener on the stack
    std::vector<int> deletedRunning; // deletions that happened under its own handleEvent
};

class CountedListener : public JsEventListener
{
public:
    // What a listener does after its script function ran, once.
    typedef std::function<void()> Action;

    CountedListener(Ledger &ledger, KJS::Interpreter *interpreter, KJS::JSValue *value)
        : JsEventListener(interpreter, value), mLedger(ledger), mSerial(ledger.deletions.size())
    {
        ledger.deletions.push_back(0);
        ledger.running.push_back(0);
        ledger.deletedRunning.push_back(0);
    }
    ~CountedListener() override
    {
        ++mLedger.deletions[mSerial];
        if (mLedger.running[mSerial] != 0)
            ++mLedger.deletedRunning[mSerial];
    }

    void handleEvent(Event *event) override
    {
        // Only locals after the action: it may let this listener go.
        Ledger &ledger = mLedger;
        const size_t serial = mSerial;
        Action action;
        action.swap(mAction);
        ++ledger.running[serial];
        JsEventListener::handleEvent(event);
        if (action)
            action();
        --ledger.running[serial];
    }

    size_t serial() const { return mSerial; }
    Action mAction;

private:
    Ledger &mLedger;
    const size_t mSerial;
};

// Where the bindings hand listeners over: the engine's own calls.
class ListenerTarget
{
public:
    virtual ~ListenerTarget() {}
    virtual const char *name() const = 0;
    virtual void add(JsEventListener *listener) = 0;
    virtual void remove(JsEventListener *temporary) = 0;
    virtual void fire() = 0;
};

// An element's list, registered with the ownership flag, fired by a click.
class ElementTarget : public ListenerTarget
{
public:
    explicit ElementTarget(XMLElement *element) : mNode(static_cast<SVGElement *>(SVGNode::addRef(element))) {}
    ~ElementTarget() override { SVGNode::deleteRef(mNode); }
    const char *name() const override { return "element"; }
    void add(JsEventListener *listener) override
    {
        unsigned error = 99;
        mNode->addEventListenerNS(nullptr, "click", listener, false, error, true);
        EXPECT_EQ(error, 0u);
    }
    void remove(JsEventListener *temporary) override
    {
        unsigned error = 99;
        mNode->removeEventListenerNS(nullptr, "click", temporary, false, error);
        EXPECT_EQ(error, 0u);
    }
    void fire() override
    {
        Event click;
        click.clear();
        click.code = Event::CLICK;
        TIRN::MMS::Element::dispatchEvent(mNode->element(), &click, false);
    }

private:
    SVGElement *mNode;
};

// A script timer of the document, fired by ticks of the document clock.
class TimerTarget : public ListenerTarget
{
public:
    explicit TimerTarget(TIRN::MMS::Timer *timer) : mTimer(timer), mTime(0)
    {
        mTimer->mDelay = 0;
        mTimer->mRepeatInterval = 10;
        mTimer->start();
    }
    const char *name() const override { return "timer"; }
    void add(JsEventListener *listener) override { mTimer->addEventListener(Event::TIMER, listener, nullptr, 1); }
    void remove(JsEventListener *temporary) override
    {
        mTimer->removeEventListener(Event::TIMER, temporary, nullptr);
    }
    // One firing per tick: the first tick fires at once, each later one
    // a period after the last.
    void fire() override
    {
        mTimer->executeTimer(mTime);
        mTime += 10;
    }

private:
    TIRN::MMS::Timer *mTimer;
    uint32_t mTime;
};

const char *const ScriptDocument =
    "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny'>"
    "<script>var heard = [];"
    "function a(evt) { heard.push('a:' + evt.type); }"
    "function b(evt) { heard.push('b:' + evt.type); }"
    "function c(evt) { heard.push('c:' + evt.type); }"
    "function d(evt) { heard.push('d:' + evt.type); }</script>"
    "<rect id='r' width='1' height='1'/>"
    "</svg>";

class ListenerOwnership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loader.reset(new vesktest::Loader);
        ASSERT_EQ(loader->load(ScriptDocument), 0);
        ASSERT_NE(loader->doc()->scriptEngine, nullptr);
        interpreter = loader->doc()->scriptEngine->mInterpreter;
    }

    KJS::JSValue *global(const char *name)
    {
        KJS::JSLock lock;
        return interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name));
    }
    CountedListener *listener(const char *function) { return new CountedListener(ledger, interpreter, global(function)); }
    // What the listeners' functions heard since the last call.
    std::string heard()
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = interpreter->globalExec();
        const KJS::Completion done = interpreter->evaluate("test", 0, "var h = heard.join(); heard = []; h");
        return KJS::JSValue::toString(done.value(), exec).ascii();
    }
    // A removal as the bindings make it: through a temporary listener
    // around the same function, deleted by the caller.
    void removeThroughTemporary(ListenerTarget &target, const char *function)
    {
        CountedListener *temporary = listener(function);
        target.remove(temporary);
        EXPECT_EQ(ledger.deletions[temporary->serial()], 0) << "the caller deletes its temporary";
        delete temporary;
    }

    // The registrations of one target up to the document's destruction;
    // answers the serials of the listeners it leaves registered.
    std::vector<size_t> exercise(ListenerTarget &target, const std::string &type);

    std::unique_ptr<vesktest::Loader> loader;
    KJS::Interpreter *interpreter = nullptr;
    Ledger ledger;
};

std::vector<size_t> ListenerOwnership::exercise(ListenerTarget &target, const std::string &type)
{
    // An equal registration replaces the first one, which goes at once.
    CountedListener *first = listener("a");
    const size_t firstSerial = first->serial();
    target.add(first);
    CountedListener *second = listener("a");
    const size_t kept = second->serial();
    target.add(second);
    EXPECT_EQ(ledger.deletions[firstSerial], 1);
    EXPECT_EQ(ledger.deletions[kept], 0);

    // A removal takes the registered listener; the temporary is the caller's.
    CountedListener *removed = listener("b");
    const size_t removedSerial = removed->serial();
    target.add(removed);
    removeThroughTemporary(target, "b");
    EXPECT_EQ(ledger.deletions[removedSerial], 1);
    target.fire();
    EXPECT_EQ(heard(), "a:" + type) << "the replaced and the removed listener hear nothing";

    // A listener that removes itself while it runs goes after the delivery.
    CountedListener *leaving = listener("c");
    const size_t leavingSerial = leaving->serial();
    int deletionsAfterRemoval = -1;
    leaving->mAction = [&] {
        removeThroughTemporary(target, "c");
        deletionsAfterRemoval = ledger.deletions[leavingSerial];
    };
    target.add(leaving);
    target.fire();
    EXPECT_EQ(deletionsAfterRemoval, 0) << "not deleted under its own handleEvent";
    EXPECT_EQ(ledger.deletions[leavingSerial], 1);
    EXPECT_EQ(heard(), "a:" + type + ",c:" + type);
    target.fire();
    EXPECT_EQ(heard(), "a:" + type);

    // A listener replaced by an equal registration while it runs, too.
    CountedListener *replaced = listener("d");
    const size_t replacedSerial = replaced->serial();
    size_t replacementSerial = 0;
    int deletionsAfterReplacement = -1;
    replaced->mAction = [&] {
        CountedListener *replacement = listener("d");
        replacementSerial = replacement->serial();
        target.add(replacement);
        deletionsAfterReplacement = ledger.deletions[replacedSerial];
    };
    target.add(replaced);
    target.fire();
    EXPECT_EQ(deletionsAfterReplacement, 0) << "not deleted under its own handleEvent";
    EXPECT_EQ(ledger.deletions[replacedSerial], 1);
    EXPECT_EQ(ledger.deletions[replacementSerial], 0);
    EXPECT_EQ(heard(), "a:" + type + ",d:" + type);
    target.fire();
    EXPECT_EQ(heard(), "a:" + type + ",d:" + type) << "the replacement is registered";

    return {kept, replacementSerial};
}

TEST_F(ListenerOwnership, ElementListsAndTimersDeleteEachListenerOnce)
{
    std::vector<size_t> registered;
    {
        ElementTarget element(loader->byId("r"));
        TimerTarget timer(loader->doc()->createTimer());
        const struct {
            ListenerTarget *target;
            const char *type;
        } targets[] = {{&element, "click"}, {&timer, "timer"}};
        for (const auto &t : targets) {
            SCOPED_TRACE(t.target->name());
            for (size_t serial : exercise(*t.target, t.type))
                registered.push_back(serial);
        }
    }
    for (size_t serial : registered)
        EXPECT_EQ(ledger.deletions[serial], 0) << "listener " << serial << " still registered";

    loader.reset(); // the document goes, with its element lists and timers
    for (size_t serial = 0; serial < ledger.deletions.size(); ++serial) {
        EXPECT_EQ(ledger.deletions[serial], 1) << "listener " << serial;
        EXPECT_EQ(ledger.deletedRunning[serial], 0) << "listener " << serial;
    }
    // The functions they held outlived the interpreter; the collector now
    // sweeps them without reaching into it.
    KJS::JSLock lock;
    KJS::Collector::collect();
}

} // namespace
