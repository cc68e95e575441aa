// The widget's resource requests, the images it lends its document, and the host
// callbacks it registers with its player.
#include "ui/core/widgets/svgwidget.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/foreignobjects.h"
#include "ui/core/widgets/svgwidgethost.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmglinks.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include <cstdlib>
#include <cstring>

using TIRN::Graphics2D::MMPixmap;

namespace {

bool endsWith(const char *text, const char *suffix)
{
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

qint64 imageBytesOf(const MMPixmap *image)
{
    return qint64(image->width) * image->height * (image->palette ? 1 : 4);
}

// The element a request was made for, held from the GUI thread. A request the
// loader drops unanswered lets it go on the GUI thread.
void releaseElementLater(NodeRef<DOMElement> element)
{
    if (!element)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->thread() == QThread::currentThread())
        return;
    // Seam: the reference crosses to the GUI thread bare, as the count may be
    // touched there only, and a handle in the posted call could be copied here.
    DOMElement *bare = element.release();
    QMetaObject::invokeMethod(app, [bare] { SVGNode::deleteRef(bare); }, Qt::QueuedConnection);
}

class WidgetImageRequest : public ImageRequest
{
public:
    // The request holds element (its identity is the base's mElement).
    WidgetImageRequest(const char *url, qint32 width, qint32 height, NodeRef<DOMElement> element)
        : ImageRequest(url, true, width, height), mHeld(std::move(element))
    {
        mElement = mHeld.get();
    }
    ~WidgetImageRequest() override { releaseElementLater(std::move(mHeld)); }

    void complete(void *data, unsigned long, ResourceType) override
    {
        if (!data || !mOwner) {
            ResourceManager::getResourceManager()->deleteResource(data);
            return;
        }
        mOwner->addCompletedImage(mUrl, std::move(mHeld), static_cast<MMPixmap *>(data));
        mElement = nullptr;
    }

private:
    NodeRef<DOMElement> mHeld;
};

class CSSRequest : public ResourceRequest
{
public:
    explicit CSSRequest(const char *url) : ResourceRequest(url, ResourceStyleSheet, false) {}

    void complete(void *data, unsigned long size, ResourceType type) override
    {
        ResourceManager *manager = ResourceManager::getResourceManager();
        char *text = static_cast<char *>(data);
        if (!text)
            return;
        if (type == ResourceType(0))
            size = std::strlen(text);
        MMG_externalRequestCompleted(mOwner->player(), mUrl.constData(), nullptr,
                                     reinterpret_cast<const uint8_t *>(text), size);
        if (type != ResourceType(0))
            manager->addCacheEntry(new CSSResource(mKey.constData(), text));
        // The player keeps what it needs of the text: the cache entry need not stay
        // in use (it can then be evicted).
        manager->deleteResource(text);
    }
};

class DocumentRequest : public ResourceRequest
{
public:
    explicit DocumentRequest(const char *url) : ResourceRequest(url, ResourceDocument, false) {}

