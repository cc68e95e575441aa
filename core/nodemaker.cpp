#include "core/nodemaker.h"

#include "core/memnode.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct MakerRegistry
{
    QMutex mLock;
    QHash<QString, NodeMaker::Maker> mMakers;
};

// Built before the NodeMaker whose constructor fills it, whatever the order of
// first use; never destroyed, so nodes can still be made while statics go away.
MakerRegistry &registry()
{
    static MakerRegistry *const made = new MakerRegistry;
    return *made;
}

void storeMaker(const char *classId, NodeMaker::Maker maker)
{
    MakerRegistry &makers = registry();
    QMutexLocker locker(&makers.mLock);
    makers.mMakers.insert(QString::fromLatin1(classId), maker);
}

} // namespace

NodeMaker::NodeMaker()
{
    storeMaker(HASHNODE, &MemNode::createNode);
}

NodeMaker &NodeMaker::getNodeMaker()
{
    static NodeMaker maker;
    return maker;
}

void NodeMaker::registerMaker(const char *classId, Maker maker)
{
    if (!classId || !maker)
        return;
    // The built-in maker goes in first, so a later registration replaces it.
    getNodeMaker();
    storeMaker(classId, maker);
}

variant NodeMaker::createNode(const QString &classId)
{
    getNodeMaker();
    Maker maker = nullptr;
    if (!classId.isEmpty()) {
        MakerRegistry &makers = registry();
        QMutexLocker locker(&makers.mLock);
        maker = makers.mMakers.value(classId, nullptr);
    }
    // Run the maker outside the lock: it may register makers of its own.
    return maker ? maker() : variant(0);
}
