// Random keys on the canvas of the demo's screen: the root skin of content/ with a
// widget on the view skin in "layer0", then presses and releases of any key code
// (the fast-scroll keys 0x4010, 0x4013 and 0x4014 among them, with and without
// Qt's auto-repeat flag), hyperlink loads started and ended, the buffer released
// and made again, and frame ticks with and without a paint between them.
//
// Checked after every step: no memory error (the sanitizers), no key repeated by
// the tick after its release, and the frame rate given back once no fast-scroll
// key is held.
//
// Input: a sequence of three-byte steps (operation, key selector, extra).
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/domelement.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgdocument.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

using TIRN::MMS::Event;

namespace {

const int kFps = 15;

// Qt's codes of the keys worth holding: arrows, the repeated keys, Return, the
// fast-scroll keys, letters and digits.
const int kKeys[] = {Qt::Key_Up,        Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_F3,
                     Qt::Key_Backspace, Qt::Key_Asterisk, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A,
                     Qt::Key_5,         0x01003010,   0x01003013,   0x01003014,    Qt::Key_F2};

class RepeatLog : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override
    {
        if (event->code == Event::KEY_REPEAT)
            repeated.insert(event->keyIdentifier);
    }
    std::set<quint32> repeated;
};

struct Screen
{
    SVGCanvas *canvas = nullptr;
    SVGWidget *view = nullptr;
    RepeatLog log;
};

Screen &screen()
{
    static Screen *theScreen = [] {
        static int argc = 1;
        static char name[] = "fuzz_canvas_keys";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
            qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
        new QApplication(argc, argv); // kept for the process
        auto *s = new Screen;
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
        context->mCurrentTime = 0;
        const QByteArray skins = QByteArray(VESK_CONTENT_DIR) + "/skins/default/";
        s->canvas = new SVGCanvas(nullptr, (skins + "view/root.svg").constData(), nullptr, 0, false, true, context);
        fuzzCheck(s->canvas->rootWidget() != nullptr);
        s->canvas->setGeometry(0, 0, 240, 320);
        s->canvas->resizeChildren();
        s->view = new SVGWidget((skins + "view/view.svg").constData());
        if (const NodeRef<SVGDocument> document = s->canvas->rootWidget()->getDocument()) {
            if (auto *layer = dynamic_cast<DOMElement *>(document->getElementById("layer0"))) {
                layer->setForeignObject(s->view, true);
                unsigned int error = 0;
                document->setFocus(layer, error);
                SVGNode::deleteRef(layer);
            }
        }
        TIRN::XML::XMLElement *root = s->canvas->rootWidget()->engineDocument()->firstChild;
        TIRN::MMS::Element::addEventListener(root, Event::KEY_REPEAT, &s->log, nullptr, false, false);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        return s;
    }();
    return *theScreen;
}

void sendKey(SVGCanvas *canvas, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(canvas, &event);
}

void tick(GlobalContext *context)
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mCurrentTime += 40;
    context->attributeModified(&context->mCurrentTime);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Screen &s = screen();
    SVGCanvas *canvas = s.canvas;
    GlobalContext *context = GlobalContext::getContext();
    context->mFps = kFps;
    canvas->setHrefLoading(false);
    canvas->activate();
    canvas->mWindowInactive = false;
    canvas->mIdle = false;
    FuzzReader in(data, size);
    std::set<int> held; // Qt keys pressed and not released
    for (int steps = 0; !in.done() && steps < 400; ++steps) {
        const uint8_t op = in.byte();
        const uint8_t selector = in.byte();
        const uint8_t extra = in.byte();
        // Any code one time in four, else a key worth holding.
        const int key = (selector & 3) == 0 ? int(0x01000000 | (extra << 4) | (selector >> 4)) :
                                              kKeys[selector % (sizeof kKeys / sizeof kKeys[0])];
        // Qt's auto-repeat comes only while the key is held.
        const bool autoRepeat = (extra & 1) && held.count(key);
        switch (op % 8) {
        case 0:
        case 1:
            sendKey(canvas, QEvent::KeyPress, key, autoRepeat);
            if (!autoRepeat)
                held.insert(key);
            break;
        case 2:
        case 3: {
            sendKey(canvas, QEvent::KeyRelease, key, autoRepeat);
            if (autoRepeat)
                break;
            held.erase(key);
            // After a real release nothing repeats any more.
            s.log.repeated.clear();
            canvas->repaint();
            tick(context);
            tick(context);
            fuzzCheck(s.log.repeated.empty());
            fuzzCheck(canvas->repeatingKey() == 0);
            break;
        }
        case 4:
            canvas->setHrefLoading(extra & 2);
            break;
        case 5:
            if (extra & 2)
                canvas->deactivate();
            else
                canvas->activate();
            break;
        case 6:
            canvas->repaint();
            tick(context);
            break;
        default:
            for (int i = 0; i < 1 + extra % 4; ++i)
                tick(context);
            break;
        }
        const bool fastScrollHeld = held.count(0x01003013) || held.count(0x01003010);
        if (!fastScrollHeld)
            fuzzCheck(context->mFps == kFps && canvas->savedFps() == 0);
    }
    // Everything let go: the frame rate is back.
    for (int key : held)
        sendKey(canvas, QEvent::KeyRelease, key, false);
    fuzzCheck(context->mFps == kFps);
    fuzzCheck(canvas->savedFps() == 0);
    fuzzCheck(canvas->repeatingKey() == 0);
    return 0;
}
