#include "resourcemgr_support.h"

#include "core/settingsfile.h"

namespace resourcemgrtest {

QStringList &hostingCalls()
{
    static QStringList calls;
    return calls;
}

void ResourceManagerTest::SetUp()
{
    playertest::PlayerTest::SetUp();
    mSavedHooks = HostingHooks::get();
    HostingHooks::get().updateSkin = [](const char *name) {
        hostingCalls() << QStringLiteral("updateSkin ") + QString::fromLatin1(name);
    };
    HostingHooks::get().clearResourceCache = [] { hostingCalls() << QStringLiteral("clearCache"); };
    hostingCalls().clear();
    SettingsFile::KeyMap *skinning = GlobalSettings::getGlobalSettings()->getSection(QStringLiteral("skinning"), true);
    mHadSkin = skinning->contains(QStringLiteral("skin"));
    mSavedSkin = skinning->value(QStringLiteral("skin"));
}

void ResourceManagerTest::TearDown()
{
    HostingHooks::get() = mSavedHooks;
    hostingCalls().clear();
    SettingsFile::KeyMap *skinning = GlobalSettings::getGlobalSettings()->getSection(QStringLiteral("skinning"), true);
    if (mHadSkin)
        skinning->insert(QStringLiteral("skin"), mSavedSkin);
    else
        skinning->remove(QStringLiteral("skin"));
    for (const QString &key : mThemeKeys)
        PhoneState::instance()->setValue(key, PhoneState::defaultValue(key));
    playertest::PlayerTest::TearDown();
}

void ResourceManagerTest::setConfiguredSkin(const QString &name)
{
    SettingsFile::KeyMap *skinning = GlobalSettings::getGlobalSettings()->getSection(QStringLiteral("skinning"), true);
    if (name.isNull())
        skinning->remove(QStringLiteral("skin"));
    else
        skinning->insert(QStringLiteral("skin"), name);
}

void ResourceManagerTest::setTheme(const char *key, const QString &value)
{
    mThemeKeys << QString::fromLatin1(key);
    ASSERT_TRUE(PhoneState::instance()->setValue(QString::fromLatin1(key), value));
}

} // namespace resourcemgrtest
