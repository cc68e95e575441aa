// Listeners of the global context's clock: added and removed on the event loop
// through the canvas (event 6000) in posting order, attached and deleted at once,
// run first to last; deletion records.
#include "ui/core/attrlisteners.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList gCalls;

void note(TIRN::MMS::Element *, void *data)
{
    gCalls.append(QString::fromLatin1(static_cast<const char *>(data)));
}

char gFirst[] = "first";
char gSecond[] = "second";
char gThird[] = "third";

void *clock()
{
    return &GlobalContext::getContext()->mCurrentTime;
}

QStringList tick()
{
    gCalls.clear();
    GlobalContext::getContext()->attributeModified(clock());
    return gCalls;
}

// Each test starts and ends with an empty clock list.
class ClockListeners : public ::testing::Test
{
protected:
    void SetUp() override { GlobalContext::getContext()->mListeners[0].initialize(); }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        GlobalContext::getContext()->mListeners[0].initialize();
    }
};

TEST_F(ClockListeners, PostedChangesApplyInPostingOrderAndNeverTwice)
{
    SVGCanvas canvas;
    GlobalContext *context = GlobalContext::getContext();
    context->addListener(clock(), nullptr, note, gFirst);
    context->addListener(clock(), nullptr, note, gSecond);
    context->addListener(clock(), nullptr, note, gFirst);
    EXPECT_TRUE(tick().isEmpty()) << "nothing changes before the event loop runs";
    QCoreApplication::sendPostedEvents(&canvas);
    EXPECT_EQ(tick(), (QStringList{"second", "first"}));

    context->removeListener(clock(), nullptr, note, gThird); // not there: nothing changes
    context->removeListener(clock(), nullptr, note, gSecond);
    context->addListener(clock(), nullptr, note, gSecond);
    QCoreApplication::sendPostedEvents(&canvas);
    EXPECT_EQ(tick(), (QStringList{"first", "second"}));
}

TEST_F(ClockListeners, AddingWithoutACanvasDoesNothing)
{
    ASSERT_EQ(GlobalContext::getContext()->mCanvas, nullptr);
    GlobalContext::getContext()->addListener(clock(), nullptr, note, gFirst);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(tick().isEmpty());
}

TEST_F(ClockListeners, AttachAndDeleteActAtOnce)
{
    GlobalContext *context = GlobalContext::getContext();
    context->attachListener(clock(), nullptr, note, gFirst);
    context->attachListener(clock(), nullptr, note, gSecond);
    context->attachListener(clock(), nullptr, note, gFirst);
    EXPECT_EQ(tick(), (QStringList{"second", "first"}));
    context->deleteListener(clock(), nullptr, note, gSecond);
    EXPECT_EQ(tick(), QStringList{"first"});

    // A field that is not watched has no list: nothing happens.
    context->attachListener(&context->mFps, nullptr, note, gThird);
    context->attributeModified(&context->mFps);
    EXPECT_EQ(tick(), QStringList{"first"});
}

void deleteMyself(TIRN::MMS::Element *element, void *data)
{
    note(element, data);
    GlobalContext::getContext()->deleteListener(clock(), element, deleteMyself, data);
}

void addAnother(TIRN::MMS::Element *element, void *data)
{
    note(element, data);
    GlobalContext::getContext()->attachListener(clock(), nullptr, note, gThird);
}

TEST_F(ClockListeners, ARunningTickSeesTheListItStartedWith)
{
    GlobalContext *context = GlobalContext::getContext();
    context->attachListener(clock(), nullptr, addAnother, gFirst);
    context->attachListener(clock(), nullptr, deleteMyself, gSecond);
    EXPECT_EQ(tick(), (QStringList{"first", "second"}));
    EXPECT_EQ(tick(), (QStringList{"first", "third"}));
}

class Doomed : public DeletableObject
{
public:
    explicit Doomed(bool *deleted) : mDeleted(deleted) {}
    ~Doomed() override { *mDeleted = true; }

private:
    bool *mDeleted;
};

TEST_F(ClockListeners, DeletionRecordsDeleteOnTheEventLoop)
{
    SVGCanvas canvas;
    bool deleted = false;
    QCoreApplication::postEvent(&canvas, new AttrListenersQEvent(new Doomed(&deleted)));
    EXPECT_FALSE(deleted);
    QCoreApplication::sendPostedEvents(&canvas);
    EXPECT_TRUE(deleted);
}

} // namespace
