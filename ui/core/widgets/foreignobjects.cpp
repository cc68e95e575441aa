#include "ui/core/widgets/foreignobjects.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/host/mmgchanges.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmglinks.h"
#include "svg/namespaces/core/host/mmgmeasure.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QHash>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Event;
using TIRN::XML::XMLElement;

namespace {

// The records by engine element.
QHash<const XMLElement *, MMForeignUserData *> &records()
{
    // Never destroyed: the canvas's root widget, whose documents' elements leave this
    // table, may go in an exit handler, after the statics made while the program ran.
    static auto *table = new QHash<const XMLElement *, MMForeignUserData *>;
    return *table;
}

// The widget whose document holds the element, or null.
SVGWidget *hostingWidget(const XMLElement *element)
{
    const auto wrapper = NodeRef<DOMDocument>::of(MMG_elementDocument(element));
    return wrapper ? wrapper->mWidget : nullptr;
}

bool isFocusedInItsDocument(const XMLElement *element)
{
    return element && MMG_focusedElement(MMG_elementDocument(element)) == element;
}

// The widget leaves its parent and its element.
void detach(SVGWidget *widget)
{
    if (widget->mParent)
        widget->mParent->mChildren.removeAll(widget);
    widget->mParent = nullptr;
    widget->mForeignElement = nullptr;
}

bool overlaps(const MMExtent &a, const MMExtent &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Narrows the device clip to the rectangle's device box.
void clipTo(TIRN::Graphics2D::MMContext2D *gc, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    TIRN::Graphics2D::MMFixedRegion region = {x, y, x + width, y + height};
    MMG_deviceBox(&region, &gc->style.ctm);
    TIRN::Graphics2D::MMRegion &clip = gc->style.deviceClip;
    clip.x1 = qint16(qMax(int(clip.x1), int(std::floor((region.x1 + 0x8000) / 65536.0))));
    clip.y1 = qint16(qMax(int(clip.y1), int(std::floor((region.y1 + 0x8000) / 65536.0))));
    clip.x2 = qint16(qMax(int(clip.x1), qMin(int(clip.x2), int(std::ceil((region.x2 + 0x8000) / 65536.0)))));
    clip.y2 = qint16(qMax(int(clip.y1), qMin(int(clip.y2), int(std::ceil((region.y2 + 0x8000) / 65536.0)))));
}

// A foreignObject without a widget shows the picture its own key holds, fitted
// into its rectangle by the element's preserveAspectRatio, as an image element
// fits its picture (by default centred and whole).
void drawElementImage(XMLElement *element, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    const TIRN::XML::XMLIdmapEntry *entry = MMG_linkEntry(element);
    if (!gc || !entry || entry->kind != TIRN::XML::XMLIdmapEntry::IMAGE || !entry->object)
        return;
    const auto *picture = static_cast<const TIRN::Graphics2D::MMPixmap *>(entry->object);
    if (!picture->pixels || !picture->width || !picture->height)
        return;
    const MMGPicturePlace place = MMG_placePicture(element, picture->width, picture->height, x, y, width, height);
    if (MMFixed(picture->width * place.sx * 65536.0) <= 0 || MMFixed(picture->height * place.sy * 65536.0) <= 0)
        return;
    const TIRN::Graphics2D::MMMatrix2D ctm = gc->style.ctm;
    const TIRN::Graphics2D::MMRegion deviceClip = gc->style.deviceClip;
    if (place.slice)
        clipTo(gc, x, y, width, height);
    TIRN::Graphics2D::MMMatrix2D placed = TIRN::Graphics2D::MMMatrix2D::identity();
    placed.a = MMFixed(place.sx * 65536.0);
    placed.d = MMFixed(place.sy * 65536.0);
    placed.e = place.x;
    placed.f = place.y;
    gc->style.ctm.mul(placed, ctm);
    if (gc->style.deviceClip.x1 < gc->style.deviceClip.x2 && gc->style.deviceClip.y1 < gc->style.deviceClip.y2)
        gc->drawImage(picture, 0, 0, MMFixed(picture->width) << 16, MMFixed(picture->height) << 16, 0, 0, 1);
    gc->style.ctm = ctm;
    gc->style.deviceClip = deviceClip;
}

// The file a skin's name leads to.
FileIdentity skinFileIdentity(const QByteArray &name)
{
    char *path = GlobalContext::getContext()->getFullFileName(name.constData());
    const FileIdentity identity = FileIdentity::of(path ? path : name.constData());
    if (path && path != name.constData())
        std::free(path);
    return identity;
}

// Why the skin file may not be embedded into host, or null when it may: a skin
// that embeds itself, directly or through others, would embed for ever, each level
// a widget and a draw nested in its parent's, until the stack runs out. A skin is
// the same file by any name (links, "." and ".." between).
const char *embeddingRefusal(const SVGWidget *host, const QByteArray &file)
{
    const FileIdentity wanted = skinFileIdentity(file);
    int depth = 1;
    for (const SVGWidget *level = host; level; level = level->mParent, ++depth) {
        if (depth >= kMaxSkinEmbeddingDepth)
            return "skins nested too deep";
        if (wanted.isKnown() && level->mFileIdentity == wanted)
            return "a skin embeds itself";
    }
    return nullptr;
}

} // namespace

MMForeignUserData::MMForeignUserData(DOMElement *element) : mElement(NodeRef<DOMElement>::share(element))
{
}

MMForeignUserData::~MMForeignUserData()
{
    if (SVGWidget *widget = mWidget) {
        mWidget = nullptr;
        mListener.mWidget = nullptr;
        detach(widget);
        widget->hide();
        if (mOwnsWidget)
            delete widget;
    }
}

void MMForeignUserData::dropWidget()
{
    SVGWidget *widget = mWidget;
    if (!widget)
        return;
    mWidget = nullptr;
    mListener.mWidget = nullptr;
    mLoadedFile.clear();
    // An owned widget is deleted on the event loop, when its parent may be gone:
    // it forgets both now.
    detach(widget);
    if (mOwnsWidget)
        widget->queueForDelete();
    else
        widget->hide();
}

void MMForeignUserData::ForeignDataListener::handleEvent(Event *event)
{
    if (!mWidget)
        return;
    if (event->code & Event::TARGET_BITS & ~Event::MASK) {
        if (mFocused)
            mWidget->propagateEvent(event);
    } else if (event->code == Event::FOCUSIN || event->code == Event::FOCUSOUT) {
        mFocused = event->code == Event::FOCUSIN;
        if (mFocused && !mWidget->mFocused)
            mWidget->setFocus(true, false);
    }
}

MMForeignUserData *foreignDataOf(const XMLElement *element)
{
    return records().value(element, nullptr);
}

// ---- DOMElement's embedding ----

MMForeignUserData *DOMElement::findForeignObjectData() const
{
    return foreignDataOf(mElement);
}

MMForeignUserData *DOMElement::getForeignObjectData()
{
    if (MMG_elementKind(mElement) != MMG_ELEMENT_FOREIGN_OBJECT)
        return nullptr;
    if (MMForeignUserData *record = foreignDataOf(mElement))
        return record;
    auto *record = new MMForeignUserData(this);
    records().insert(mElement, record);
    MMG_addEventListener(mElement, Event::MASK | Event::FOCUSIN | Event::FOCUSOUT, &record->mListener);
    MMG_addEventListener(mElement, Event::TARGET_BITS, &record->mListener);
    return record;
}

SVGWidget *DOMElement::getForeignObjectWidget() const
{
    MMForeignUserData *record = findForeignObjectData();
    return record ? record->mWidget : nullptr;
}

void DOMElement::setForeignObjectRequest(void *item, const char *name, bool fileRequest)
{
    MMForeignUserData *record = getForeignObjectData();
    if (!record)
        return;
    record->mItem = item;
    record->mPendingName = QByteArray(name ? name : "");
    record->mPending = name != nullptr;
    record->mFileRequest = fileRequest;
    invalidate();
}

void DOMElement::setForeignObject(SVGWidget *widget, bool owned)
{
    MMForeignUserData *record = getForeignObjectData();
    if (!record) {
        if (owned)
            delete widget;
        return;
    }
    if (widget && widget == record->mWidget) {
        record->clearRequest();
        invalidate();
        MMG_markRoot(widget->engineDocument());
        return;
    }
    record->dropWidget();
    SVGWidget *host = hostingWidget(mElement);
    if (widget) {
        widget->mForeignElement = this;
        widget->mParent = host;
        if (host)
            host->mChildren.append(widget);
    }
    record->mWidget = widget;
    record->mListener.mWidget = widget;
    record->mOwnsWidget = owned;
    record->clearRequest();
    record->mListener.mFocused = isFocusedInItsDocument(mElement);
    invalidate();
    if (widget) {
        MMG_markRoot(widget->engineDocument());
        widget->setFocus(record->mListener.mFocused, false);
    }
}

void DOMElement::setForeignObject(const char *fileName, bool owned)
{
    if (!mElement || !fileName)
        return;
    char *resolved = MMG_resolveUrl(mElement, fileName);
    if (!resolved)
        return;
    const QByteArray file(resolved);
    TIRN::Graphics2D::mmFree(resolved);
    if (file.isEmpty())
        return;
    MMForeignUserData *record = getForeignObjectData();
    if (record && record->mWidget && record->mLoadedFile == file) {
        record->clearRequest();
        return;
    }
    // Only a skin file is embedded, and only it can embed itself: a picture is not
    // looked up for that.
    if (SVGWidget::namesSkinFile(file.constData())) {
        if (const char *refusal = embeddingRefusal(hostingWidget(mElement), file)) {
            // The request is dropped, so that the next draw does not ask again.
            std::fprintf(stderr, "Skin embedding stopped: %s (%s; at most %d levels)\n", file.constData(), refusal,
                         kMaxSkinEmbeddingDepth);
            if (record)
                record->clearRequest();
            return;
        }
        setForeignObject(SVGWidget::create(file.constData()), owned);
        if (MMForeignUserData *now = findForeignObjectData())
            now->mLoadedFile = file;
        return;
    }
    // Not an SVG file: shown as the element's picture.
    if (SVGWidget *host = hostingWidget(mElement))
        setImage(host, file.constData(), false);
}

void DOMElement::forgetWidget(SVGWidget *widget)
{
    MMForeignUserData *record = findForeignObjectData();
    if (record && record->mWidget == widget) {
        record->mWidget = nullptr;
        record->mListener.mWidget = nullptr;
        record->mLoadedFile.clear();
    }
}

// ---- the engine's callbacks ----

void realizeForeignObject(DOMElement *element, MMForeignUserData *record)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    if (!record->mPending || (gc && !gc->style.visibility))
        return;
    SVGWidget *host = hostingWidget(element->element());
    if (host && record->mItem) {
        host->processForeignObjectRequest(element);
        if (host->hasCompletedRequests())
            host->processCompletedRequests();
    } else {
        const QByteArray name = record->mPendingName;
        element->setForeignObject(name.constData(), true);
    }
}

