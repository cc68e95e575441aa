// The "settings" data source as its own module library, libdata_settings.so.
// The source's code comes from the program that loads the module.
#include "datasources/settings/settingsdatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(SettingsDataSourceModule)
