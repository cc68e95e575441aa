#pragma once
// The data source "uisounds": the user interface's sounds and spoken text for
// scripts.
//
// This first cut holds the place that the player registers at start-up: its root
// node does not exist yet, so every root reads as null. Sounds and text to speech
// join it with the system data sources.
#include "player/datasource/placeholderdatasource.h"

class UISoundsDataSource : public PlaceholderDataSource
{
public:
    UISoundsDataSource();
};