    void complete(void *data, unsigned long size, ResourceType type) override
    {
        if (!data)
            return;
        if (type == ResourceType(0)) {
            ResourceManager::getResourceManager()->deleteResource(data);
            return;
        }
        // Handed to the engine as an answer: the document it parses belongs to the
        // documents that refer to it and goes with the last of them (so it is not
        // cached for other widgets: a cache entry would outlive it), and one that
        // no document took goes at once. Its bytes are not needed once parsed.
        MMG_externalRequestCompleted(mOwner->player(), mUrl.constData(), nullptr, static_cast<const uint8_t *>(data),
                                     size);
        std::free(data);
    }
};

// ---- host callbacks (user data: the widget) ----

void requestResourceCallback(void *widget, const char *url, int flag, TIRN::MMS::Document *)
{
    static_cast<SVGWidget *>(widget)->requestResource(url, nullptr, flag != 0);
}

void noopPlayerCallback(void *, const char *, int, MMGPlayer *)
{
}

// Inline image data the document found: decoded here and lent to the document.
void decodeImageCallback(void *userData, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    auto *widget = static_cast<SVGWidget *>(userData);
    TIRN::Graphics2D::mmFree(mediaType);
    QImage image;
    {
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), int(length));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= ResourceManager::kMaxImageSide &&
            size.height() <= ResourceManager::kMaxImageSide)
            image = reader.read();
    }
    TIRN::Graphics2D::mmFree(bytes);
    MMPixmap *pixmap = nullptr;
    if (!image.isNull() && image.width() <= ResourceManager::kMaxImageSide &&
        image.height() <= ResourceManager::kMaxImageSide) {
        const bool alpha = image.hasAlphaChannel();
        image = image.convertToFormat(QImage::Format_ARGB32);
        pixmap = static_cast<MMPixmap *>(TIRN::Graphics2D::mmAlloc(sizeof(MMPixmap)));
        if (pixmap) {
            std::memset(static_cast<void *>(pixmap), 0, sizeof *pixmap);
            pixmap->width = quint16(image.width());
            pixmap->height = quint16(image.height());
            pixmap->bytesPerLine = quint32(image.width()) * 4;
            pixmap->hasAlpha = alpha;
            pixmap->pixels = TIRN::Graphics2D::mmAlloc(size_t(pixmap->bytesPerLine) * pixmap->height);
            if (!pixmap->pixels) {
                TIRN::Graphics2D::mmFree(pixmap);
                pixmap = nullptr;
            } else {
                for (int y = 0; y < image.height(); ++y)
                    std::memcpy(static_cast<uint8_t *>(pixmap->pixels) + size_t(y) * pixmap->bytesPerLine,
                                image.constScanLine(y), pixmap->bytesPerLine);
            }
        }
    }
    if (pixmap) {
        widget->adoptDecodedImage(pixmap);
        // What comes back is the caller's to release: the replaced image, or this
        // one when the document did not take it.
        void *released = MMG_imageDecodingCompleted(widget->player(), key, pixmap, 1);
        widget->releaseImage(released);
    }
    TIRN::Graphics2D::mmFree(key);
}

// A change in an embedded widget's document: its element in the host is walked
// again (the widget may want another size), up to the root. A widget that has its
// place on the canvas schedules the repaint of its own changes; the host repaints
// the element's whole area only for a widget not drawn yet. Were every change to
// repaint the whole element at each level up, a row's focus mark would repaint the
// whole view.
void attributeMutationCallback(void *userData, int redraw)
{
    auto *widget = static_cast<SVGWidget *>(userData);
    TIRN::XML::XMLElement *element = widget->mForeignElement ? widget->mForeignElement->element() : nullptr;
    const bool placed = widget->rect().width && widget->rect().height;
    MMG_elementChanged(element, redraw && !placed);
}

void releaseEntryCallback(void *userData, TIRN::XML::XMLIdmapEntry *entry)
{
    if (entry->kind == TIRN::XML::XMLIdmapEntry::IMAGE)
        static_cast<SVGWidget *>(userData)->releaseImage(entry->object);
}

} // namespace

// ---- requests ----

void SVGWidget::requestResource(const char *url, DOMElement *element, bool)
{
    if (!url || std::strlen(url) < 5)
        return;
    ResourceManager *manager = ResourceManager::getResourceManager();
    if (element)
        manager->removeRequestsFor(nullptr, element);
    ResourceRequest *request;
    if (endsWith(url, ".svg")) {
        request = new DocumentRequest(url);
    } else if (endsWith(url, ".css")) {
        request = new CSSRequest(url);
    } else {
        qint32 width = 0, height = 0;
        if (element) {
            unsigned int error = 0;
            width = element->getFloatTrait("width", error) >> 16;
            error = 0;
            height = element->getFloatTrait("height", error) >> 16;
        }
        request = new WidgetImageRequest(url, width, height, DOMElement::wrap(element ? element->element() : nullptr));
    }
    request->mOwner = this;
    manager->getResource(request);
}

void SVGWidget::addCompletedImage(QByteArray url, NodeRef<DOMElement> element, MMPixmap *image)
{
    std::lock_guard<std::mutex> guard(mCompletedMutex);
    mCompleted.push_back({std::move(url), std::move(element), image});
}

