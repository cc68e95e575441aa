#include "skinshotrender.h"

#include "ui/core/globalcontext.h"
#include "ui/core/keys/keycodes.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include "svg/namespaces/core/events/event.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cctype>
#include <cstring>
#include <memory>

namespace {

// One item whose field named after each given element holds the given text.
class ArgumentModel : public SVGDataModel
{
public:
    explicit ArgumentModel(const std::vector<std::pair<std::string, std::string>> &fields) : mFields(fields)
    {
        for (auto &field : mFields)
            mRows.push_back({FieldMapping::kContent, const_cast<char *>(field.first.c_str()),
                             const_cast<char *>(field.first.c_str()), 0});
    }
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = mRows.empty() ? nullptr : mRows.data();
        *count = mRows.size();
    }
    void *getItem(unsigned long) override { return this; }
    QString getField(void *, char *field) override
    {
        for (const auto &f : mFields) {
            if (f.first == field)
                return QString::fromStdString(f.second);
        }
        return QString();
    }
    unsigned long getItemCount() override { return 1; }

private:
    std::vector<std::pair<std::string, std::string>> mFields;
    std::vector<FieldMapping> mRows;
};

// Numbered items: "label" is "Item k+1", the other fields as given.
class NumberedModel : public ArgumentModel
{
public:
    NumberedModel(int items, const std::vector<std::pair<std::string, std::string>> &fields)
        : ArgumentModel(withLabel(fields)), mItems(items)
    {
    }
    void *getItem(unsigned long index) override { return reinterpret_cast<void *>(quintptr(index + 1)); }
    QString getField(void *item, char *field) override
    {
        if (std::strcmp(field, "label") == 0)
            return QStringLiteral("Item %1").arg(quintptr(item));
        return ArgumentModel::getField(item, field);
    }
    unsigned long getItemCount() override { return unsigned(mItems); }
    void focus(unsigned long index) override { mFocused = index; }
    unsigned long focusedItem() override { return mFocused; }

private:
    static std::vector<std::pair<std::string, std::string>>
    withLabel(std::vector<std::pair<std::string, std::string>> fields)
    {
        for (const auto &field : fields) {
            if (field.first == "label")
                return fields;
        }
        fields.emplace_back("label", "");
        return fields;
    }
    int mItems;
    unsigned long mFocused = ~0UL;
};

void pressKey(SVGWidget *widget, unsigned int code)
{
    for (quint32 kind : {quint32(TIRN::MMS::Event::KEYDOWN), quint32(TIRN::MMS::Event::KEYUP)}) {
        TIRN::MMS::Event event;
        event.clear();
        event.code = kind;
        event.keyIdentifier = code;
        widget->propagateEvent(&event);
    }
}

// The screen the list sizes its windows by, for the length of one picture.
class ScreenSize
{
public:
    ScreenSize(int width, int height)
    {
        GlobalContext *context = GlobalContext::getContext();
        mWidth = context->mScreenWidth;
        mHeight = context->mScreenHeight;
        context->mScreenWidth = width;
        context->mScreenHeight = height;
    }
    ~ScreenSize()
    {
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = mWidth;
        context->mScreenHeight = mHeight;
    }

private:
    int mWidth, mHeight;
};

bool loaderIdle()
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
    return manager->mRequests.isEmpty() && !manager->mInFlight && manager->mPosted.isEmpty();
}

void tick(GlobalContext *context, quint32 ms)
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mCurrentTime += ms;
    context->attributeModified(&context->mCurrentTime);
}

} // namespace

unsigned int skinshotKeyCode(const std::string &name)
{
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(name[0]);
    if (name == "select")
        return ListWidgetImpl::kSelectKey;
    std::string full = "KEY_";
    for (char c : name)
        full += char(std::toupper(static_cast<unsigned char>(c)));
    const SarnKeyName *row = SARN_getKeyCode(full.c_str(), unsigned(full.size()));
    return row ? unsigned(row->code) : 0;
}

int renderSkin(const char *skinFile, int width, int height,
               const std::vector<std::pair<std::string, std::string>> &fields, QImage *out, std::string *error,
               const SkinshotList *list)
{
    if (!QFileInfo(QString::fromLocal8Bit(skinFile)).isFile()) {
        *error = std::string("cannot read ") + skinFile;
        return 2;
    }
    GlobalContext *context = GlobalContext::getContext();
    ResourceManager::getResourceManager();
    SVGCanvas canvas;
    if (!canvas.initGraphics(width, height)) {
        *error = "cannot make a canvas of that size";
        return 1;
    }
    context->mCurrentTime = 0;
    const QByteArray path = QFileInfo(QString::fromLocal8Bit(skinFile)).absoluteFilePath().toLocal8Bit();
    ScreenSize screen(width, height);
    std::unique_ptr<SVGWidget> widget(list ? new ListWidget(path.constData()) : new SVGWidget(path.constData()));
    if (!widget->engineDocument()) {
        *error = std::string("the skin could not be read: ") + skinFile;
        return 3;
    }
    const MMExtent rect = {0, 0, quint16(width), quint16(height)};
    widget->resize(&rect);
    canvas.setRootWidget(widget.get());
    if (list) {
        std::string layout = list->layout;
        static_cast<ListWidget *>(widget.get())->listImpl()->setLayout(layout.data());
        widget->initializeWidgetData(new NumberedModel(list->items, fields));
    } else {
        widget->initializeWidgetData(new ArgumentModel(fields));
    }
    widget->realize();
    canvas.paintRect(QRect(0, 0, width, height));
    if (list) {
        widget->setFocus(true, false);
        tick(context, 40);
        for (unsigned int key : list->keys) {
            pressKey(widget.get(), key);
            tick(context, 40);
        }
    }
    // Frames until the loader has answered everything and the answers are drawn.
    QElapsedTimer timer;
    timer.start();
    int quiet = 0;
    while (quiet < 3 && timer.elapsed() < 10000) {
        tick(context, 40);
        const QVector<QRect> updates = canvas.takeUpdates();
        for (const QRect &r : updates)
            canvas.paintRect(r);
        quiet = updates.isEmpty() && loaderIdle() && !widget->hasCompletedRequests() ? quiet + 1 : 0;
        if (quiet == 0)
            QThread::msleep(2);
    }
    *out = canvas.buffer().copy();
    widget.reset();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mListeners[0].initialize();
    return 0;
}
