#include "ui/core/widgets/svgwidgetimpl.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/foreignobjects.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmgmeasure.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include <cstring>

using TIRN::MMS::Event;

namespace {

constexpr quint32 kKeyEvents = Event::TARGET_BITS; // mask over keydown, keyup and repeats

} // namespace

SVGWidgetImpl::SVGWidgetImpl() = default;

SVGWidgetImpl::~SVGWidgetImpl()
{
    releaseDocument();
    delete mModel;
}

// The key listener is taken off with the code it was registered with, so that no
// element keeps a listener of a deleted implementation.
void SVGWidgetImpl::releaseDocument()
{
    if (!mDocument)
        return;
    if (TIRN::MMS::Document *document = mDocument->document(); document && MMG_documentRoot(document))
        MMG_removeEventListener(MMG_documentRoot(document), kKeyEvents, &mKeyListener);
    mDocument.reset();
}

bool SVGWidgetImpl::realize()
{
    refresh();
    mRealized = true;
    return true;
}

void SVGWidgetImpl::setWidget(SVGWidget *widget)
{
    // A reload gives the widget a new document: the old wrapper is let go.
    releaseDocument();
    mWidget = widget;
    mDocument = NodeRef<DOMDocument>::of(widget ? widget->engineDocument() : nullptr);
    TIRN::MMS::Document *document = mDocument ? mDocument->document() : nullptr;
    if (document && MMG_documentRoot(document))
        MMG_addEventListener(MMG_documentRoot(document), kKeyEvents, &mKeyListener);
}

void SVGWidgetImpl::getPreferredSize(MMLayoutData *layout)
{
    if (layout)
        std::memset(static_cast<void *>(layout), 0, sizeof *layout);
}

int SVGWidgetImpl::handleKeyEvent(Event *event)
{
    return mModel ? mModel->handleKey(event) : 0;
}

void SVGWidgetImpl::refresh()
{
    if (mModel && mModel->getItemCount() == 1)
        setItem(mModel->getItem(0));
}

void SVGWidgetImpl::moveFocus(SVGDocument::FocusActions action)
{
    if (!mDocument)
        return;
    unsigned int error = 0;
    mDocument->moveFocus(action, error);
}

void SVGWidgetImpl::setDataModel(SVGDataModel *model)
{
    mModel = model;
    mRows = nullptr;
    mRowCount = 0;
    if (model)
        model->getFieldMapping(&mRows, &mRowCount);
}

void SVGWidgetImpl::setItem(void *item)
{
    for (unsigned long i = 0; i < mRowCount; ++i) {
        setElement(getElementByName(mRows[i].elementId).get(), item, &mRows[i]);
    }
}

void SVGWidgetImpl::setItem(void *item, const NodeRef<DOMElement> *elements)
{
    for (unsigned long i = 0; elements && i < mRowCount; ++i)
        setElement(elements[i].get(), item, &mRows[i]);
}

void SVGWidgetImpl::setElement(DOMElement *element, void *item, const FieldMapping *row)
{
    if (!mDocument || !row || !mModel)
        return;
    if (row->kind == FieldMapping::kEvent) {
        const NodeRef<DOMElement> root =
            adoptNode(element ? nullptr : static_cast<DOMElement *>(mDocument->documentElement()));
        DOMElement *target = element ? element : root.get();
        const QByteArray name = mModel->getField(item, row->field).toUtf8();
        if (target && !name.isEmpty())
            dispatchCustomEvent(target, name.constData(), false);
        return;
    }
    if (!element)
        return;
    switch (element->elementType()) {
    case MMG_ELEMENT_FOREIGN_OBJECT:
        element->setForeignObjectRequest(item, row->field,
                                         row->kind != FieldMapping::kContent &&
                                             row->kind != FieldMapping::kChildWidget);
        break;
    case MMG_ELEMENT_TEXT:
    case MMG_ELEMENT_TEXT_AREA: {
        // The same text again changes nothing: a list binds its items on every
        // move, and replacing a text drops its layout.
        const QString text = mModel->getField(item, row->field);
        if (!text.isNull() && !element->holdsText(text))
            element->setText(text.constData(), text.size());
        break;
    }
    case MMG_ELEMENT_IMAGE: {
        const QByteArray url = mModel->getField(item, row->field).toUtf8();
        element->setImage(mWidget, url.constData(), false);
        break;
    }
    case MMG_ELEMENT_USE: {
        const QByteArray id = mModel->getField(item, row->field).toUtf8();
        element->setUse(id.constData());
        break;
    }
    default:
        break;
    }
}

