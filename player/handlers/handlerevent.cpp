#include "player/handlers/handlerevent.h"

#include "player/handlers/handler.h"

HandlerEvent::HandlerEvent(Handler *handler)
    : DataEvent(HandlerEventType, handler), mFace(handler ? handler->getWidget() : nullptr)
{
}

bool HandlerEvent::run() const
{
    Handler *handler = liveHandler();
    if (!handler)
        return false;
    handler->execute();
    return true;
}
