// A canvas tag drawing the input as SVG text: given directly as its "data", and,
// through a VESK document built in memory, as an escaped "data" attribute and as
// the element's text (in CDATA when it can be, else escaped). Each canvas is drawn,
// ticked and sent keys. Nothing may crash, leak or read past the text; for a
// non-blank, trimmed text the three canvases agree on the document they hold (none,
// or one whose root has the same number of children); and text that does not parse
// leaves a widget without a document, which draws nothing.
//
// Input: a flags byte (bit 0: escaped rather than CDATA element text; bits 1-3:
// the key pattern), then the text (UTF-8; invalid sequences become U+FFFD).
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/canvastag.h"

#include "player/document/dombuilder.h"
#include "player/document/vocabulary.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

#include <QApplication>

#include "fuzz_support.h"

#include <cstdint>

namespace {

SVGCanvas *canvas()
{
    static SVGCanvas *theCanvas = [] {
        static int argc = 1;
        static char name[] = "fuzz_canvas_tag";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
            qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
        new QApplication(argc, argv); // kept for the process
        return new SVGCanvas;
    }();
    return theCanvas;
}

void tick(GlobalContext *context, SVGCanvas *screen)
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mCurrentTime += 40;
    context->attributeModified(&context->mCurrentTime);
    for (const QRect &r : screen->takeUpdates())
        screen->paintRect(r);
}

void sendKey(SVGWidget *widget, quint32 code, unsigned key)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = code;
    event.keyIdentifier = key;
    widget->propagateEvent(&event);
}

// What a canvas holds: -1 for no document, else the number of its root's children.
int documentShape(SVGWidget *widget)
{
    TIRN::MMS::Document *document = widget ? widget->engineDocument() : nullptr;
    if (!document)
        return -1;
    int children = 0;
    if (document->firstChild) {
        for (TIRN::XML::XMLElement *child = document->firstChild->firstChild; child; child = child->nextSibling)
            ++children;
    }
    return children;
}

// Draws the canvas's widget on the screen with ticks and keys; its shape.
int exercise(CanvasTag *tag, uint8_t keys)
{
    SVGCanvas *screen = canvas();
    GlobalContext *context = GlobalContext::getContext();
    SVGWidget *widget = tag->getWidget();
    fuzzCheck(widget != nullptr);
    const MMExtent rect = {0, 0, 96, 96};
    widget->resize(&rect);
    screen->setRootWidget(widget);
    widget->show();
    screen->paintRect(QRect(0, 0, 96, 96));
    const unsigned kKeys[] = {0x1037, 0x1013, 0x1015, '5'};
    for (int i = 0; i < 3; ++i) {
        const unsigned key = kKeys[(keys + i) % 4];
        sendKey(widget, TIRN::MMS::Event::KEYDOWN, key);
        if (keys & 1)
            sendKey(widget, TIRN::MMS::Event::KEY_REPEAT, key);
        sendKey(widget, TIRN::MMS::Event::KEYUP, key);
        tick(context, screen);
    }
    const int shape = documentShape(widget);
    screen->setRootWidget(nullptr);
    return shape;
}

// Characters a VESK document cannot carry, even escaped.
bool xmlSafe(const QString &text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            return false;
    }
    return true;
}

// The text escaped for an attribute value or element text: white space that the
// XML reader would normalise is written as character references.
QString escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

// The first "canvas" child of the document's root.
CanvasTag *canvasOf(Tag *root)
{
    if (!root)
        return nullptr;
    for (Tag *child : root->getChildren()) {
        if (auto *canvasTag = dynamic_cast<CanvasTag *>(child))
            return canvasTag;
    }
    return nullptr;
}

// The shape of a canvas read from a VESK document; -2 when the document did not
// build a canvas.
int shapeFromDocument(const QString &markup, uint8_t keys)
{
    Tag *root = DOMBuilder::makeDOMFromMemory(markup.toUtf8(), QStringLiteral("fuzz"));
    CanvasTag *tag = canvasOf(root);
    const int shape = tag ? exercise(tag, keys) : -2;
    Tag::discard(root);
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    SVGCanvas *screen = canvas();
    fuzzCheck(screen->initGraphics(96, 96));
    GlobalContext *context = GlobalContext::getContext();
    context->mCurrentTime = 0;
    const uint8_t flags = data[0];
    const uint8_t keys = flags >> 1 & 7;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    // A leading dollar sign makes any attribute an expression of the view's script.
    const bool literal = !text.trimmed().startsWith(QLatin1Char('$'));

    int direct = -3;
    if (literal) {
        CanvasTag tag;
        tag.setAttribute(ATTR_DATA, text);
        direct = exercise(&tag, keys);
    }

    const QString trimmed = text.trimmed();
    if (literal && !trimmed.isEmpty() && xmlSafe(trimmed)) {
        CanvasTag tag;
        tag.setAttribute(ATTR_DATA, trimmed);
        const int expected = exercise(&tag, keys);
        if (text == trimmed)
            fuzzCheck(expected == direct);

        const QString asData = QStringLiteral("<view><canvas data=\"") + escaped(trimmed) +
                               QStringLiteral("\"/></view>");
        const int fromData = shapeFromDocument(asData, keys);
        fuzzCheck(fromData == -2 || fromData == expected);

        const bool cdata = !(flags & 1) && !trimmed.contains(QLatin1String("]]>")) &&
                           !trimmed.contains(QLatin1Char('\r'));
        const QString body = cdata ? QStringLiteral("<![CDATA[") + trimmed + QStringLiteral("]]>") : escaped(trimmed);
        const int fromText = shapeFromDocument(QStringLiteral("<view><canvas>") + body + QStringLiteral("</canvas></view>"),
                                               keys);
        fuzzCheck(fromText == -2 || fromText == expected);
        // Both documents are well-formed: they build a canvas.
        fuzzCheck(fromData != -2 && fromText != -2);
    }
    tick(context, screen);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mListeners[0].initialize();
    return 0;
}
