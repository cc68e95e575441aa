#include "datasources/statusbar/statusbardatasource.h"

#include "datasources/statusbar/statusbarrootnode.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex sbmutex;
StatusBarRootNode *gSharedRoot = nullptr; // one reference held

} // namespace

StatusBarDataSource::StatusBarDataSource() = default;

// Any source's going releases the shared root. Done under the lock and only when
// a root exists, so that a source destroyed while another thread makes the root,
// or a second source destroyed after the first, never releases a root twice.
StatusBarDataSource::~StatusBarDataSource()
{
    StatusBarRootNode *root = nullptr;
    {
        QMutexLocker lock(&sbmutex);
        root = gSharedRoot;
        gSharedRoot = nullptr;
    }
    if (root)
        root->deref();
}

variant StatusBarDataSource::getRootNode(const QString &)
{
    QMutexLocker lock(&sbmutex);
    if (!gSharedRoot) {
        gSharedRoot = new StatusBarRootNode;
        gSharedRoot->ref();
    }
    return variant(static_cast<Node *>(gSharedRoot));
}

int StatusBarDataSource::search(const QString &, const QString &, const QString &, int)
{
    return 0;
}

StatusBarRootNode *StatusBarDataSource::sharedRoot()
{
    QMutexLocker lock(&sbmutex);
    return gSharedRoot;
}
