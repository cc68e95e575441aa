#include "ui/tags/progresslistener.h"

#include "core/observable.h"

ProgressListener::ProgressListener() : ListenerNode(Observable::handleMethodName())
{
}

variant ProgressListener::handle(int, variant *)
{
    return VARIANT_NULL;
}
