#include "datasources/settings/settingsdatasource.h"

#include "datasources/settings/settingsnode.h"

#include "core/aplogprintf.h"

SettingsDataSource::SettingsDataSource()
{
    VLOG_ENTRY("SettingsDataSource::SettingsDataSource");
}

int SettingsDataSource::search(const QString &, const QString &, const QString &, int)
{
    return 0;
}

Node *SettingsDataSource::makeRoot()
{
    return new SettingsNode(QStringLiteral("Settings"));
}
