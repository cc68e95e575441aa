#pragma once
// The data source "settings": the phone's settings, over its configuration files and
// the device-management tree, for scripts.
//
// This first cut holds the place that the player registers at start-up: its root is
// still the null variant, so every root reads as null. The settings join it with the
// system data sources.
#include "player/datasource/placeholderdatasource.h"

class SettingsDataSource : public PlaceholderDataSource
{
public:
    SettingsDataSource();
};
