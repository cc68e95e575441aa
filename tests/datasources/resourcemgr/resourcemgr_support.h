#pragma once
// What the "resourcemgr" tests set up: the hosting's calls recorded in place of the
// hosting, environment values, the "skinning" key of config.ini and the phone
// state's theme, each put back when the test ends.
#include "core/globalsettings.h"
#include "core/hostinghooks.h"
#include "phonestate.h"

#include "player_test_support.h"
#include "scoped_env.h"

#include <QStringList>

namespace resourcemgrtest {

// The hosting calls made since the fixture began: "updateSkin <name>", "clearCache".
QStringList &hostingCalls();

// Sets an environment variable (a null value unsets it) until destroyed.
class EnvValue : public vesktest::ScopedEnv
{
public:
    EnvValue(const char *name, const QByteArray &value)
        : vesktest::ScopedEnv(name, value.isNull() ? nullptr : value.constData())
    {
    }
};

class ResourceManagerTest : public playertest::PlayerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets "skin" of [skinning] (a null string removes it) until the test ends.
    void setConfiguredSkin(const QString &name);
    // Sets a phone-state theme key until the test ends.
    void setTheme(const char *key, const QString &value);

private:
    HostingHooks mSavedHooks;
    QString mSavedSkin;
    bool mHadSkin = false;
    QStringList mThemeKeys;
};

} // namespace resourcemgrtest
