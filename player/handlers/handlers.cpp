#include "player/handlers/handlers.h"

Tag *Handlers::createTag()
{
    return new Handlers;
}

bool Handlers::eliminateAsContainerDuringDOMLoad()
{
    return true;
}
