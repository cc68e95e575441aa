// The canvas: keys into the root widget's tree (repetition on the tick, the href
// load, Return and Enter), the debug overlays, the copy to the display in its pixel
// layout, and the buffer released and made again.
#include "widgets/widget_support.h"

#include "ui/core/resourcemanager.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace widgettest;
using TIRN::MMS::Event;

namespace {

const char kRootText[] = R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny"
     width="240" height="320" viewBox="0 0 240 320">
  <rect x="0" y="0" width="240" height="320" fill="#204060"/>
  <rect x="20" y="20" width="100" height="60" fill="#e0c020"/>
</svg>)";

constexpr QRgb kBackground = 0xFF204060;
constexpr QRgb kBox = 0xFFE0C020;

struct KeySeen
{
    quint32 code;
    quint32 key;
    bool operator==(const KeySeen &other) const { return code == other.code && key == other.key; }
};

std::ostream &operator<<(std::ostream &out, const KeySeen &seen)
{
    return out << std::hex << "{0x" << seen.code << ", 0x" << seen.key << "}";
}

class KeyLog : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override { keys.push_back({event->code, event->keyIdentifier}); }
    std::vector<KeySeen> keys;
};

// The global context's fields a canvas changes, put back afterwards.
class ContextKept
{
public:
    ContextKept()
        : mContext(GlobalContext::getContext()), mWidth(mContext->mScreenWidth), mHeight(mContext->mScreenHeight),
          mFps(mContext->mFps), mTime(mContext->mCurrentTime), mRatio(mContext->mFontRatio),
          mOptimization(mContext->mAnimationOptimization)
    {
    }
    ~ContextKept()
    {
        mContext->mScreenWidth = mWidth;
        mContext->mScreenHeight = mHeight;
        mContext->mFps = mFps;
        mContext->mCurrentTime = mTime;
        mContext->mFontRatio = mRatio;
        mContext->mAnimationOptimization = mOptimization;
    }

private:
    GlobalContext *mContext;
    int mWidth, mHeight, mFps;
    quint32 mTime;
    qint32 mRatio;
    bool mOptimization;
};

class SVGCanvasTest : public ::testing::Test
{
public:
    void make(bool showFps = false)
    {
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
        context->mCurrentTime = 0;
        canvas.reset(new SVGCanvas(nullptr, nullptr, kRootText, sizeof kRootText - 1, false, showFps, context));
        canvas->setGeometry(0, 0, 240, 320);
        canvas->resizeChildren();
        ASSERT_NE(canvas->rootWidget(), nullptr);
        root = canvas->rootWidget()->engineDocument()->firstChild;
        for (quint32 code : {quint32(Event::KEYDOWN), quint32(Event::KEYUP), quint32(Event::KEY_REPEAT)})
            TIRN::MMS::Element::addEventListener(root, code, &log, nullptr, false, false);
        CanvasFixture::flushPosted();
    }
    void TearDown() override
    {
        if (canvas) {
            for (quint32 code : {quint32(Event::KEYDOWN), quint32(Event::KEYUP), quint32(Event::KEY_REPEAT)})
                TIRN::MMS::Element::removeEventListener(root, code, &log, nullptr, false);
        }
        CanvasFixture::flushPosted();
        canvas.reset();
        CanvasFixture::flushPosted();
        GlobalContext::getContext()->mListeners[0].initialize();
    }

    void key(QEvent::Type type, int qtKey, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(canvas.get(), &event);
    }
    void press(int qtKey, bool autoRepeat = false) { key(QEvent::KeyPress, qtKey, autoRepeat); }
    void release(int qtKey, bool autoRepeat = false) { key(QEvent::KeyRelease, qtKey, autoRepeat); }
    // A painted frame: what Qt's paint request does (the widget's grab runs it).
    QImage paint() { return canvas->grab().toImage(); }

    ContextKept kept;
    std::unique_ptr<SVGCanvas> canvas;
    TIRN::XML::XMLElement *root = nullptr;
    KeyLog log;
};

} // namespace

