#include "datasources/uisounds/uisoundsdatasource.h"

UISoundsDataSource::UISoundsDataSource() = default;
