#include "player/zhandler.h"

#include "player/handler.h"

void ZHandler::slotExecute()
{
    if (mHandler)
        mHandler->execute();
}
