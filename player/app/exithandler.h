#pragma once
// What the process does on its way out, however it ends once the player exists (the
// end of main, or exit() from inside the event loop when the player is killed):
//   1. release every data source (DataSourceManager::clean);
//   2. destroy the player (Player::destroyPlayer), and with it the application
//      object and the script engine;
//   3. tell the application manager that the application exits, when it was
//      registered (pAmCon is set just before AM_Connector::appStart).
//
// registerExitHandler() must run once the player exists: exit handlers and static
// destructors run in the reverse order of their registration, so the handler then
// runs before the statics that building the player made (Qt's, the script engine's,
// the data-source registry) are destroyed. Statics that the teardown needs and that
// would only be made later must be made before it is registered. A normal run calls
// cleanupAtExit itself before it returns; the handler serves the process that ends
// from inside the event loop (Player::kill). It runs once, however often it is
// called.
class AM_Connector;

// The application manager's connector once the process registered with it; null
// before.
extern AM_Connector *pAmCon;

void cleanupAtExit();
// Registers cleanupAtExit with atexit (once).
void registerExitHandler();
