#include "player/datasource/preload.h"

#include "core/aplogprintf.h"
#include "core/datasourcemanager.h"
#include "core/globalsettings.h"
#include "datasources/i18n/i18ndatasource.h"
#include "datasources/mainmenu/mainmenudatasource.h"
#include "datasources/resourcemgr/resourcemanagerdatasource.h"
#include "datasources/settings/settingsdatasource.h"
#include "datasources/statusbar/statusbardatasource.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "datasources/uisounds/uisoundsdatasource.h"

#include "platform/phonestate/phonestate.h"

#include <QStringList>

namespace {

// Registers a new source of the class unless a source of that name is registered
// already: a later run (each module request for the "player" source runs this) must
// not replace a source that the player listens to.
template <class Source>
void registerOnce(const QString &name)
{
    if (!DataSourceManager::registeredNames().contains(name))
        DataSourceManager::setDataSource(name, new Source);
}

} // namespace

// "uiproxy" is for now a stand-in that records the native calls.
void preloadDataModels()
{
    registerOnce<StatusBarDataSource>(QStringLiteral("statusbar"));
    registerOnce<ResourceManagerDataSource>(QStringLiteral("resourcemgr"));
    registerOnce<UIProxyDataSource>(QStringLiteral("uiproxy"));
    registerOnce<UISoundsDataSource>(QStringLiteral("uisounds"));
}

// "mainmenu" listens on its channel from here on, and so does the phone state (a
// changed language reaches the application's strings through "i18n").
void preloadLateDataModels()
{
    PhoneState::instance()->listen();
    registerOnce<I18NDataSource>(QStringLiteral("i18n"));
    registerOnce<SettingsDataSource>(QStringLiteral("settings"));
    registerOnce<MainMenuDataSource>(QStringLiteral("mainmenu"));
}

void dynamicallyPreloadDataModels()
{
    const QString names = GlobalSettings::getGlobalSettings()->getString(
        QStringLiteral("preload"), QStringLiteral("player"));
    const QStringList pieces = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QString name = piece.trimmed();
        if (!DataSourceManager::getDataSource(name))
            VLOG(4, "Failed to preload the \"%s\" datamodel\n", qPrintable(name));
    }
}
