#include "datasources/settings/settingsdatasource.h"

#include "core/aplogprintf.h"

SettingsDataSource::SettingsDataSource()
{
    VLOG_ENTRY("SettingsDataSource::SettingsDataSource");
}
