// The Java application services over their store: the checks of Java id and
// group, the store's failure codes, the changes written back (and into the
// registry, for the package manager), the loader's refusals; and the services the
// main menu hands packages to, as the phone state allows.
#include "amactiondata.h"
#include "amappregistry.h"
#include "appregistrymodel.h"
#include "javaservices.h"
#include "javastore.h"
#include "phonestate.h"
#include "sharing.h"

#include "capture.h"
#include "recorded_calls.h"
#include "stored_file_faults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

const char kStore[] = R"({
  "fail": {"Splashscreen": 9},
  "4": {"properties": {"vendor": "VESK Games", "version": "1.2", "appsInSuite": 2, "url": "http://e/c.jad"},
        "profile": "VESK Internet", "profileInJad": true, "protected": true, "device": 2,
        "ca": {"domain": "Trusted", "serial": "SN=1", "subject": "CN=A"},
        "policies": [0, 1, 2, 3, 4, 260, 0, 0, 0, 0, 0, 0, 0],
        "settings": [1, 2, 4, 8, 16, 31, 0, 0, 0, 0, 0, 0, 0]},
  "5": {"properties": {}, "device": 1, "protected": false,
        "fail": {"GetJavaProperties": 3, "SetPermPolicy": 7, "moveJavaApp": 0}}
})";

class JavaServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPath = mScratch.path() + QStringLiteral("/store.json");
        mScratch.write(QStringLiteral("store.json"), kStore);
        qputenv("VESK_JAVA_STORE", mPath.toLocal8Bit());
        qputenv("VESK_PHONE_STATE", (mScratch.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        AppRegistryModel::instance()->loadBytes(R"({"root": "root", "objects": [
            {"uid": "root", "type": 1, "entries": ["chess", "other"]},
            {"uid": "chess", "type": 2, "appType": 1, "category": 3, "javaId": 4, "device": 2},
            {"uid": "other", "type": 2, "javaId": 5, "device": 1}]})");
    }
    void TearDown() override
    {
        AppRegistryModel::instance()->loadBytes(QByteArray());
        for (const char *key : {"services.composer", "services.mail", "bluetooth.on"})
            PhoneState::instance()->setValue(QString::fromLatin1(key), PhoneState::defaultValue(QString::fromLatin1(key)));
        qunsetenv("VESK_PHONE_STATE");
        qunsetenv("VESK_JAVA_STORE");
    }
    QJsonObject stored(int id) const
    {
        return QJsonDocument::fromJson(vesktest::readFile(mPath)).object().value(QString::number(id)).toObject();
    }

    vesktest::ScratchDir mScratch;
    QString mPath;
};

TEST_F(JavaServicesTest, ReadsAnswerTheStoreOrItsFailureCode)
{
    J2ME_JAID_PROP prop;
    EXPECT_EQ(J2ME_JAID_GetJavaProperties(4, prop), 0);
    EXPECT_EQ(prop.vendor, "VESK Games");
    EXPECT_EQ(prop.appsInSuite, 2);
    EXPECT_TRUE(prop.jarPath.isNull());
    // The store names a code: answered after what could be filled.
    EXPECT_EQ(J2ME_JAID_GetJavaProperties(5, prop), 3);
    EXPECT_EQ(J2ME_JAID_Splashscreen(), 9);

    QString profile;
    bool inJad = false;
    EXPECT_EQ(J2ME_JAID_GetConnectionProfile(4, profile, inJad), 0);
    EXPECT_EQ(profile, "VESK Internet");
    EXPECT_TRUE(inJad);
    EXPECT_NE(J2ME_JAID_GetConnectionProfile(5, profile, inJad), 0);

    int policy = -5;
    const struct
    {
        int id;
        int group;
        int answer; // 0, or non-zero
        int policy;
    } policies[] = {{4, 2, 0, 2}, {4, 5, 0, 260}, {4, 12, 0, 0}, {4, 13, 1, -5}, {4, -1, 1, -5}, {-1, 1, 1, -5},
                    {9, 1, 1, -5}};
    for (const auto &c : policies) {
        SCOPED_TRACE(testing::Message() << c.id << " group " << c.group);
        policy = -5;
        EXPECT_EQ(J2ME_JAID_GetPermPolicy(c.id, c.group, policy) != 0, c.answer != 0);
        EXPECT_EQ(policy, c.policy);
    }
    unsigned char table[kJavaPermissionGroups];
    ASSERT_EQ(J2ME_JAID_GetPermPolicies(4, table), 0);
    EXPECT_EQ(table[5], 4); // the byte of 260
    unsigned char settings[kJavaPermissionGroups][2];
    ASSERT_EQ(J2ME_JAID_GetPermsettings(4, settings), 0);
    EXPECT_EQ(settings[3][0], 8);
    EXPECT_EQ(settings[3][1], 0);

    // Allowed when the setting has the level's bit, for groups 0 to 12 only.
    EXPECT_NE(J2ME_JAID_IsPermissionAllowed(2, J2ME_SEC_Permission::SESSION, 4), 0);
    EXPECT_EQ(J2ME_JAID_IsPermissionAllowed(2, J2ME_SEC_Permission::BLANKET, 4), 0);
    EXPECT_EQ(J2ME_JAID_IsPermissionAllowed(13, J2ME_SEC_Permission::SESSION, 255), 0);
    EXPECT_EQ(J2ME_JAID_IsPermissionAllowed(-1, J2ME_SEC_Permission::SESSION, 255), 0);
}

