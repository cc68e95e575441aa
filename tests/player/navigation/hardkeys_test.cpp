// Hardware keys: keys that no widget consumed run the context methods of their names,
// from the canvas through the view's key handling; the end key; the key sequence
// that forces a garbage collection.
#include "navigation/views_support.h"

#include "capture.h"

#include "player/navigation/hardkeys.h"
#include "player/dispatch/zplayer.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVector>

using namespace playertest;

namespace {

class HardKeysTest : public ViewsTest
{
protected:
    void TearDown() override
    {
        eval("for (var k in keyLog) delete defaultEvents[k]; keyLog = {};");
        ViewsTest::TearDown();
    }

    // Gives every named key a default method that prints its name.
    void logEveryKey()
    {
        eval("var keyLog = {};");
        for (const HardKey &key : kHardKeys) {
            eval(QStringLiteral("keyLog.%1 = true; defaultEvents.%1 = function() {"
                                " println('key %1'); return true; };")
                     .arg(QLatin1String(key.name)));
        }
    }

    // What handling the codes printed.
    QByteArray press(const QVector<int> &codes)
    {
        vesktest::CaptureFd out(1);
        for (int code : codes)
            zPlayer->handleHardKeys(code);
        return out.text();
    }
};

void sendKey(QWidget *widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

TEST_F(HardKeysTest, TheSequence91Pound5ForcesAGarbageCollection)
{
    logEveryKey();
    const int nine = 0x39, one = 0x31, pound = 0x23, five = 0x35, unnamed = 0x1037;
    const struct
    {
        const char *label;
        QVector<int> codes;
        int collections;
    } cases[] = {
        {"in a row", {nine, one, pound, five}, 1},
        {"first key twice", {nine, nine, one, pound, five}, 0},
        {"a named key between", {nine, one, 0x32, pound, five}, 0},
        {"an unnamed key between", {nine, one, unnamed, pound, five}, 1},
        {"twice over", {nine, one, pound, five, nine, one, pound, five}, 2},
        {"out of order", {one, nine, pound, five}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        press({0x1004}); // start from the beginning of the sequence
        const QByteArray out = press(c.codes);
        EXPECT_EQ(out.count("Forcing GC\n"), c.collections) << out.constData();
        // Every named key still runs its method; the unnamed one nothing.
        int named = 0;
        for (int code : c.codes)
            named += hardKeyName(code).isNull() ? 0 : 1;
        EXPECT_EQ(out.count("key "), named) << out.constData();
        EXPECT_EQ(zPlayer->gcKeyIndex(), 0);
    }
    // The line of a collection is printed at level 5, with the source position.
    const QByteArray out = press({nine, one, pound, five});
    EXPECT_TRUE(out.contains("hardkeys.cpp:")) << out.constData();
    EXPECT_TRUE(out.contains("[~~~~GRENDAVOS~~~~]Forcing GC\n")) << out.constData();
    EXPECT_TRUE(out.contains("key nineKey\nkey oneKey\nkey poundKey\n")) << out.constData();
}

TEST_F(HardKeysTest, AKeyWithoutANameDoesNotMoveTheSequenceOn)
{
    press({0x1004});
    press({0x39});
    EXPECT_EQ(zPlayer->gcKeyIndex(), 1);
    press({0x1037, 0x1040, 0x41});
    EXPECT_EQ(zPlayer->gcKeyIndex(), 1);
    press({0x1004});
    EXPECT_EQ(zPlayer->gcKeyIndex(), 0);
}

TEST_F(HardKeysTest, AKeyFromTheCanvasRunsTheViewsKeyHandlerThenItsMethod)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    eval("view.backKey = function() { println('back from ' + view.viewId); return true; };"
         "defaultEvents.backKey = function() { println('default back'); };"
         "keyLog = { backKey: true };");
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);

    QByteArray out;
    {
        vesktest::CaptureFd capture(1);
        sendKey(canvas, QEvent::KeyPress, Qt::Key_F3);
        sendKey(canvas, QEvent::KeyRelease, Qt::Key_F3);
        // Held down: the repeats are not keys of their own.
        sendKey(canvas, QEvent::KeyPress, Qt::Key_F3, true);
        out = capture.text();
    }
    EXPECT_EQ(out.count("key handler of Home\n"), 1) << out.constData();
    EXPECT_EQ(out.count("back from Home\n"), 1) << out.constData();
    EXPECT_LT(out.indexOf("key handler of Home"), out.indexOf("back from Home"));
    EXPECT_FALSE(out.contains("default back")) << out.constData();
    EXPECT_TRUE(canvas->keyPressed());

    // While a document is loading the key is dropped.
    mPlayer->setHrefType(Player::HrefDocument);
    {
        vesktest::CaptureFd capture(1);
        sendKey(canvas, QEvent::KeyPress, Qt::Key_F3);
        out = capture.text();
    }
    EXPECT_FALSE(out.contains("back from")) << out.constData();
    EXPECT_FALSE(canvas->keyPressed());
    mPlayer->clearPostponedKeys();
}

TEST_F(HardKeysTest, TheEndKeyGoesToTheCurrentViewsKeyHandling)
{
    eval("defaultEvents.endKey = function() { println('end key'); return true; };"
         "keyLog = { endKey: true };");
    QByteArray out;
    {
        vesktest::CaptureFd capture(1);
        mPlayer->endKey();
        out = capture.text();
    }
    EXPECT_FALSE(out.contains("end key")) << out.constData();

    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    {
        vesktest::CaptureFd capture(1);
        mPlayer->endKey();
        out = capture.text();
    }
    EXPECT_TRUE(out.contains("key handler of Home\nend key\n")) << out.constData();
}

TEST_F(HardKeysTest, AKeyThatNoContextAnswersChangesNothing)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Tag *view = mPlayer->getView();
    const QByteArray out = press({0x1030, 0x104c});
    EXPECT_FALSE(out.contains("ERROR")) << out.constData();
    EXPECT_EQ(mPlayer->getView(), view);
    EXPECT_TRUE(mPlayer->isRunning());
}
