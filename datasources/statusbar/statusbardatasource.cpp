#include "datasources/statusbar/statusbardatasource.h"

StatusBarDataSource::StatusBarDataSource() = default;
