// Widgets embedded in foreignObject elements: made from files, drawn at the
// element's place, hidden when they leave their parent, reached by keys only
// through the element's focus.
#include "widget_support.h"

#include "ui/core/domelement.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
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
        SVGNode::deleteRef(document);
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
    SVGDocument *document = nullptr;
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
