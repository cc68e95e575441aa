#include "player/preload.h"

#include "core/aplogprintf.h"
#include "core/datasourcemanager.h"
#include "core/globalsettings.h"
#include "datasources/mainmenu/mainmenudatasource.h"
#include "datasources/resourcemgr/resourcemanagerdatasource.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "player/placeholderdatasource.h"

#include <QStringList>

namespace {

// Registers the source made by make() unless a source of that name is registered
// already: a later run (each module request for the "player" source runs this) must
// not replace a source that the player listens to.
template <class Make>
void registerOnce(const QString &name, Make make)
{
    if (!DataSourceManager::registeredNames().contains(name))
        DataSourceManager::setDataSource(name, make());
}

DataSource *newPlaceholder()
{
    return new PlaceholderDataSource;
}

} // namespace

// "statusbar" and "uisounds" hold their places until the system data sources that
// publish them exist; "uiproxy" is for now a stand-in that records the native calls.
void preloadDataModels()
{
    registerOnce(QStringLiteral("statusbar"), newPlaceholder);
    registerOnce(QStringLiteral("resourcemgr"), [] { return new ResourceManagerDataSource; });
    registerOnce(QStringLiteral("uiproxy"), [] { return new UIProxyDataSource; });
    registerOnce(QStringLiteral("uisounds"), newPlaceholder);
}

// "i18n" and "settings" hold their places like the early ones; "mainmenu" listens
// on its channel from here on.
void preloadLateDataModels()
{
    registerOnce(QStringLiteral("i18n"), newPlaceholder);
    registerOnce(QStringLiteral("settings"), newPlaceholder);
    registerOnce(QStringLiteral("mainmenu"), [] { return new MainMenuDataSource; });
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
