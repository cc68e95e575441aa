// The top-level window classes: the event numbers the player's window tests for, a
// parentless window, and the phone's screen from "config.ini" or the display.
#include "capture.h"
#include "displaysize.h"
#include "widgetmodes.h"
#include "zmainwidget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(ZKbMainWidget, EventNumbersAreTheOnesThePlayerTestsFor)
{
    EXPECT_EQ(int(QEvent::WindowActivate), 24);
    EXPECT_EQ(int(QEvent::WindowDeactivate), 25);
    EXPECT_EQ(int(QEvent::Paint), 12);
    EXPECT_EQ(int(QEvent::KeyPress), 6);
    EXPECT_EQ(int(QEvent::KeyRelease), 7);
}

// A window that counts the events its base handling sees.
class CountingWindow : public ZKbMainWidget
{
public:
    int activations = 0;
    int keys = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++activations;
        if (event->type() == QEvent::KeyPress)
            ++keys;
        return ZKbMainWidget::event(event);
    }
};

TEST(ZKbMainWidget, IsATopLevelWindowWhoseBaseHandlingAnswers)
{
    CountingWindow window;
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_TRUE(window.objectName().isEmpty());
    EXPECT_TRUE(window.inherits("ZKbMainWidget"));
    EXPECT_EQ(ZKbMainWidget::staticMetaObject.superClass(), &ZMainWidget::staticMetaObject);
    EXPECT_EQ(ZMainWidget::staticMetaObject.superClass(), &QWidget::staticMetaObject);

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
    EXPECT_EQ(window.activations, 1);
    EXPECT_EQ(window.keys, 1);

    window.show();
    EXPECT_TRUE(window.isVisible());
}

TEST(ZKbMainWidget, DisplaySizeIsThePrimaryScreens)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(platformDisplaySize(), QGuiApplication::primaryScreen()->size());
    EXPECT_FALSE(platformDisplaySize().isEmpty());
}

TEST(ZKbMainWidget, FullScreenTakesConfiguredSizesWhereNonZero)
{
    const QSize display = platformDisplaySize();
    const struct {
        const char *config; // null: no config.ini at all
        QSize size;
    } cases[] = {
        {nullptr, display},
        {"[debugging]\nlog_level=0\n", display},
        {"; the phone's screen\n[debugging]\nscreen_width=240\nscreen_height=320\n", QSize(240, 320)},
        {"[debugging]\nscreen_width=240\nscreen_height=0\n", QSize(240, display.height())},
        {"[debugging]\nscreen_width=\nscreen_height=320\n", QSize(display.width(), 320)},
        {"[debugging]\nscreen_width=wide\nscreen_height=-5\n", display},
        {"[player]\nscreen_width=240\n", display},
    };
    for (const auto &c : cases) {
        vesktest::ScratchDir scratch;
        if (c.config)
            scratch.write(QStringLiteral("config.ini"), c.config);
        ZKbMainWidget window;
        window.setFullScreenMode(true, false);
        EXPECT_TRUE(window.isFullScreenMode());
        EXPECT_EQ(window.geometry(), QRect(QPoint(0, 0), c.size)) << (c.config ? c.config : "(none)");
    }
}

TEST(ZKbMainWidget, LeavingFullScreenKeepsTheSize)
{
    vesktest::ScratchDir scratch;
    scratch.write(QStringLiteral("config.ini"), "[debugging]\nscreen_width=240\nscreen_height=320\n");
    ZKbMainWidget window;
    window.setFullScreenMode(true, false);
    window.setFullScreenMode(false, false);
    EXPECT_FALSE(window.isFullScreenMode());
    EXPECT_EQ(window.size(), QSize(240, 320));
}

TEST(WidgetModes, AreKeptOnTheWidget)
{
    QWidget canvas;
    EXPECT_EQ(morphMode(&canvas), 0);
    EXPECT_FALSE(isModalEditing(&canvas));
    setMorphMode(&canvas, 3);
    setModalEditing(&canvas, true);
    EXPECT_EQ(morphMode(&canvas), 3);
    EXPECT_TRUE(isModalEditing(&canvas));
    setModalEditing(&canvas, false);
    EXPECT_FALSE(isModalEditing(&canvas));

    setMorphMode(nullptr, 2);
    setModalEditing(nullptr, true);
    EXPECT_EQ(morphMode(nullptr), 0);
    EXPECT_FALSE(isModalEditing(nullptr));
}

} // namespace
