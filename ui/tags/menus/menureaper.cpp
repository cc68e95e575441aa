#include "ui/tags/menus/menureaper.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <vector>

namespace {

std::vector<std::function<void()>> &queue()
{
    static std::vector<std::function<void()>> deletions;
    return deletions;
}

bool gPosted = false;

} // namespace

namespace MenuReaper {

void later(std::function<void()> deletion)
{
    queue().push_back(std::move(deletion));
    QCoreApplication *app = QCoreApplication::instance();
    if (gPosted || !app)
        return;
    gPosted = QMetaObject::invokeMethod(app, [] { flush(); }, Qt::QueuedConnection);
}

void flush()
{
    gPosted = false;
    // A deletion may queue more (a closed popup's own popup): run until none is left.
    while (!queue().empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(queue());
        for (auto &deletion : batch)
            deletion();
    }
}

int pending()
{
    return int(queue().size());
}

} // namespace MenuReaper