NodeRef<DOMElement> SVGWidgetImpl::getElementByName(const char *id) const
{
    return adoptNode(mDocument && id ? static_cast<DOMElement *>(mDocument->getElementById(id)) : nullptr);
}

NodeRef<DOMElement> SVGWidgetImpl::getElementInstanceName(const char *prefix, size_t length, const char *suffix) const
{
    if (!prefix)
        return {};
    // A list looks a dozen names up for every instance it builds: a name that
    // fits is put together on the stack.
    const size_t head = strnlen(prefix, length);
    const size_t tail = suffix ? std::strlen(suffix) : 0;
    char small[64];
    QByteArray large;
    char *id = small;
    if (head + tail >= sizeof small) {
        large.resize(int(head + tail));
        id = large.data();
    }
    std::memcpy(id, prefix, head);
    if (tail)
        std::memcpy(id + head, suffix, tail);
    id[head + tail] = '\0';
    return getElementByName(id);
}

void SVGWidgetImpl::setText(const char *id, const char *text)
{
    if (const NodeRef<DOMElement> element = getElementByName(id)) {
        element->setText(text);
    }
}

void SVGWidgetImpl::setText(const char *id, const QChar *text, int length)
{
    if (const NodeRef<DOMElement> element = getElementByName(id)) {
        element->setText(text, length);
    }
}

void SVGWidgetImpl::setImage(const char *id, const char *url)
{
    if (const NodeRef<DOMElement> element = getElementByName(id)) {
        element->setImage(mWidget, url, false);
    }
}

void SVGWidgetImpl::setForeignObject(const char *id, SVGWidget *widget, bool owned)
{
    if (const NodeRef<DOMElement> element = getElementByName(id))
        element->setForeignObject(widget, owned);
    else if (owned)
        delete widget;
}

void SVGWidgetImpl::setForeignObject(const char *id, const char *fileName, bool owned)
{
    if (const NodeRef<DOMElement> element = getElementByName(id)) {
        element->setForeignObject(fileName, owned);
    }
}

void SVGWidgetImpl::dispatchCustomEvent(DOMElement *element, const char *name, bool bubble)
{
    if (!element || !name || !mWidget)
        return;
    Event event = MMG_makeEvent(Event::CUSTOM, mWidget->getDocumentTime());
    event.name = name;
    element->dispatchEvent(&event, bubble);
    mWidget->mNeedsSample = true;
}

void SVGWidgetImpl::playSound(const char *name)
{
    GlobalContext *context = GlobalContext::getContext();
    if (name && context->mCanvas && context->mPlayUISound)
        context->mPlayUISound(name);
}

void SVGWidgetImpl::processForeignObjectRequest(DOMElement *element)
{
    MMForeignUserData *record = element ? element->findForeignObjectData() : nullptr;
    if (!record || !record->mPending || !mModel)
        return;
    char *field = record->mPendingName.data();
    if (!record->mFileRequest) {
        unsigned char owned = 0;
        SVGWidget *widget = mModel->getForeignObject(record->mItem, field, &owned);
        element->setForeignObject(widget, owned != 0);
        if (!widget)
            record->clearRequest();
    } else {
        const QByteArray file = mModel->getField(record->mItem, field).toUtf8();
        record->clearRequest();
        element->setForeignObject(file.constData(), true);
    }
}

void SVGWidgetImpl::startAnimation(const char *id)
{
    const NodeRef<DOMElement> element = getElementByName(id);
    TIRN::MMS::Document *document = mDocument ? mDocument->document() : nullptr;
    if (element && document && mWidget)
        element->beginElementAt(qint32(mWidget->getDocumentTime()) - qint32(document->clock));
}

SVGCanvas *SVGWidgetImpl::rootCanvas() const
{
    return mWidget ? mWidget->mCanvas : nullptr;
}

void SVGWidgetImpl::KeyListener::handleEvent(Event *event)
{
    if (!(event->code & kKeyEvents))
        return;
    // A dispatch of its own when the event comes straight to the document (a script's
    // dispatch) rather than through the widget.
    const SVGWidget::DispatchScope dispatching(mImpl->mWidget);
    if (mImpl->handleKeyEvent(event) || event->consumed) {
        event->consumed = 1;
        event->handled = 1;
        event->propagationStopped = 1;
    }
}
