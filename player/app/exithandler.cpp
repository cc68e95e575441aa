#include "player/app/exithandler.h"

#include "core/datasourcemanager.h"
#include "platform/appmanager/amconnector.h"
#include "player/player.h"

#include <cstdlib>

AM_Connector *pAmCon = nullptr;

void cleanupAtExit()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    DataSourceManager::clean();
    Player::destroyPlayer();
    // An application that never registered has nothing to end.
    if (pAmCon)
        pAmCon->appExit();
}

void registerExitHandler()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    std::atexit(cleanupAtExit);
}
