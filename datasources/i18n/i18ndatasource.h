#pragma once
// The data source "i18n": translations and string-map files for scripts.
//
// This first cut holds the place that the player registers at start-up: its root is
// still the null variant, so every root reads as null. The translations join it with
// the system data sources.
#include "player/datasource/placeholderdatasource.h"

class I18NDataSource : public PlaceholderDataSource
{
public:
    I18NDataSource();
};