void createForeignObjectCallback(void *, XMLElement *element, int, int)
{
    const TIRN::XML::XMLIdmapEntry *entry = MMG_linkEntry(element);
    if (!entry || !entry->key)
        return;
    if (const NodeRef<DOMElement> wrapper = DOMElement::wrap(element))
        wrapper->setForeignObjectRequest(nullptr, static_cast<const char *>(entry->key), true);
}

void destroyForeignObjectCallback(void *, XMLElement *element)
{
    MMForeignUserData *record = records().take(element);
    delete record;
}

void drawForeignObjectCallback(void *, XMLElement *element, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    MMForeignUserData *record = foreignDataOf(element);
    SVGWidget *host = hostingWidget(element);
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    if (!record || !host || !gc || width <= 0 || height <= 0)
        return;
    const bool visible = gc->style.visibility != 0;
    if (visible && record->mPending)
        realizeForeignObject(record->mElement.get(), record);
    SVGWidget *widget = record->mWidget;
    if (!widget || !widget->mParent) {
        drawElementImage(element, x, y, width, height);
        return;
    }
    if (!visible) {
        widget->hide();
        return;
    }
    TIRN::Graphics2D::MMFixedRegion region = {x, y, x + width, y + height};
    MMG_deviceBox(&region, &gc->style.ctm);
    const bool focused = isFocusedInItsDocument(element);
    if (!widget->mFocusLocked && widget->mFocused != focused)
        widget->setFocus(focused, false);
    // Whole pixels: the corners rounded outwards (pixel centres sit at half units).
    const int x1 = int(std::floor((region.x1 + 0x8000) / 65536.0));
    const int y1 = int(std::floor((region.y1 + 0x8000) / 65536.0));
    const int x2 = int(std::ceil((region.x2 + 0x8000) / 65536.0));
    const int y2 = int(std::ceil((region.y2 + 0x8000) / 65536.0));
    const MMExtent rect = {qint16(x1), qint16(y1), quint16(qMax(0, x2 - x1)), quint16(qMax(0, y2 - y1))};
    if (!overlaps(rect, widget->mParent->mRect)) {
        widget->hide();
        return;
    }
    widget->resize(&rect);
    if (widget->isHidden())
        widget->show();
    if (!gc->boundsOnly)
        widget->redrawEmbedded();
}

// The embedded widget measures itself (its implementation, or the box layout its
// skin names): an embedded list or laid-out skin is as large as its content, not
// as its document's root says.
int foreignObjectSizeCallback(void *, XMLElement *element, MMFixed *width, MMFixed *height)
{
    MMForeignUserData *record = foreignDataOf(element);
    if (record && record->mPending)
        realizeForeignObject(record->mElement.get(), record);
    SVGWidget *widget = record ? record->mWidget : nullptr;
    TIRN::MMS::Document *document = widget ? widget->engineDocument() : nullptr;
    if (!document || !MMG_documentRoot(document))
        return 1;
    TIRN::MMS::MMLayoutData size;
    std::memset(static_cast<void *>(&size), 0, sizeof size);
    widget->getPreferredSize(&size);
    if (size.width <= 0 || size.height <= 0)
        return 1;
    *width = size.width;
    *height = size.height;
    return 0;
}