TEST_F(SVGCanvasTest, AHeldArrowRepeatsOncePerPaintedFrameUntilItsRelease)
{
    make();
    press(Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Down, true); // Qt's auto-repeat: the tick repeats instead
    EXPECT_EQ(canvas->repeatingKey(), 0x1015);
    CanvasFixture::tick(); // painted since the press? not yet
    paint();
    CanvasFixture::tick();
    CanvasFixture::tick(); // no paint between: no second repeat
    paint();
    CanvasFixture::tick();
    release(Qt::Key_Down, true); // an auto-repeat release changes nothing
    release(Qt::Key_Down);
    paint();
    CanvasFixture::tick();
    const std::vector<KeySeen> expected = {{Event::KEYDOWN, 0x1015},
                                           {Event::KEY_REPEAT, 0x1015},
                                           {Event::KEY_REPEAT, 0x1015},
                                           {Event::KEYUP, 0x1015}};
    EXPECT_EQ(log.keys, expected);
    EXPECT_EQ(canvas->repeatingKey(), 0);
}

TEST_F(SVGCanvasTest, KeysReachTheTreeTranslatedAndAreDroppedWhileAnHrefLoads)
{
    make();
    const struct
    {
        const char *label;
        std::vector<std::pair<int, bool>> presses; // Qt key, auto-repeat
        bool loading;
        std::vector<KeySeen> expected;
    } cases[] = {
        {"Return", {{Qt::Key_Return, false}}, false, {{Event::KEYDOWN, 0x1037}, {Event::KEYUP, 0x1037}}},
        {"Enter", {{Qt::Key_Enter, false}}, false, {{Event::KEYDOWN, 0x1037}, {Event::KEYUP, 0x1037}}},
        {"an auto-repeated letter",
         {{Qt::Key_A, false}, {Qt::Key_A, true}, {Qt::Key_A, true}},
         false,
         {{Event::KEYDOWN, 0x41}, {Event::KEYDOWN, 0x41}, {Event::KEYDOWN, 0x41}, {Event::KEYUP, 0x41}}},
        {"a press while an href loads", {{Qt::Key_A, false}}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        log.keys.clear();
        canvas->setHrefLoading(c.loading);
        for (const auto &p : c.presses)
            press(p.first, p.second);
        // The load ends before the release: the press was not sent, nor is its release.
        canvas->setHrefLoading(false);
        canvas->replayStoredKeys();
        release(c.presses.front().first);
        EXPECT_EQ(log.keys, c.expected);
    }
}

TEST_F(SVGCanvasTest, AnUnconsumedKeyIsIgnoredSoThatItReachesTheWindow)
{
    make();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
    down.setAccepted(true);
    QCoreApplication::sendEvent(canvas.get(), &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_TRUE(canvas->appLockTimerActive());
}

// Mend: a key held while a load starts, or whose release is dropped during one,
// stops repeating.
TEST_F(SVGCanvasTest, NoRepetitionOutlivesAReleaseOrTheStartOfALoad)
{
    make();
    const struct
    {
        const char *label;
        std::function<void(SVGCanvasTest *)> interrupt;
    } cases[] = {
        {"a load starts", [](SVGCanvasTest *t) { t->canvas->setHrefLoading(true); }},
        {"released during a load",
         [](SVGCanvasTest *t) {
             t->canvas->setHrefLoading(true);
             t->release(Qt::Key_Up);
         }},
        {"another key released", [](SVGCanvasTest *t) { t->release(Qt::Key_B); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        press(Qt::Key_Up);
        press(Qt::Key_Up, true);
        ASSERT_EQ(canvas->repeatingKey(), 0x1013);
        c.interrupt(this);
        canvas->setHrefLoading(false);
        log.keys.clear();
        paint();
        CanvasFixture::tick();
        EXPECT_EQ(canvas->repeatingKey(), 0);
        for (const KeySeen &seen : log.keys)
            EXPECT_NE(seen.code, quint32(Event::KEY_REPEAT));
    }
}

TEST_F(SVGCanvasTest, TheFastScrollKeyRaisesTheFrameRateWhileItRepeatsAndIsThrottled)
{
    make();
    GlobalContext *context = GlobalContext::getContext();
    context->mFps = 15;
    press(Qt::Key_Down);
    press(Qt::Key_Down, true);
    // 0x4013 is Qt's key 0x01003013.
    const int fastScroll = 0x01003013, fastScrollEnd = 0x01003010;
    press(fastScroll, true);
    EXPECT_EQ(context->mFps, 30);
    EXPECT_EQ(canvas->savedFps(), 15);
    release(fastScrollEnd);
    EXPECT_EQ(context->mFps, 15);
    EXPECT_EQ(canvas->savedFps(), 0);

    // Throttled: passed on once, then only after a paint or an idle tick.
    log.keys.clear();
    release(Qt::Key_Down);
    log.keys.clear();
    press(fastScroll);
    press(fastScroll);
    canvas->skipUpdate();
    press(fastScroll);
    press(fastScroll);
    paint();
    press(fastScroll);
    int sent = 0;
    for (const KeySeen &seen : log.keys)
        sent += seen.code == Event::KEYDOWN && seen.key == 0x4013;
    EXPECT_EQ(sent, 3);
}

// Qt's warnings while a test runs.
QStringList *gWarnings = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (gWarnings && type == QtWarningMsg)
        gWarnings->append(message);
}

// The overlays with the default animation setting, on a shown canvas painted by Qt:
// every paint draws the strip inside itself (no recursive repaint, which Qt refuses
// with a warning), and a paint of a change above the strip brings the strip along.
TEST_F(SVGCanvasTest, TheFrameRateOverlaysArePaintedInsideTheSamePaint)
{
    make(true);
    ASSERT_TRUE(GlobalContext::getContext()->mAnimationOptimization) << "the default setting";
    canvas->show();
    QStringList warnings;
    gWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    for (int frame = 0; frame < 3; ++frame) {
        CanvasFixture::tick(1200);
        canvas->repaint();
        canvas->scheduleUpdate(20, 20, 10, 10);
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    gWarnings = nullptr;
    const QStringList recursive = warnings.filter(QStringLiteral("Recursive repaint"));
    EXPECT_TRUE(recursive.isEmpty()) << recursive.join(QLatin1Char('\n')).toStdString();
    // What Qt's backing store holds of the strip is the buffer's strip.
    const QImage screen = canvas->screen()->grabWindow(canvas->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(240, 320));
    // (The display shows the buffer's pixels as 8-8-8, whatever their alpha.)
    const QImage pixels = canvas->buffer();
    const QImage buffer(pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(), QImage::Format_RGB32);
    EXPECT_EQ(screen.copy(0, 306, 240, 14), buffer.copy(0, 306, 240, 14));
}

TEST_F(SVGCanvasTest, TheFrameRateOverlaysTakeTheBottomRowsOnEveryPaint)
{
    make(true);
    for (int frame = 0; frame < 3; ++frame) {
        CanvasFixture::tick(1200); // a second goes by: the counter rolls over
        const QImage shown = paint();
        ASSERT_EQ(shown.size(), QSize(240, 320));
        const QImage buffer = canvas->buffer();
        // White boxes at both ends of the bottom 14 rows, with dark text in them;
        // the skin between them and above.
        EXPECT_EQ(buffer.pixel(128, 319 - 1) | 0xFF000000, 0xFFFFFFFFu);
        EXPECT_EQ(buffer.pixel(238, 307) | 0xFF000000, 0xFFFFFFFFu);
        EXPECT_EQ(buffer.pixel(160, 312), kBackground);
        EXPECT_EQ(buffer.pixel(128, 305), kBackground);
        int dark = 0;
        for (int y = 306; y < 320; ++y)
            for (int x = 0; x < 130; ++x)
                dark += qGray(buffer.pixel(x, y)) < 96;
        EXPECT_GT(dark, 20);
        // What the display shows is the buffer.
        EXPECT_EQ(shown.pixel(238, 307) | 0xFF000000, 0xFFFFFFFFu);
    }
    EXPECT_GT(canvas->shownFps(), 0);
}

// Mend: the display's pixel layout comes from its format: 24 and 32 bits show the
// buffer's own 8-8-8 pixels, 16 bits its 565 form of the painted rectangle only.
TEST_F(SVGCanvasTest, TheCopyToTheDisplayFollowsItsPixelLayout)
{
    make();
    const struct
    {
        int depth;
        int tolerance;
    } cases[] = {{32, 0}, {24, 0}, {16, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depth);
        canvas->setDeviceDepth(c.depth);
        const QImage shown = paint().convertToFormat(QImage::Format_RGB32);
        for (const QPoint p : {QPoint(5, 5), QPoint(60, 50), QPoint(200, 300)}) {
            const QRgb want = canvas->buffer().pixel(p), got = shown.pixel(p);
            EXPECT_LE(qAbs(qRed(want) - qRed(got)), c.tolerance);
            EXPECT_LE(qAbs(qGreen(want) - qGreen(got)), c.tolerance);
            EXPECT_LE(qAbs(qBlue(want) - qBlue(got)), c.tolerance);
        }
    }
    // 16 bits: only the painted rectangle is converted; the rest keeps what it had.
    QImage before = canvas->deviceImage().copy();
    ASSERT_EQ(before.format(), QImage::Format_RGB16);
    TIRN::Graphics2D::MMPixmap *buffer = canvas->targetPixmap();
    std::fill_n(static_cast<quint32 *>(buffer->pixels), 240 * 320, 0xFFFF0000u);
    const TIRN::Graphics2D::MMRegion region = {0, 0, 10, 10};
    canvas->blit(&region);
    const QImage after = canvas->deviceImage();
    EXPECT_EQ(after.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(after.pixel(60, 50), before.pixel(60, 50));
    canvas->setDeviceDepth(0);
}

TEST_F(SVGCanvasTest, DeactivationReleasesTheBufferAndActivationMakesItAgain)
{
    make();
    QImage shown = paint();
    EXPECT_EQ(shown.pixel(60, 50) | 0xFF000000, kBox);
    canvas->deactivate();
    EXPECT_TRUE(canvas->isDeactivated());
    EXPECT_TRUE(canvas->buffer().isNull());
    EXPECT_EQ(GlobalContext::getContext()->mGC->target.pixels, nullptr);
    paint(); // nothing drawn, nothing read
    canvas->activate();
    EXPECT_FALSE(canvas->isDeactivated());
    shown = paint();
    EXPECT_EQ(shown.pixel(60, 50) | 0xFF000000, kBox);
    EXPECT_EQ(canvas->buffer().pixel(60, 50), kBox);
}

// Mend: a buffer that cannot be had leaves the canvas deactivated.
TEST_F(SVGCanvasTest, ABufferThatCannotBeAllocatedLeavesTheCanvasInactive)
{
    make();
    canvas->deactivate();
    static const TIRN::Graphics2D::MMAllocator refuseBuffers = {
        [](size_t bytes) -> void * { return bytes == 240 * 320 * 4 ? nullptr : std::malloc(bytes); },
        [](void *block, size_t bytes) { return std::realloc(block, bytes); }, [](void *block) { std::free(block); }};
    TIRN::Graphics2D::MMSetAllocator(&refuseBuffers);
    canvas->activate();
    TIRN::Graphics2D::MMSetAllocator(nullptr);
    EXPECT_TRUE(canvas->isDeactivated());
    EXPECT_TRUE(canvas->buffer().isNull());
    paint();
    canvas->activate();
    EXPECT_FALSE(canvas->isDeactivated());
    EXPECT_EQ(paint().pixel(60, 50) | 0xFF000000, kBox);
}

TEST_F(SVGCanvasTest, TheBufferDumpsAsAPngOfTheScreen)
{
    make();
    paint();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = (dir.path() + "/screen.png").toLocal8Bit();
    ASSERT_TRUE(canvas->dumpPixmap(file.constData()));
    QImage dumped(QString::fromLocal8Bit(file));
    ASSERT_EQ(dumped.size(), QSize(240, 320));
    EXPECT_EQ(dumped.pixel(60, 50), kBox);
    EXPECT_EQ(dumped.pixel(200, 200), kBackground);
    canvas->deactivate();
    EXPECT_FALSE(canvas->dumpPixmap(file.constData()));
}