TEST_F(JavaServicesTest, ChangesAreRecordedAndWrittenBack)
{
    RecordedCalls calls;
    EXPECT_EQ(J2ME_JAID_SetConnectionProfile(4, QStringLiteral("VESK MMS")), 0);
    EXPECT_EQ(J2ME_JAID_SetProtected(4, false), 0);
    EXPECT_EQ(J2ME_JAID_SetPermPolicy(4, 1, 3), 0);
    EXPECT_EQ(J2ME_JAID_SetPermPolicy(5, 1, 3), 7);
    EXPECT_NE(J2ME_JAID_SetPermPolicy(4, 13, 3), 0);
    EXPECT_NE(J2ME_JAID_SetProtected(9, true), 0); // no record
    EXPECT_EQ(stored(4).value("profile").toString(), "VESK MMS");
    EXPECT_FALSE(stored(4).value("protected").toBool());
    EXPECT_EQ(stored(4).value("policies").toArray().at(1).toInt(), 3);
    EXPECT_EQ(calls.lines(), (QList<QByteArray>{"J2ME_JAID_SetConnectionProfile 4 VESK MMS", "J2ME_JAID_SetProtected 4 0",
                                                "J2ME_JAID_SetPermPolicy 4 1 3", "J2ME_JAID_SetPermPolicy 5 1 3",
                                                "J2ME_JAID_SetProtected 9 1"}));
}

TEST_F(JavaServicesTest, ThePackageManagerChangesTheStoreAndTheRegistry)
{
    AM_AppRegistry registry;
    QStringList removed, updated;
    QObject::connect(&registry, &AM_AppRegistry::signalAppObjectRemoved,
                     [&](const QString &uid, const QString &) { removed << uid; });
    QObject::connect(&registry, &AM_AppRegistry::signalRegistryObjectUpdated, [&](const QString &uid) { updated << uid; });
    J2ME_JAID_PackageManager manager;
    EXPECT_NE(manager.moveJavaApp(4, 2, 1), 0);
    EXPECT_EQ(stored(4).value("device").toInt(), 1);
    EXPECT_EQ(registry.getRegistryObject(QStringLiteral("chess"))->getDevice(), AM_Global::DEVICE_PHONE);
    EXPECT_EQ(updated, QStringList{"chess"});
    // Refused by the store: nothing changes.
    EXPECT_EQ(manager.moveJavaApp(5, 1, 2), 0);
    EXPECT_EQ(registry.getRegistryObject(QStringLiteral("other"))->getDevice(), AM_Global::DEVICE_PHONE);
    EXPECT_EQ(manager.uninstall(-1, true, 0), 0);
    EXPECT_NE(manager.uninstall(4, true, 0), 0);
    EXPECT_TRUE(stored(4).isEmpty());
    EXPECT_EQ(registry.getRegistryObject(QStringLiteral("chess")), nullptr);
    EXPECT_EQ(removed, QStringList{"chess"});
    EXPECT_EQ(manager.uninstall(4, true, 0), 0); // already gone
}

