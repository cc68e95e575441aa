#include "player/preload.h"

#include "core/aplogprintf.h"
#include "core/datasourcemanager.h"
#include "core/globalsettings.h"
#include "datasources/resourcemgr/resourcemanagerdatasource.h"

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

} // namespace

// "statusbar", "uiproxy" and "uisounds" join "resourcemgr" here with the start-up
// work.
void preloadDataModels()
{
    registerOnce(QStringLiteral("resourcemgr"), [] { return new ResourceManagerDataSource; });
}

// "i18n", "settings" and "mainmenu" are registered here with the start-up work.
void preloadLateDataModels()
{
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
