#include "skinshotrender.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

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

int renderSkin(const char *skinFile, int width, int height,
               const std::vector<std::pair<std::string, std::string>> &fields, QImage *out, std::string *error)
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
    std::unique_ptr<SVGWidget> widget(new SVGWidget(path.constData()));
    if (!widget->engineDocument()) {
        *error = std::string("the skin could not be read: ") + skinFile;
        return 3;
    }
    const MMExtent rect = {0, 0, quint16(width), quint16(height)};
    widget->resize(&rect);
    canvas.setRootWidget(widget.get());
    widget->initializeWidgetData(new ArgumentModel(fields));
    widget->realize();
    canvas.paintRect(QRect(0, 0, width, height));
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
