#pragma once
// The main menu's listener on the phone's application registry. The registry tells
// it, in the GUI thread, when a memory card is plugged or unplugged and when an
// application is added; it hands each on to the main-menu documents' scripts as a
// call of their object "CH_MainMenu":
//   slotCardPlugged             CH_MainMenu.signalCardPlugged()
//   slotCardUnplugged           CH_MainMenu.signalCardUnplugged()
//   slotAppObjectChangedHandle  CH_MainMenu.signalAppAdded()
// The call never runs inside the registry's signal: it is posted to zPlayer as a
// script to evaluate (no reply, serial -2) under the current flow's batch, and runs
// from the event loop once the slot has returned.
//
// This first cut holds the calls that reach the scripts; telling additions to the
// top folder from other changes, and the folder marks of the other changes, join it
// with the main menu's registry nodes.
#include <QObject>
#include <QString>
#include <QStringList>

class AMClient : public QObject
{
    Q_OBJECT

public:
    AMClient() = default;

public slots:
    void slotCardPlugged(const QStringList &cards);
    void slotCardUnplugged(const QStringList &cards);
    // An application was added (its uid, its folder's uid).
    void slotAppObjectChangedHandle(const QString &uid, const QString &folderUid);

private:
    // Posts the script text to run later under the current flow's batch.
    static void postScriptCall(const char *script);
};
