// Widgets embedded in foreignObject elements: made from files, drawn at the
// element's place, hidden when they leave their parent, reached by keys only
// through the element's focus.
#include "widget_support.h"

#include "capture.h"

#include "ui/core/domelement.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/foreignobjects.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <QThread>

using namespace widgettest;
using TIRN::MMS::Event;

namespace {

bool near(QRgb pixel, QRgb colour)
{
    return qAbs(qRed(pixel) - qRed(colour)) <= 6 && qAbs(qGreen(pixel) - qGreen(colour)) <= 6 &&
           qAbs(qBlue(pixel) - qBlue(colour)) <= 6;
}

const QRgb kChildGreen = qRgb(0x40, 0xa0, 0x40);
const QRgb kHostBlue = qRgb(0x20, 0x30, 0x40);

class KeyRecorder : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override
    {
        if (event->code == Event::KEYDOWN)
            keys.push_back(event->keyIdentifier);
    }
    std::vector<quint32> keys;
};

class ForeignObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.reset(rootWidget(fixture.canvas(), skin("embed.svg")));
        host->initializeWidgetData(nullptr);
        host->realize();
        document = host->getDocument();
        slot = static_cast<DOMElement *>(document->getElementById("slot"));
        ASSERT_NE(slot, nullptr);
    }
    void TearDown() override
    {
        SVGNode::deleteRef(slot);
        document.reset();
        host.reset();
        CanvasFixture::flushPosted();
    }

    void moveSlotTo(int x)
    {
        unsigned int error = 0;
        slot->setFloatTrait("x", TIRN::Graphics2D::MMFixed(x) << 16, error);
        slot->invalidate();
    }

    void keyDown(quint32 key)
    {
        Event event;
        event.clear();
        event.code = Event::KEYDOWN;
        event.keyIdentifier = key;
        host->propagateEvent(&event);
    }

    CanvasFixture fixture;
    std::unique_ptr<SVGWidget> host;
    NodeRef<SVGDocument> document;
    DOMElement *slot = nullptr;
};

} // namespace

TEST_F(ForeignObjectTest, AnSvgFileBecomesAnEmbeddedWidgetDrawnInItsPlace)
{
    host->impl()->setForeignObject("slot", skin("child.svg").c_str(), true);
    SVGWidget *child = slot->getForeignObjectWidget();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->mParent, host.get());
    EXPECT_EQ(host->mChildren.size(), 1);

    const QImage drawn = fixture.paintAll();
    EXPECT_TRUE(near(drawn.pixel(100, 120), kChildGreen));
    EXPECT_TRUE(near(drawn.pixel(200, 120), kHostBlue));
    EXPECT_EQ(child->rect().x, 20);
    EXPECT_EQ(child->rect().y, 60);
    EXPECT_EQ(child->rect().width, 120);
    EXPECT_EQ(child->rect().height, 80);

    // The same file again keeps the widget.
    host->impl()->setForeignObject("slot", skin("child.svg").c_str(), true);
    EXPECT_EQ(slot->getForeignObjectWidget(), child);

    // A picture file is shown as the element's image; the widget goes.
    ResourceManager::startLoader();
    host->impl()->setForeignObject("slot", skin("red.png").c_str(), true);
    EXPECT_EQ(slot->getForeignObjectWidget(), nullptr);
    EXPECT_TRUE(host->mChildren.isEmpty());
    QElapsedTimer timer;
    timer.start();
    QImage shown;
    while (timer.elapsed() < 20000) {
        CanvasFixture::tick();
        shown = fixture.paintAll();
        if (near(shown.pixel(100, 120), qRgb(220, 30, 30)))
            break;
        QThread::msleep(2);
    }
    EXPECT_TRUE(near(shown.pixel(100, 120), qRgb(220, 30, 30)));
}

