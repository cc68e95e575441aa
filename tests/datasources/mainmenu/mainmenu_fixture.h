#pragma once
// The main menu over a small phone: a scratch folder as the phone's file system
// (VESK_PLATFORM_ROOT) with the main-menu settings file in list mode, and a copy of
// the fixture registry (VESK_APP_REGISTRY) loaded into the process's registry.
#include "datasources/mainmenu/mainmenudatasource.h"
#include "datasources/mainmenu/mainmenunode.h"
#include "datasources/mainmenu/mainmenurootnode.h"
#include "datasources/mainmenu/registryfactory.h"

#include "amappregistry.h"
#include "appregistrymodel.h"
#include "capture.h"
#include "core/memnode.h"
#include "phonedevices.h"
#include "phonestate.h"
#include "player_test_support.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>

namespace mainmenutest {

const char kFlexFile[] = "/pymlocal/download/appwrite/setup/velm_grendavos.cfg";

class MainMenuFixture : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        qputenv("VESK_PLATFORM_ROOT", mPhone.path().toLocal8Bit());
        const QString registry = mPhone.path() + QStringLiteral("/registry.json");
        QFile::copy(QStringLiteral(VESK_FIXTURE_ROOT "/mainmenu/registry.json"), registry);
        QFile::setPermissions(registry, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("VESK_APP_REGISTRY", registry.toLocal8Bit());
        AppRegistryModel::instance()->loadFile(registry);
        setFlexView("1");
    }
    void TearDown() override
    {
        setNapiListAllProfileHook(nullptr);
        qunsetenv("VESK_PLATFORM_ROOT");
        qunsetenv("VESK_APP_REGISTRY");
        AppRegistryModel::instance()->loadBytes(QByteArray());
        qunsetenv("VESK_JAVA_STORE");
        for (const char *key : {"network.profiles", "storage.card", "storage.msim", "setup.flexbits"})
            PhoneState::instance()->setValue(QString::fromLatin1(key), PhoneState::defaultValue(QString::fromLatin1(key)));
        PlayerTest::TearDown();
    }

    // Writes a platform file (a path of the phone) under the scratch root.
    void writePlatformFile(const char *path, const QByteArray &bytes)
    {
        mPhone.write(QString::fromLatin1(path + 1), bytes);
    }
    QByteArray readPlatformFile(const char *path)
    {
        QFile file(mPhone.path() + QLatin1String(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // The stored view: null removes the key.
    void setFlexView(const char *stored)
    {
        writePlatformFile(kFlexFile, stored ? QByteArray("[VELM-Mainmenu]\nMMDefaultView=") + stored + "\nOther=x\n"
                                            : QByteArray("[VELM-Mainmenu]\nOther=x\n"));
    }

    // A new root, held by the variant.
    static variant makeRoot() { return variant(static_cast<Node *>(new MainMenuRootNode)); }
    static MainMenuRootNode *root(const variant &holder) { return static_cast<MainMenuRootNode *>(holder.nodeValue()); }
    static QString childUid(MainMenuRootNode *root, int index)
    {
        return static_cast<MainMenuNode *>(root->getChild(index).nodeValue())->dmGetUid();
    }

    // The Java services over a scratch copy of the fixture store.
    QString storePath() const { return mPhone.path() + QStringLiteral("/javastore.json"); }
    void useJavaStore()
    {
        QFile::remove(storePath());
        QFile::copy(QStringLiteral(VESK_FIXTURE_ROOT "/mainmenu/javaapps.json"), storePath());
        QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("VESK_JAVA_STORE", storePath().toLocal8Bit());
    }
    QJsonObject store() const
    {
        QFile file(storePath());
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // Replaces (or adds) fields of the record of a Java id.
    void patch(int id, const QJsonObject &fields)
    {
        QJsonObject all = store();
        QJsonObject record = all.value(QString::number(id)).toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            record.insert(it.key(), it.value());
        all.insert(QString::number(id), record);
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(all).toJson());
    }

    vesktest::ScratchDir mPhone;
};

} // namespace mainmenutest