bool SVGWidget::hasCompletedRequests()
{
    std::lock_guard<std::mutex> guard(mCompletedMutex);
    return !mCompleted.empty();
}

void SVGWidget::processCompletedRequests()
{
    std::vector<Completed> done;
    {
        std::lock_guard<std::mutex> guard(mCompletedMutex);
        done.swap(mCompleted);
    }
    for (Completed &record : done) {
        if (mDocumentWrapper) {
            mImageCount += 1;
            mImageBytes += qint32(imageBytesOf(record.image));
            mDocumentWrapper->setPixmap(record.element.get(), record.url.constData(), record.image);
        } else {
            ResourceManager::getResourceManager()->deleteResource(record.image);
        }
        record.element.reset();
    }
}

void SVGWidget::destroyAllRequests()
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    manager->removeRequestsFor(this, nullptr);
    std::vector<Completed> done;
    {
        std::lock_guard<std::mutex> guard(mCompletedMutex);
        done.swap(mCompleted);
    }
    for (Completed &record : done) {
        manager->deleteResource(record.image);
        record.element.reset();
    }
}

void SVGWidget::adoptDecodedImage(void *image)
{
    mOwnImages.insert(image);
}

void SVGWidget::releaseImage(void *image)
{
    if (!image)
        return;
    if (mOwnImages.remove(image)) {
        SVGWidgetHost::freeImage(image);
        return;
    }
    const auto *pixmap = static_cast<const MMPixmap *>(image);
    mImageCount -= 1;
    mImageBytes -= qint32(imageBytesOf(pixmap));
    ResourceManager::getResourceManager()->deleteResource(image);
}

// ---- SVGWidgetHost ----

void SVGWidgetHost::registerWith(SVGWidget *widget)
{
    GlobalContext *context = GlobalContext::getContext();
    MMGCallbacks callbacks = {};
    callbacks.requestResource = requestResourceCallback;
    callbacks.followHyperlink = noopPlayerCallback;
    callbacks.decodeImage = decodeImageCallback;
    callbacks.timeSource = nullptr;
    callbacks.attributeMutation = attributeMutationCallback;
    callbacks.dataModelWords[0] = reinterpret_cast<void *>(context->mCreateCustomEventImp);
    callbacks.dataModelWords[1] = reinterpret_cast<void *>(context->mDataModelGet);
    callbacks.dataModelWords[2] = reinterpret_cast<void *>(context->mDataModelHasProperty);
    MMG_registerCallbacks(widget->mPlayer, &callbacks, widget);
    const MMGForeignObjectCallbacks foreign = {createForeignObjectCallback, drawForeignObjectCallback,
                                               destroyForeignObjectCallback, foreignObjectSizeCallback, widget};
    MMG_registerForeignObject(widget->mPlayer, &foreign);
}

bool SVGWidgetHost::takeDocument(SVGWidget *widget)
{
    NodeRef<DOMDocument> wrapper = NodeRef<DOMDocument>::of(MMG_getDocument(widget->mPlayer));
    if (!wrapper)
        return false;
    wrapper->mWidget = widget;
    widget->mDocumentWrapper = std::move(wrapper);
    return true;
}

void SVGWidgetHost::releaseDocument(SVGWidget *widget)
{
    const NodeRef<DOMDocument> wrapper = std::move(widget->mDocumentWrapper);
    if (wrapper)
        wrapper->mWidget = nullptr;
}

void SVGWidgetHost::installImageRelease(SVGWidget *widget)
{
    TIRN::XML::XMLIdmap *keys = MMG_keyTable(MMG_getDocument(widget->mPlayer));
    if (!keys)
        return;
    keys->release = releaseEntryCallback;
    keys->releaseUserData = widget;
}

void SVGWidgetHost::freeImage(void *image)
{
    auto *pixmap = static_cast<MMPixmap *>(image);
    if (!pixmap)
        return;
    TIRN::Graphics2D::mmFree(pixmap->pixels);
    TIRN::Graphics2D::mmFree(pixmap);
}
