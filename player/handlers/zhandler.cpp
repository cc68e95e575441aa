#include "player/handlers/zhandler.h"

#include "player/handlers/handler.h"

void ZHandler::slotExecute()
{
    if (mHandler)
        mHandler->execute();
}
