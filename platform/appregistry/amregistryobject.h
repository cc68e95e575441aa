#pragma once
// One object of the phone's application registry: a folder of the main menu or an
// installed application. The registry owns every object it ever made until the
// process ends (a removed object only stops being found), so a caller's plain
// pointer never dangles; callers keep uids to find an object again.
#include <QList>
#include <QString>
#include <QUuid>

class AppRegistryModel;

namespace AM_Global {
// Where an application is stored.
enum Device { DEVICE_PHONE = 1, DEVICE_CARD = 2, DEVICE_3 = 3, DEVICE_4 = 4 };
} // namespace AM_Global

class AM_RegistryObject
{
public:
    enum Type { FOLDER = 1, APPLICATION = 2 };

    // Every field of one object as the registry file stores it.
    struct Fields
    {
        int type = APPLICATION;
        QString names;   // up to three display names "list;grid;spinner"
        QString comment; // the translation comment of the names
        QString bigIcon;
        QString smallIcon;
        QString svgIcon;
        QString simpleIcon;
        bool midletEnabled = false; // folders
        QUuid appId;                // applications from here on
        int category = 0;
        int appType = 0;
        int javaId = -1; // negative: none
        int device = AM_Global::DEVICE_PHONE;
        QString name;
        QString vendor;
        quint64 size = 0;
        QString installDate;
        QString exec; // a command that starts it; empty for none
    };

    AM_RegistryObject(const QString &uid, const Fields &fields) : mUid(uid), mFields(fields) {}

    int getType() const { return mFields.type; }
    bool isFolder() const { return mFields.type == FOLDER; }
    QString getUid() const { return mUid; }
    // The folder that holds the object; null for the root folder and removed objects.
    AM_RegistryObject *getContainingFolder() const { return mFolder; }
    // The two display texts: the translation comment and the names.
    void getName(QString &comment, QString &names) const;
    QString getBigIcon() const { return mFields.bigIcon; }
    QString getSmallIcon() const { return mFields.smallIcon; }
    QString getSvgIcon() const { return mFields.svgIcon; }
    QString getSimpleIcon() const { return mFields.simpleIcon; }

    // Folders: the entries in display order (empty for an application). The flag
    // selects nothing here: the root folder is asked with 1, the others with 0.
    QList<AM_RegistryObject *> getEntries(int flag) const;
    bool isMidletEnabled() const { return mFields.midletEnabled; }

    // Applications.
    QUuid getAppId() const { return mFields.appId; }
    int getCategory() const { return mFields.category; }
    int getAppType() const { return mFields.appType; }
    int getJavaId() const { return mFields.javaId; }
    AM_Global::Device getDevice() const { return AM_Global::Device(mFields.device); }
    QString getAppName() const { return mFields.name; }
    QString getVendor() const { return mFields.vendor; }
    quint64 getSize() const { return mFields.size; }
    QString getInstallDate() const { return mFields.installDate; }
    QString getExec() const { return mFields.exec; }

    const Fields &fields() const { return mFields; }

private:
    friend class AppRegistryModel;

    QString mUid;
    Fields mFields;
    AM_RegistryObject *mFolder = nullptr;    // not owned
    QList<AM_RegistryObject *> mEntries;     // folders; not owned
    bool mLive = true;                       // false once removed
};