// A picture shown by a foreignObject is fitted into the element's rectangle by its
// preserveAspectRatio, as an image's picture is, whether the attribute is written
// on the element or given by a style declaration: a 20x10 picture, red on its left
// half and blue on its right, in five 40x40 rectangles.
TEST(ForeignObjectPictures, APictureIsFittedByTheElementsPreserveAspectRatio)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage wide(20, 10, QImage::Format_RGB32);
    wide.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0));
    const QString picture = dir.path() + QStringLiteral("/wide.png");
    ASSERT_TRUE(wide.save(picture));
    CanvasFixture fixture;
    std::unique_ptr<SVGWidget> host(rootWidget(fixture.canvas(), skin("foreign-aspect.svg")));
    host->initializeWidgetData(nullptr);
    host->realize();
    ResourceManager::startLoader();
    for (const char *id : {"default", "min", "none", "slice", "styled"})
        host->impl()->setForeignObject(id, QFile::encodeName(picture).constData(), true);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const struct
    {
        const char *what;
        int x, y;
        QRgb colour;
    } expected[] = {
        {"default: centred and whole, 40x20 from y 10", 5, 5, kHostBlue},
        {"default", 5, 20, red},
        {"default", 35, 20, blue},
        {"default", 20, 35, kHostBlue},
        {"xMinYMin meet: 40x20 at the top", 55, 5, red},
        {"xMinYMin meet", 85, 5, blue},
        {"xMinYMin meet", 70, 30, kHostBlue},
        {"none: stretched over 40x40", 105, 35, red},
        {"none", 135, 5, blue},
        {"xMaxYMid slice: 80x40 from x 110, its right half shown", 155, 20, blue},
        {"xMaxYMid slice", 185, 35, blue},
        {"xMaxYMid slice: clipped to its rectangle", 145, 20, kHostBlue},
        {"none given by a style declaration", 205, 35, red},
        {"none given by a style declaration", 235, 5, blue},
    };
    // The picture is decoded on the loader's thread: wait until every rectangle shows it.
    QImage shown;
    vesktest::waitFor(
        [&] {
            CanvasFixture::tick();
            shown = fixture.paintAll();
            return !near(shown.pixel(15, 20), kHostBlue) && !near(shown.pixel(65, 10), kHostBlue) &&
                   !near(shown.pixel(115, 20), kHostBlue) && !near(shown.pixel(170, 20), kHostBlue) &&
                   !near(shown.pixel(215, 20), kHostBlue);
        },
        20000);
    for (const auto &e : expected)
        EXPECT_TRUE(near(shown.pixel(e.x, e.y), e.colour))
            << e.what << " at " << e.x << "," << e.y << ": " << std::hex << shown.pixel(e.x, e.y);
    host.reset();
    CanvasFixture::flushPosted();
}

TEST_F(ForeignObjectTest, AChildOutsideItsParentIsHiddenUntilScrolledBack)
{
    host->impl()->setForeignObject("slot", skin("child.svg").c_str(), true);
    SVGWidget *child = slot->getForeignObjectWidget();
    fixture.paintAll();
    EXPECT_FALSE(child->isHidden());
    EXPECT_EQ(CanvasFixture::tickListeners(), 2);

    moveSlotTo(400);
    fixture.paintAll();
    EXPECT_TRUE(child->isHidden());
    EXPECT_EQ(CanvasFixture::tickListeners(), 1);

    moveSlotTo(100);
    const QImage back = fixture.paintAll();
    EXPECT_FALSE(child->isHidden());
    EXPECT_EQ(child->rect().x, 100);
    EXPECT_TRUE(near(back.pixel(180, 120), kChildGreen));
    EXPECT_EQ(CanvasFixture::tickListeners(), 2);
}

TEST_F(ForeignObjectTest, KeysReachTheEmbeddedWidgetOnlyThroughTheElementsFocus)
{
    host->impl()->setForeignObject("slot", skin("child.svg").c_str(), true);
    SVGWidget *child = slot->getForeignObjectWidget();
    fixture.paintAll();
    KeyRecorder recorder;
    TIRN::XML::XMLElement *childRoot = child->engineDocument()->firstChild;
    TIRN::MMS::Element::addEventListener(childRoot, Event::KEYDOWN, &recorder, nullptr, false, false);

    unsigned int error = 0;
    SVGElement *first = document->getElementById("first");
    document->setFocus(first, error);
    keyDown('a');
    EXPECT_TRUE(recorder.keys.empty());

    document->setFocus(slot, error);
    keyDown('b');
    EXPECT_EQ(recorder.keys, std::vector<quint32>{'b'});
    EXPECT_TRUE(child->mFocused);

    document->setFocus(first, error);
    keyDown('c');
    EXPECT_EQ(recorder.keys, std::vector<quint32>{'b'});

    TIRN::MMS::Element::removeEventListener(childRoot, Event::KEYDOWN, &recorder, nullptr, false);
    SVGNode::deleteRef(first);
}

namespace {

const QRgb kMiddleYellow = qRgb(0xe0, 0xc0, 0x20);
const QRgb kInnerRed = qRgb(0xc0, 0x30, 0x30);
const QRgb kInnerBlue = qRgb(0x30, 0x40, 0xc0);

// The middle skin with inner-red.svg in its own foreignObject, as a widget with
// its data; the caller owns it.
SVGWidget *middleWithInner()
{
    auto *middle = new SVGWidget(skin("middle.svg").c_str());
    middle->initializeWidgetData(nullptr);
    middle->realize();
    middle->impl()->setForeignObject("inner", skin("inner-red.svg").c_str(), true);
    return middle;
}

} // namespace

