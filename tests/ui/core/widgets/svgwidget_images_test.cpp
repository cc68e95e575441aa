// Pictures in a widget's document: set by hand through the model, loaded by the
// resource manager's thread, shown on the tick after they arrive; inline data
// decoded by the widget.
#include "widget_support.h"

#include "ui/core/domelement.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

using namespace widgettest;

namespace {

// Waits (generously) until the widget's loader answers have all arrived.
bool waitForCompleted(SVGWidget *widget)
{
    QElapsedTimer timer;
    timer.start();
    while (!widget->hasCompletedRequests()) {
        if (timer.elapsed() > 20000)
            return false;
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    return true;
}

// The picture's colour, as the engine's filtering leaves it (within a few steps).
bool shows(QRgb pixel, QRgb colour)
{
    return qAbs(qRed(pixel) - qRed(colour)) <= 6 && qAbs(qGreen(pixel) - qGreen(colour)) <= 6 &&
           qAbs(qBlue(pixel) - qBlue(colour)) <= 6 && qAlpha(pixel) >= 250;
}

const QRgb kRed = qRgb(220, 30, 30);
const QRgb kBlue = qRgb(30, 60, 220);

class ImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResourceManager::getResourceManager()->clearCache();
        ResourceManager::startLoader();
    }
    void TearDown() override
    {
        ResourceManager::startLoader();
        ResourceManager::getResourceManager()->clearCache();
    }

    void setImage(SVGWidget *widget, const char *id, const std::string &file)
    {
        widget->impl()->setImage(id, file.c_str());
    }

    CanvasFixture fixture;
};

} // namespace

TEST_F(ImagesTest, ImagesSharingAnHrefShowWhatEachWasGiven)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
    widget->initializeWidgetData(nullptr);
    widget->realize();
    fixture.paintAll();
    setImage(widget.get(), "left", skin("red.png"));
    setImage(widget.get(), "right", skin("blue.png"));
    // Both answers in, then one tick shows them.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        QCoreApplication::processEvents();
        CanvasFixture::tick();
        fixture.paintScheduled();
        if (shows(fixture.canvas()->buffer().pixel(50, 50), kRed) &&
            shows(fixture.canvas()->buffer().pixel(150, 50), kBlue))
            break;
        QThread::msleep(2);
    }
    const QImage shown = fixture.canvas()->buffer();
    EXPECT_TRUE(shows(shown.pixel(50, 50), kRed));
    EXPECT_TRUE(shows(shown.pixel(150, 50), kBlue));
    // A dirty redraw showed what a full redraw shows.
    EXPECT_EQ(shown, fixture.paintAll());
    EXPECT_EQ(widget->mImageCount, 2);
}

TEST_F(ImagesTest, TheSameUrlTwiceIsRequestedOnce)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
    widget->initializeWidgetData(nullptr);
    widget->realize();
    fixture.paintAll();
    setImage(widget.get(), "left", skin("red.png"));
    ASSERT_TRUE(waitForCompleted(widget.get()));
    CanvasFixture::tick();
    EXPECT_FALSE(widget->hasCompletedRequests());
    // The picture is cached now: a second request would be answered at once.
    setImage(widget.get(), "left", skin("red.png"));
    EXPECT_FALSE(widget->hasCompletedRequests());
    setImage(widget.get(), "right", skin("red.png"));
    EXPECT_TRUE(widget->hasCompletedRequests());
}

TEST_F(ImagesTest, InlineDataIsDecodedByTheWidget)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
    const QImage shown = fixture.paintAll();
    EXPECT_TRUE(shows(shown.pixel(36, 136), kRed));
}

TEST_F(ImagesTest, DeletingAWidgetWhileItsImageLoadsIsClean)
{
    for (int round = 0; round < 20; ++round) {
        std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
        widget->initializeWidgetData(nullptr);
        widget->realize();
        setImage(widget.get(), "left", skin(round % 2 ? "red.png" : "blue.png"));
        if (round % 3 == 0)
            waitForCompleted(widget.get());
        widget.reset();
        QCoreApplication::processEvents();
    }
    // Every picture's use went back: nothing is held.
    EXPECT_EQ(ResourceManager::getResourceManager()->usedCost(), 0);
}
