#include "ui/tags/canvastag.h"

#include "ui/core/widgets/canvas/canvaswidget.h"
#include "ui/tags/view.h"

#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"
#include "core/veskuri.h"

#include <cstring>

const char CanvasTag::kEmptyDocument[] = "<svg></svg>";

CanvasTag::CanvasTag() = default;

CanvasTag::~CanvasTag() = default;

Tag *CanvasTag::createTag()
{
    return new CanvasTag;
}

QString CanvasTag::getFile()
{
    return QString();
}

QByteArray CanvasTag::localPathOf(const QString &uri)
{
    auto *view = dynamic_cast<View *>(getParentView());
    const VeskUri resolved = view ? VeskUri(view->getBaseUri(), uri) : VeskUri(uri);
    const QString path = resolved.getRealLocalPath();
    if (path.isEmpty())
        VLOG(4, "CanvasTag: \"%s\" names no local file: the canvas draws nothing\n", qPrintable(uri));
    return path.toLocal8Bit();
}

namespace {

// A canvas on SVG text. The engine refuses an empty document, so empty text draws
// the empty drawing: the same picture, and a widget that has a document.
CanvasWidget *canvasOnText(const QString &text)
{
    if (text.isEmpty())
        return new CanvasWidget(CanvasTag::kEmptyDocument, std::strlen(CanvasTag::kEmptyDocument));
    const QByteArray bytes = text.toUtf8();
    return new CanvasWidget(bytes.constData(), size_t(bytes.size()));
}

} // namespace

SVGWidget *CanvasTag::makeWidget(const char *)
{
    CanvasWidget *widget = nullptr;
    const QString uri = getAttribute(ATTR_URI, true);
    if (!uri.isEmpty()) {
        const QByteArray path = localPathOf(uri);
        widget = new CanvasWidget(path.isEmpty() ? nullptr : path.constData());
    } else if (const QString data = getAttribute(ATTR_DATA, true); !data.isNull()) {
        widget = canvasOnText(data);
    } else if (const QString text = getAttribute(ATTR_CDATA, true); !text.isNull()) {
        widget = canvasOnText(text);
    } else if (const QByteArray file = getAttribute(CSS_file, true).toUtf8(); !file.isEmpty()) {
        widget = new CanvasWidget(file.constData());
    } else {
        widget = canvasOnText(QString());
    }
    widget->realize();
    widget->setFocus(true, false);
    return widget;
}
