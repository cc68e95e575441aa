#pragma once
// What the widget tests share: a canvas with its buffer and graphics context, the
// frame tick driven by hand, a one-item model over a tag, and fixture paths.
#include "ui/core/globalcontext.h"
#include "ui/core/script/customeventimp.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/uitag.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace widgettest {

inline std::string skin(const char *name)
{
    return std::string(VESK_SKIN_FIXTURES) + "/" + name;
}

// A canvas of width x height that owns the global context's graphics for the
// test, with the clock at 0.
class CanvasFixture
{
public:
    CanvasFixture(int width = 240, int height = 320)
    {
        mCanvas.reset(new SVGCanvas);
        mCanvas->initGraphics(width, height);
        GlobalContext::getContext()->mCurrentTime = 0;
    }
    ~CanvasFixture()
    {
        flushPosted();
        GlobalContext *context = GlobalContext::getContext();
        context->mListeners[0].initialize();
        mCanvas.reset();
        context->mCurrentTime = GlobalContext::kClockNotStarted;
    }

    SVGCanvas *canvas() const { return mCanvas.get(); }

    // The posted listener changes and deletions, handled.
    static void flushPosted() { QCoreApplication::sendPostedEvents(nullptr, 0); }

    // One frame tick: the clock moves on by ms and every listener of the clock runs.
    static void tick(quint32 ms = 50)
    {
        flushPosted();
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime += ms;
        context->attributeModified(&context->mCurrentTime);
    }

    static int tickListeners()
    {
        flushPosted();
        return GlobalContext::getContext()->mListeners[0].count();
    }

    // Everything the root widget draws, drawn into the buffer.
    QImage paintAll()
    {
        mCanvas->takeUpdates();
        mCanvas->paintRect(mCanvas->buffer().rect());
        return mCanvas->buffer().copy();
    }

    // Only what the widgets scheduled since the last call.
    QImage paintScheduled(std::vector<QRect> *rects = nullptr)
    {
        for (const QRect &r : mCanvas->takeUpdates()) {
            if (rects)
                rects->push_back(r);
            mCanvas->paintRect(r);
        }
        return mCanvas->buffer().copy();
    }

private:
    std::unique_ptr<SVGCanvas> mCanvas;
};

// The windows install the custom-event factory, which makes the script objects of
// the host's reports; a test that makes no window installs it while this lives.
class HostEventFactory
{
public:
    HostEventFactory() : mSaved(GlobalContext::getContext()->mCreateCustomEventImp)
    {
        GlobalContext::getContext()->mCreateCustomEventImp = &createCustomEventImp;
    }
    ~HostEventFactory() { GlobalContext::getContext()->mCreateCustomEventImp = mSaved; }
    HostEventFactory(const HostEventFactory &) = delete;
    HostEventFactory &operator=(const HostEventFactory &) = delete;

private:
    KJS::JSObject *(*mSaved)(TIRN::MMS::Event *);
};

// A widget on a skin file, full screen, as the canvas's root.
inline SVGWidget *rootWidget(SVGCanvas *canvas, const std::string &file, int width = 240, int height = 320)
{
    auto *widget = new SVGWidget(file.c_str());
    const MMExtent rect = {0, 0, quint16(width), quint16(height)};
    widget->resize(&rect);
    canvas->setRootWidget(widget);
    return widget;
}

// Records the custom events a root element hears.
class CustomEventRecorder : public TIRN::XML::EventListener
{
public:
    void handleEvent(TIRN::MMS::Event *event) override
    {
        if (event->code == TIRN::MMS::Event::CUSTOM && event->name)
            names.push_back(event->name);
    }
    std::vector<std::string> names;
};

// n items whose one field, "label", reads "item <index>".
class NumberedItems : public SVGDataModel
{
public:
    explicit NumberedItems(unsigned long n) : mCount(n) {}
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = mRows;
        *count = 1;
    }
    void *getItem(unsigned long index) override { return reinterpret_cast<void *>(quintptr(index + 1)); }
    QString getField(void *item, char *) override { return QStringLiteral("item %1").arg(quintptr(item) - 1); }
    unsigned long getItemCount() override { return mCount; }

    unsigned long mCount;

private:
    char mLabel[6] = "label";
    FieldMapping mRows[1] = {{FieldMapping::kContent, mLabel, mLabel, 0}};
};

} // namespace widgettest
