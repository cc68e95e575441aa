#pragma once
// The one application registry of the process, behind every AM_AppRegistry: the
// folders and applications of the main menu, kept in the JSON file that
// VESK_APP_REGISTRY names and written back after every change. Without
// VESK_APP_REGISTRY the file "appregistry.json" of the working directory is read,
// when there is one, and changes stay in memory.
//
// The file:
//   {"root": "<uid of the root folder>",
//    "objects": [
//      {"uid": "root", "type": 1, "names": "Menu", "entries": ["msg", "games"]},
//      {"uid": "msg", "type": 2, "folder": "root", "names": "Messages;Messages;Msg",
//       "comment": "", "bigIcon": "msg.png", "smallIcon": "", "svgIcon": "", "simpleIcon": "",
//       "appId": "{...}", "category": 0, "appType": 0, "javaId": -1, "device": 1,
//       "name": "Messages", "vendor": "VESK", "size": 1024, "installDate": "2026-01-01",
//       "exec": ""},
//      {"uid": "games", "type": 1, "folder": "root", "names": "Games", "midletEnabled": true,
//       "entries": []}]}
// Type 1 is a folder, 2 an application. A folder's "entries" give the order of its
// members; an object that no folder lists but whose "folder" names a folder is
// appended to that folder. Loading keeps what it can and logs one line for each
// thing it leaves out: records without a uid or with an unknown type, repeated uids
// (the first wins), entries that name nothing, objects listed twice (the first
// place wins, which also breaks cycles) and objects that no path from the root
// reaches. A record left out this way is still the user's: it is written back
// after the placed ones, as it was, by every save. Without a usable root the
// registry is one empty root folder "root".
//
// A file that was not read whole (unreadable, too large, not a regular file, not
// JSON, nested too deep, without a root folder) is never written over: until the
// next load every change is refused, with a log line naming the file and why, so
// that what the player could not read is not lost to the next change.
//
// Other processes change the registry of a running player over the QCop channel
// "VESK/AppRegistry" (vesk-phonectl app ..., card ...); applyMessage() is the same
// change in this process. Every change is saved, recorded (platformRecord) and then
// signalled, in the GUI thread; a change whose save fails is undone in memory,
// neither recorded nor signalled, and answered as refused.
#include "amregistryobject.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QCopChannel;

class AppRegistryModel : public QObject
{
    Q_OBJECT

public:
    static const char *const cChannel;
    // The file that VESK_APP_REGISTRY names; empty when unset.
    static QString filePath();

    // The registry of the process; loads the file on first use.
    static AppRegistryModel *instance();

    // Replaces the content by the file's (objects held so far stay allocated).
    // False, with an empty root folder, when the file cannot be read; a missing
    // file is an empty registry that changes may create.
    bool loadFile(const QString &path);
    // Replaces the content by what the bytes describe; answers the lines logged
    // for what was left out.
    QStringList loadBytes(const QByteArray &bytes);
    // Whether the last load read its file whole, so that changes may be saved
    // over it; else why not.
    bool loadedWhole() const { return mNotWhole.isEmpty(); }
    QString notWholeReason() const { return mNotWhole; }
    // The content in the file's form: the placed objects, then the records the
    // load could not place, as they were.
    QByteArray toJson() const;
    // Replaces filePath() by toJson() (see replaceStoredFile); true when written
    // or when no file is named.
    bool save() const;

    AM_RegistryObject *root() const { return mRoot; }
    // The object of that uid, or null (unknown or removed).
    AM_RegistryObject *object(const QString &uid) const;
    // Every object reachable from the root, depth first in entry order.
    QList<AM_RegistryObject *> objects() const;

    // The changes. 0 when done; non-zero, with a log line, when refused.
    // position -1 (or any position past the end) appends.
    int addObject(const QString &uid, const AM_RegistryObject::Fields &fields,
                  const QString &folderUid, int position);
    // Removes the object with everything inside it; the root cannot go.
    int removeObject(const QString &uid);
    // Replaces the object's fields; its type cannot change.
    int updateObject(const QString &uid, const AM_RegistryObject::Fields &fields);
    // Refuses an unknown uid, the root, a destination that is not a folder, the
    // object itself or one of its descendants.
    int moveObject(const QString &uid, const QString &destUid, int position);
    // The listed members first, in the given order; the rest keep their order.
    // Repeats and uids of other folders are ignored. No signal.
    int updateFolderOrder(const QString &folderUid, const QStringList &uids);
    // A memory card inserted or removed: the phone state's "storage.card" follows.
    // False when the phone state's file is named but could not be written (the
    // card's signal is sent all the same: the card did come or go).
    bool plugCard(bool plugged);

    // One change as the QCop channel carries it: the message ("add", "remove",
    // "update", "move", "cardplug", "cardunplug") and a JSON object of arguments
    // ("uid", "folder", "position", "fields"). 0 when applied.
    int applyMessage(const QByteArray &message, const QByteArray &data);
    // Listens on "VESK/AppRegistry" from now on (idempotent).
    void listen();
    // Stops listening (a test that moves the QCop directory listens again after).
    void stopListening();

    // Fields read from a JSON record on top of base; keys that are absent, or of
    // the wrong kind, leave base's value.
    static AM_RegistryObject::Fields fieldsFromJson(const QJsonObject &record,
                                                    AM_RegistryObject::Fields base);
    static QJsonObject fieldsToJson(const AM_RegistryObject::Fields &fields);
    // "key=value" arguments of the tool as a JSON record of the right kinds; false,
    // with the bad argument in error, for an unknown key or a malformed value.
    static bool fieldsFromArguments(const QStringList &arguments, QJsonObject &record,
                                    QString &error);

    // Frees the objects that are no longer in the registry. Only for a caller
    // that knows no pointer to them is held (the fuzz target between inputs).
    void purgeRetired();

    // How often a folder's entries were asked for (tests count registry reads).
    int entryQueries() const { return mEntryQueries; }
    void countEntryQuery() { ++mEntryQueries; }

signals:
    void signalCardPlugged(const QStringList &cards);
    void signalCardUnplugged(const QStringList &cards);
    void signalAppObjectAdded(const QString &uid, const QString &folderUid);
    void signalAppObjectRemoved(const QString &uid, const QString &folderUid);
    void signalRegistryObjectMoved(const QString &uid, const QString &srcFolderUid,
                                   const QString &destFolderUid);
    void signalRegistryObjectUpdated(const QString &uid);

private slots:
    void slotMessage(const QByteArray &message, const QByteArray &data);

private:
    AppRegistryModel();
    AM_RegistryObject *make(const QString &uid, const AM_RegistryObject::Fields &fields);
    void clear();
    void place(AM_RegistryObject *object, AM_RegistryObject *folder, int position);
    void unplace(AM_RegistryObject *object);
    void retire(AM_RegistryObject *object);
    // Whether changes may be made; else logs why the change is refused.
    bool changeable(const QString &change) const;
    // Saves a change and records it; false (nothing recorded) when it was not saved.
    bool stored(const QByteArray &record);

    // Every object ever made, until exit.
    std::vector<std::unique_ptr<AM_RegistryObject>> mAll;
    QHash<QString, AM_RegistryObject *> mLive;
    AM_RegistryObject *mRoot = nullptr;
    // The records the load could not place, in file order, and their uids.
    QJsonArray mKept;
    QSet<QString> mKeptUids;
    // Why the last load did not read its file whole; empty when it did.
    QString mNotWhole;
    QString mLoadedPath;
    QCopChannel *mChannel = nullptr; // owned (child)
    int mEntryQueries = 0;
};
