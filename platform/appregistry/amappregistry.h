#pragma once
// The phone's application registry as its clients see it: the folders and
// applications of the main menu. Every AM_AppRegistry of a process is a view of
// the one AppRegistryModel (the JSON file that VESK_APP_REGISTRY names) and
// repeats its signals, in the GUI thread.
//
//   AM_AppRegistry *registry = new AM_AppRegistry(nullptr, nullptr);
//   registry->init();
//   for (AM_RegistryObject *entry : registry->getRootFolder()->getEntries(1)) ...
#include "amregistryobject.h"

#include <QObject>
#include <QString>
#include <QStringList>

class AM_AppRegistry : public QObject
{
    Q_OBJECT

public:
    AM_AppRegistry(QObject *parent = nullptr, const char *name = nullptr);

    // Loads the registry (once per process) and listens for the changes that
    // vesk-phonectl sends. Answers 0.
    int init();

    // Never null.
    AM_RegistryObject *getRootFolder() const;
    // Null for a uid the registry does not hold.
    AM_RegistryObject *getRegistryObject(const QString &uid) const;
    // 0 when stored; non-zero for an unknown folder.
    int updateFolderOrder(const QString &folderUid, const QStringList &uids);
    // 0 when moved (position -1: at the end); non-zero when refused.
    int moveRegistryObject(const QString &uid, const QString &destFolderUid, int position);

signals:
    void signalCardPlugged(const QStringList &cards);
    void signalCardUnplugged(const QStringList &cards);
    void signalAppObjectAdded(const QString &uid, const QString &folderUid);
    void signalAppObjectRemoved(const QString &uid, const QString &folderUid);
    void signalRegistryObjectMoved(const QString &uid, const QString &srcFolderUid,
                                   const QString &destFolderUid);
    void signalRegistryObjectUpdated(const QString &uid);
};
