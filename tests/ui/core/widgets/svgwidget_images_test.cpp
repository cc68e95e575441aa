// Pictures in a widget's document: set by hand through the model, loaded by the
// resource manager's thread, shown on the tick after they arrive; inline data
// decoded by the widget.
#include "widget_support.h"

#include "capture.h"

#include "ui/core/domelement.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/style/geometry.h"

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
    const QImage shown = fixture.canvas()->buffer().copy();
    EXPECT_TRUE(shows(shown.pixel(50, 50), kRed));
    EXPECT_TRUE(shows(shown.pixel(150, 50), kBlue));
    // A dirty redraw showed what a full redraw shows.
    EXPECT_EQ(shown, fixture.paintAll());
    EXPECT_EQ(widget->mImageCount, 2);
}

// A paint draws a changed element only inside its rectangle and clears the change:
// what changed after the tick scheduled its rectangles (a picture the paint takes
// in, a text set between the tick and the paint) is scheduled by that paint, so
// the rest of the element is repainted too.
TEST_F(ImagesTest, AChangeAfterTheTickIsRepaintedWholeThoughThePaintCoversPartOfIt)
{
    struct Case
    {
        const char *name;
        QRect paint;
        void (*change)(SVGWidget *widget);
    };
    const Case cases[] = {
        {"a picture taken by the paint", QRect(0, 0, 40, 40),
         [](SVGWidget *widget) {
             widget->impl()->setImage("left", skin("red.png").c_str());
             ASSERT_TRUE(waitForCompleted(widget));
         }},
        {"a text set after the tick", QRect(0, 180, 40, 30),
         [](SVGWidget *widget) { widget->impl()->setText("caption", "Pictures of the day"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
        widget->initializeWidgetData(nullptr);
        widget->realize();
        fixture.paintAll();
        CanvasFixture::tick();
        fixture.paintScheduled();
        c.change(widget.get());
        fixture.canvas()->paintRect(c.paint);
        const QImage repainted = fixture.paintScheduled();
        EXPECT_EQ(repainted, fixture.paintAll());
    }
}

// A large JPEG in a square box is decoded small in its own shape and letterboxed
// as the image's preserveAspectRatio asks (centred, whole), as the same picture in
// PNG is: a 640x480 picture in the 64x64 box at (20, 20) fills rows 28 to 75 and
// leaves the page white above and below.
TEST_F(ImagesTest, AJpegDecodedSmallIsLetterboxedInItsBox)
{
    vesktest::ScratchDir dir;
    QImage halves(640, 480, QImage::Format_RGB32);
    halves.fill(kRed);
    for (int y = 0; y < halves.height(); ++y)
        for (int x = halves.width() / 2; x < halves.width(); ++x)
            halves.setPixel(x, y, kBlue);
    const QString path = dir.path() + QStringLiteral("/halves.jpg");
    ASSERT_TRUE(halves.save(path, "JPEG", 95));

    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
    widget->initializeWidgetData(nullptr);
    widget->realize();
    fixture.paintAll();
    setImage(widget.get(), "left", path.toStdString());
    ASSERT_TRUE(vesktest::waitFor(
        [&] {
            QCoreApplication::processEvents();
            CanvasFixture::tick();
            fixture.paintScheduled();
            return shows(fixture.canvas()->buffer().pixel(30, 50), kRed);
        },
        20000));
    const QImage shown = fixture.canvas()->buffer().copy();
    const QRgb white = qRgb(255, 255, 255);
    const struct
    {
        int x, y;
        QRgb colour;
    } points[] = {{30, 22, white}, {75, 25, white}, {30, 31, kRed}, {75, 72, kBlue}, {30, 79, white}, {75, 82, white}};
    for (const auto &p : points)
        EXPECT_TRUE(shows(shown.pixel(p.x, p.y), p.colour))
            << p.x << "," << p.y << ": " << std::hex << shown.pixel(p.x, p.y);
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

namespace {

// The key-table entry an element's href names, or null.
TIRN::XML::XMLIdmapEntry *imageEntry(DOMElement *element)
{
    TIRN::XML::XMLElement *e = element->element();
    const TIRN::XML::XMLAttrData *href =
        TIRN::MMS::attributeOf(e, TIRN::MMS::DTDNumbers::ATTR_xlink_href, TIRN::XML::VK_KEY_INDEX);
    return href ? e->ownerDocument->idMap.getEntry(TIRN::XML::valueWord(*href)) : nullptr;
}

} // namespace

TEST_F(ImagesTest, CloneImageGivesTheElementAnEntryOfItsOwn)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("images.svg")));
    EXPECT_TRUE(shows(fixture.paintAll().pixel(36, 136), kRed));
    const NodeRef<SVGDocument> document = widget->getDocument();
    auto *picture = static_cast<DOMElement *>(document->getElementById("inline"));
    auto *caption = static_cast<DOMElement *>(document->getElementById("caption"));
    ASSERT_NE(picture, nullptr);
    TIRN::XML::XMLIdmapEntry *shared = imageEntry(picture);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->kind, TIRN::XML::XMLIdmapEntry::IMAGE);
    ASSERT_NE(shared->object, nullptr);
    const std::string sharedKey = static_cast<const char *>(shared->key);

    picture->cloneImage("_7", 2);
    TIRN::XML::XMLIdmapEntry *own = imageEntry(picture);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::string(static_cast<const char *>(own->key)), sharedKey + "_7");
    EXPECT_EQ(own->kind, TIRN::XML::XMLIdmapEntry::IMAGE);
    // The shared picture is released and the shared entry keeps nothing of it.
    shared = nullptr;
    for (quint32 i = 0; TIRN::XML::XMLIdmapEntry *entry = widget->engineDocument()->idMap.getEntry(i); ++i) {
        if (entry->key && sharedKey == static_cast<const char *>(entry->key))
            shared = entry;
    }
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->object, nullptr);
    // Drawing after it is clean (no freed picture reached).
    fixture.paintAll();

    // Elements without an image entry, and empty suffixes, change nothing.
    caption->cloneImage("_7", 2);
    EXPECT_EQ(imageEntry(caption), nullptr);
    picture->cloneImage("", 0);
    EXPECT_EQ(std::string(static_cast<const char *>(imageEntry(picture)->key)), sharedKey + "_7");
    SVGNode::deleteRef(picture);
    SVGNode::deleteRef(caption);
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