// Three levels: the host embeds the middle widget, which embeds the inner one.
// The innermost draws at its place in the canvas, as it does when its own
// parent is the root, and a change inside it repaints that place.
TEST_F(ForeignObjectTest, AWidgetTwoLevelsDownDrawsAsItDoesOneLevelDown)
{
    // The middle widget alone, as the canvas's root.
    QImage alone;
    {
        std::unique_ptr<SVGWidget> middle(middleWithInner());
        const MMExtent rect = {0, 0, 120, 80};
        middle->resize(&rect);
        fixture.canvas()->setRootWidget(middle.get());
        alone = fixture.paintAll().copy(0, 0, 120, 80);
        fixture.canvas()->setRootWidget(host.get());
    }
    ASSERT_TRUE(near(alone.pixel(15, 25), kInnerRed));
    ASSERT_TRUE(near(alone.pixel(25, 35), qRgb(255, 255, 255)));
    ASSERT_TRUE(near(alone.pixel(100, 10), kMiddleYellow));

    SVGWidget *middle = middleWithInner();
    host->impl()->setForeignObject("slot", middle, true);
    const QImage drawn = fixture.paintAll();
    EXPECT_EQ(drawn.copy(20, 60, 120, 80), alone);
    EXPECT_TRUE(near(drawn.pixel(200, 120), kHostBlue));

    // What embedding the middle widget changed is repainted at the next tick.
    CanvasFixture::tick();
    fixture.paintScheduled();
    // Nothing changed since: nothing is repainted.
    std::vector<QRect> idle;
    CanvasFixture::tick();
    fixture.paintScheduled(&idle);
    EXPECT_TRUE(idle.empty()) << idle.size();

    // Ticks until the inner place shows the colour; what was repainted goes to rects.
    auto repaintUntil = [&](QRgb colour, std::vector<QRect> *rects) {
        QImage shown;
        for (int i = 0; i < 5; ++i) {
            CanvasFixture::tick();
            shown = fixture.paintScheduled(rects);
            if (near(shown.pixel(45, 95), colour))
                break;
        }
        return shown;
    };
    // Only the inner place (widened to whole pixels and one more) is repainted.
    auto expectOnlyTheInnerPlace = [](const std::vector<QRect> &rects) {
        EXPECT_FALSE(rects.empty());
        for (const QRect &r : rects)
            EXPECT_TRUE(QRect(29, 79, 62, 42).contains(r))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    };

    // Another file in the inner element, as a tab switch puts another page in.
    DOMElement *inner = static_cast<DOMElement *>(middle->getDocument()->getElementById("inner"));
    ASSERT_NE(inner, nullptr);
    inner->setForeignObject(skin("inner-blue.svg").c_str(), true);
    std::vector<QRect> rects;
    QImage after = repaintUntil(kInnerBlue, &rects);
    EXPECT_TRUE(near(after.pixel(45, 95), kInnerBlue));
    EXPECT_TRUE(near(after.pixel(100, 70), kMiddleYellow));
    EXPECT_TRUE(near(after.pixel(200, 120), kHostBlue));
    {
        SCOPED_TRACE("another widget");
        expectOnlyTheInnerPlace(rects);
    }

    // A change inside the inner widget's own document.
    SVGWidget *innerWidget = inner->getForeignObjectWidget();
    ASSERT_NE(innerWidget, nullptr);
    const NodeRef<SVGDocument> innerDocument = innerWidget->getDocument();
    SVGElement *body = innerDocument->getElementById("body");
    ASSERT_NE(body, nullptr);
    unsigned int error = 0;
    body->setTraitNS(nullptr, "fill", "#20c020", error);
    rects.clear();
    after = repaintUntil(qRgb(0x20, 0xc0, 0x20), &rects);
    EXPECT_TRUE(near(after.pixel(45, 95), qRgb(0x20, 0xc0, 0x20)));
    {
        SCOPED_TRACE("a change inside it");
        expectOnlyTheInnerPlace(rects);
    }
    SVGNode::deleteRef(body);
    SVGNode::deleteRef(inner);
}

