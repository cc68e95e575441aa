#pragma once
// The main menu's listener on the phone's application registry, made and owned by
// the root of "mainmenu", which connects the registry's six change signals to its
// six slots. The registry tells it, in the GUI thread:
//   slotCardPlugged             posts CH_MainMenu.signalCardPlugged()
//   slotCardUnplugged           posts CH_MainMenu.signalCardUnplugged()
//   slotAppObjectChangedHandle  an addition: to the root folder posts
//                               CH_MainMenu.signalAppAdded(); elsewhere marks the folder
//   slotAppObjectChanged        a removal: marks the folder
//   slotRegistryObjectMoved     marks the source folder, then the destination
//   slotRegistryObjectUpdated   marks the folder that holds the object
// Marking makes the folder's node "dirty" (the root's markFolderDirty): the scripts
// read it and refresh. A script call never runs inside the registry's signal: it
// is posted to zPlayer as a script to evaluate (no reply, serial -2) under the
// current flow's batch, and runs from the event loop once the slot has returned.
#include <QObject>
#include <QString>
#include <QStringList>

class MainMenuRootNode;

class AMClient : public QObject
{
    Q_OBJECT

public:
    // The root that made the client; not owned.
    explicit AMClient(MainMenuRootNode *root) : mRoot(root) {}

public slots:
    void slotCardPlugged(const QStringList &cards);
    void slotCardUnplugged(const QStringList &cards);
    void slotAppObjectChangedHandle(const QString &uid, const QString &folderUid);
    void slotAppObjectChanged(const QString &uid, const QString &folderUid);
    void slotRegistryObjectMoved(const QString &uid, const QString &srcFolderUid,
                                 const QString &destFolderUid);
    void slotRegistryObjectUpdated(const QString &uid);

private:
    // Posts the script text to run later under the current flow's batch.
    static void postScriptCall(const char *script);

    MainMenuRootNode *mRoot;
};
