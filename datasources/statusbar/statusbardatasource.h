#pragma once
// The data source "statusbar": the phone's status bar and system information
// (battery, charger, network, messages and the rest) for scripts.
//
// This first cut holds the place that the player registers at start-up: it has no
// root yet, so every root reads as null. The root node and its system-information
// node join it with the system data sources.
#include "player/datasource/placeholderdatasource.h"

class StatusBarDataSource : public PlaceholderDataSource
{
public:
    StatusBarDataSource();
};