namespace {

// How many widgets deep the tree under widget goes, widget counted.
int treeDepth(const SVGWidget *widget)
{
    int deepest = 0;
    for (const SVGWidget *child : widget->mChildren)
        deepest = qMax(deepest, treeDepth(child));
    return deepest + 1;
}

// Skin "chain-<i>.svg" embeds "chain-<i+1>.svg", up to the last, which embeds nothing.
void writeChain(const QString &dir, int length)
{
    for (int i = 0; i < length; ++i) {
        QFile file(dir + QStringLiteral("/chain-%1.svg").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray next = i + 1 < length ? QByteArray::number(i + 1) : QByteArray();
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                   " version=\"1.2\" baseProfile=\"tiny\" width=\"240\" height=\"320\">"
                   "<rect width=\"240\" height=\"320\" fill=\"#40a040\"/>");
        if (!next.isEmpty())
            file.write("<foreignObject x=\"1\" y=\"1\" width=\"238\" height=\"318\" xlink:href=\"chain-" + next +
                       ".svg\"/>");
        file.write("</svg>");
    }
}

// Skin "linked-0.svg" embeds "linked-1.svg", another name (a hard link) of itself.
void writeLinkedPair(const QString &dir)
{
    const QString first = dir + QStringLiteral("/linked-0.svg");
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
               " version=\"1.2\" baseProfile=\"tiny\" width=\"240\" height=\"320\">"
               "<rect width=\"240\" height=\"320\" fill=\"#40a040\"/>"
               "<foreignObject x=\"1\" y=\"1\" width=\"238\" height=\"318\" xlink:href=\"linked-1.svg\"/></svg>");
    file.close();
    ASSERT_EQ(::link(QFile::encodeName(first).constData(),
                     QFile::encodeName(dir + QStringLiteral("/linked-1.svg")).constData()),
              0);
}

struct EmbeddingCase
{
    const char *name;
    int expectedDepth;
};

void PrintTo(const EmbeddingCase &c, std::ostream *out)
{
    *out << c.name;
}

class SkinEmbeddingTest : public ::testing::TestWithParam<EmbeddingCase>
{
};

} // namespace

// A skin that embeds itself (by its own name, or by another name of the same
// file), two that embed each other and a chain of distinct skins longer than the
// depth limit: embedding stops (one log line, however often
// the screen is drawn) and the screen goes on drawing.
TEST_P(SkinEmbeddingTest, EmbeddingStopsAtACycleAndAtTheDepthLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeChain(dir.path(), kMaxSkinEmbeddingDepth + 8);
    writeLinkedPair(dir.path());
    const std::string name(GetParam().name);
    const std::string file = name.rfind("chain", 0) == 0 || name.rfind("linked", 0) == 0
                                 ? (dir.path() + QLatin1Char('/') + QLatin1String(GetParam().name)).toStdString()
                                 : skin(GetParam().name);
    CanvasFixture fixture;
    testing::internal::CaptureStderr();
    std::unique_ptr<SVGWidget> host(rootWidget(fixture.canvas(), file));
    host->initializeWidgetData(nullptr);
    host->realize();
    QImage drawn;
    for (int i = 0; i < 3; ++i) {
        drawn = fixture.paintAll();
        CanvasFixture::tick();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(treeDepth(host.get()), GetParam().expectedDepth);
    size_t lines = 0;
    for (size_t at = log.find("Skin embedding stopped: "); at != std::string::npos;
         at = log.find("Skin embedding stopped: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_TRUE(near(drawn.pixel(5, 5), kHostBlue) || near(drawn.pixel(5, 5), qRgb(0x40, 0xa0, 0x40)));
    host.reset();
    CanvasFixture::flushPosted();
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinEmbeddingTest,
                         ::testing::Values(EmbeddingCase{"self-embed.svg", 1}, EmbeddingCase{"embeds-other.svg", 2},
                                           EmbeddingCase{"linked-0.svg", 1},
                                           EmbeddingCase{"chain-0.svg", kMaxSkinEmbeddingDepth}),
                         [](const ::testing::TestParamInfo<EmbeddingCase> &info) {
                             return std::string(info.param.name[0] == 's'   ? "Itself"
                                                : info.param.name[0] == 'l' ? "ItselfByAnotherName"
                                                : info.param.name[0] == 'e' ? "EachOther"
                                                                            : "TooDeep");
                         });

// The engine asks an embedded widget's size through the size callback: the widget
// measures itself. A laid-out skin is as large as the box its root names (70x50
// here, in a document of 240x320); a plain skin is as large as its document.
TEST_F(ForeignObjectTest, TheEmbeddedWidgetReportsItsOwnPreferredSize)
{
    const struct
    {
        const char *file;
        int width, height;
    } cases[] = {{"bbox.svg", 70, 50}, {"child.svg", 120, 80}};
    for (const auto &c : cases) {
        host->impl()->setForeignObject("slot", skin(c.file).c_str(), true);
        ASSERT_NE(slot->getForeignObjectWidget(), nullptr) << c.file;
        TIRN::Graphics2D::MMFixed width = 0, height = 0;
        EXPECT_EQ(foreignObjectSizeCallback(nullptr, slot->element(), &width, &height), 0) << c.file;
        EXPECT_EQ(width, TIRN::Graphics2D::MMFixed(c.width) << 16) << c.file;
        EXPECT_EQ(height, TIRN::Graphics2D::MMFixed(c.height) << 16) << c.file;
    }
}
