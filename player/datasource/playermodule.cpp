// The program's own entry point of the "player" module: a loader that asks the
// program itself for "ucm_instantiate" gets the player's data source through it.
// Linked into the program (and the tests), not into a library, so that the
// executable exports it.
#include "player/datasource/playerdatasource.h"

extern "C" __attribute__((visibility("default"))) ZLibraryInterface *ucm_instantiate()
{
    return new PlayerSourceModule;
}