TEST_F(JavaServicesTest, TheLoaderRefusesWhatIsNoStore)
{
    const struct
    {
        QByteArray bytes;
        bool loaded;
    } cases[] = {
        {"{}", true},  {"{\"1\": 2}", true}, {"", false}, {"[1, 2]", false}, {"{\"1\":", false}, {QByteArray("\0\0", 2), false},
        {QByteArray(JavaStore::kMaxStoreSize + 1, ' '), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.left(16).constData());
        QJsonObject store;
        QString error;
        EXPECT_EQ(JavaStore::parse(c.bytes, store, &error), c.loaded);
        EXPECT_EQ(error.isEmpty(), c.loaded);
    }
    // A broken store file is no store: every call answers its failure.
    mScratch.write(QStringLiteral("store.json"), "{\"4\": {\"device\": 2");
    int device = 0;
    vesktest::CaptureFd err(2);
    EXPECT_NE(J2ME_JAID_GetDeviceById(4, device), 0);
    EXPECT_EQ(device, 0);
    EXPECT_TRUE(err.text().contains("Java store")) << err.text().constData();
}

TEST_F(JavaServicesTest, PackagesGoOutAsThePhoneStateAllows)
{
    mScratch.write(QStringLiteral("chess.jar"), "jar");
    const QString jar = mScratch.path() + QStringLiteral("/chess.jar");
    const QString missing = mScratch.path() + QStringLiteral("/none.jar");
    RecordedCalls calls;
    EXPECT_EQ(EMAIL_SendMail::sendMail(jar, 0), 0);
    EXPECT_NE(EMAIL_SendMail::sendMail(missing, 0), 0);
    EXPECT_EQ(SHARE_Tool::shareByBt(SHARE_Tool::OBJECT_INFO(), jar, false), 0); // Bluetooth is off
    PhoneState::instance()->setValue(QStringLiteral("bluetooth.on"), QStringLiteral("true"));
    EXPECT_NE(SHARE_Tool::shareByBt(SHARE_Tool::OBJECT_INFO(), jar, false), 0);
    EXPECT_EQ(SHARE_Tool::shareByBt(SHARE_Tool::OBJECT_INFO(), missing, false), 0);
    PhoneState::instance()->setValue(QStringLiteral("services.mail"), QStringLiteral("false"));
    EXPECT_NE(EMAIL_SendMail::sendMail(jar, 0), 0);

    AM_ActionData request;
    request.setAction(QStringLiteral("SendMMSSMS"));
    request.setValue(QStringLiteral("Files"), QStringLiteral("a"));
    request.setValue(QStringLiteral("Compose"), QStringLiteral("yes"));
    request.setValue(QStringLiteral("Files"), QStringLiteral("b"));
    EXPECT_TRUE(request.invoke(false));
    PhoneState::instance()->setValue(QStringLiteral("services.composer"), QStringLiteral("false"));
    EXPECT_FALSE(request.invoke(false));
    EXPECT_FALSE(AM_ActionData().invoke(false));
    EXPECT_TRUE(calls.lines().contains("AM_ActionData::invoke SendMMSSMS Files=b Compose=yes"));
    EXPECT_TRUE(calls.lines().contains("EMAIL_SendMail::sendMail " + jar.toUtf8() + " 0"));
}

// The store is written in place in a folder that takes no new file, and a device
// at its name is never replaced.
TEST_F(JavaServicesTest, TheStoreIsWrittenInPlaceInAReadOnlyFolderAndNeverOverADevice)
{
    const QString folder = mScratch.path() + QStringLiteral("/ro");
    mPath = folder + QStringLiteral("/store.json");
    vesktest::makeReadOnlyFolderWithWritableFile(mScratch.path(), folder, mPath, kStore);
    qputenv("VESK_JAVA_STORE", mPath.toLocal8Bit());
    {
        vesktest::ScopedOtherUser other;
        EXPECT_EQ(J2ME_JAID_SetConnectionProfile(4, QStringLiteral("VESK MMS")), 0);
    }
    EXPECT_EQ(stored(4).value("profile").toString(), "VESK MMS");
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    const QString device = mScratch.path() + QStringLiteral("/device.json");
    if (!vesktest::makeNullDevice(device))
        GTEST_SKIP() << "no device node can be made here";
    qputenv("VESK_JAVA_STORE", device.toLocal8Bit());
    EXPECT_NE(J2ME_JAID_SetConnectionProfile(4, QStringLiteral("Other")), 0);
    EXPECT_TRUE(vesktest::isCharDevice(device));
}

} // namespace
