#include "amappregistry.h"

#include "appregistrymodel.h"

#include <QCoreApplication>

AM_AppRegistry::AM_AppRegistry(QObject *parent, const char *name) : QObject(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    AppRegistryModel *model = AppRegistryModel::instance();
    connect(model, &AppRegistryModel::signalCardPlugged, this, &AM_AppRegistry::signalCardPlugged);
    connect(model, &AppRegistryModel::signalCardUnplugged, this,
            &AM_AppRegistry::signalCardUnplugged);
    connect(model, &AppRegistryModel::signalAppObjectAdded, this,
            &AM_AppRegistry::signalAppObjectAdded);
    connect(model, &AppRegistryModel::signalAppObjectRemoved, this,
            &AM_AppRegistry::signalAppObjectRemoved);
    connect(model, &AppRegistryModel::signalRegistryObjectMoved, this,
            &AM_AppRegistry::signalRegistryObjectMoved);
    connect(model, &AppRegistryModel::signalRegistryObjectUpdated, this,
            &AM_AppRegistry::signalRegistryObjectUpdated);
}

int AM_AppRegistry::init()
{
    // Other processes reach the registry only with an event loop to hear them.
    if (QCoreApplication::instance())
        AppRegistryModel::instance()->listen();
    return 0;
}

AM_RegistryObject *AM_AppRegistry::getRootFolder() const
{
    return AppRegistryModel::instance()->root();
}

AM_RegistryObject *AM_AppRegistry::getRegistryObject(const QString &uid) const
{
    return AppRegistryModel::instance()->object(uid);
}

int AM_AppRegistry::updateFolderOrder(const QString &folderUid, const QStringList &uids)
{
    return AppRegistryModel::instance()->updateFolderOrder(folderUid, uids);
}

int AM_AppRegistry::moveRegistryObject(const QString &uid, const QString &destFolderUid,
                                       int position)
{
    return AppRegistryModel::instance()->moveObject(uid, destFolderUid, position);
}
