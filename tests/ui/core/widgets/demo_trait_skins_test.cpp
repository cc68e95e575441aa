// What a person sees of the demo skins whose scripts draw with traits: the
// progress bar whose fill width a script sets with setFloatTrait on each
// "progress" event (sent as the progress-bar tag sends it: a host custom
// event carrying a node with "progress" and "maxvalue"), and the list whose
// script colours the focused item with setRGBColorTrait on "focusin", before
// and after a Down key. Each is drawn by the canvas and compared with an
// image made once and looked at.
#include "widget_support.h"

#include "core/memnode.h"
#include "svg/namespaces/core/document/document.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using TIRN::MMS::Event;
using namespace widgettest;

namespace {

std::string demoSkin(const char *name)
{
    return std::string(VESK_SKIN_FIXTURES) + "/../../../content/skins/default/demo/" + name;
}

// The image against tests/fixtures/skins/<reference>; on a difference the
// drawing is written to the test's folder for a look.
void expectLooksAsReviewed(const QImage &image, const char *reference)
{
    SCOPED_TRACE(reference);
    const QImage expected(QString::fromStdString(skin(reference)));
    const QImage actual = image.convertToFormat(QImage::Format_ARGB32);
    const bool same = !expected.isNull() && expected.convertToFormat(QImage::Format_ARGB32) == actual;
    if (!same)
        actual.save(QString::fromLatin1(reference));
    EXPECT_TRUE(same) << "drawn differently: see " << reference << " in the test's folder";
}

class DemoTraitSkins : public ::testing::Test
{
protected:
    HostEventFactory factory;
};

// One report of the activity, as the progress-bar tag's listener sends it.
void sendProgress(SVGWidget *widget, int progress)
{
    auto *node = new MemNode(QStringLiteral("progress"));
    node->setNativeProperty(QStringLiteral("progress"), variant(progress));
    node->setNativeProperty(QStringLiteral("maxvalue"), variant(100));
    node->ref();
    Event event;
    event.clear();
    event.code = Event::HOST_CUSTOM;
    event.name = "progress";
    event.nativeObject = node;
    widget->processEvent(&event);
    node->deref();
}

TEST_F(DemoTraitSkins, TheProgressBarFillsAsTheEventsReport)
{
    CanvasFixture fixture(240, 48);
    SVGWidget *widget = rootWidget(fixture.canvas(), demoSkin("progress.svg"), 240, 48);
    fixture.paintAll();
    sendProgress(widget, 30);
    expectLooksAsReviewed(fixture.paintAll(), "demo-progress-30.png");
    sendProgress(widget, 75);
    expectLooksAsReviewed(fixture.paintAll(), "demo-progress-75.png");
}

TEST_F(DemoTraitSkins, TheListColoursTheFocusedItem)
{
    CanvasFixture fixture(240, 120);
    rootWidget(fixture.canvas(), demoSkin("list.svg"), 240, 120);
    expectLooksAsReviewed(fixture.paintAll(), "demo-list-first.png");
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(fixture.canvas(), &key);
    }
    CanvasFixture::tick();
    expectLooksAsReviewed(fixture.paintAll(), "demo-list-second.png");
}

} // namespace
