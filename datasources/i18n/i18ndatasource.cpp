#include "datasources/i18n/i18ndatasource.h"

I18NDataSource::I18NDataSource() = default;
