#pragma once
// The data sources that the player registers before any script runs.
//
//   preloadDataModels             the early ones, before the "player" data source
//                                 (the player's skin listener needs "resourcemgr")
//   preloadLateDataModels         the late ones, right after the player exists
//   dynamicallyPreloadDataModels  the names of "preload" in section "player" of
//                                 "config.ini", separated by ";"
// A name that is registered already keeps its source.

void preloadDataModels();
void preloadLateDataModels();
void dynamicallyPreloadDataModels();
