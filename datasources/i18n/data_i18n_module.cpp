// The "i18n" data source as its own module library, libdata_i18n.so.
// The source's code comes from the program that loads the module.
#include "datasources/i18n/i18ndatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(I18NDataSourceModule)
