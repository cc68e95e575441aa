#include "player/document/playerlink.h"

#include "core/aplogprintf.h"
#include "core/veskuri.h"
#include "zscript/scripting.h"

#include <QEvent>

namespace {

PlayerLink *&installedLink()
{
    static PlayerLink *link = nullptr;
    return link;
}

} // namespace

PlayerLink::~PlayerLink() = default;

Node *PlayerLink::currentViewContext()
{
    return nullptr;
}

void PlayerLink::postToPlayer(QEvent *event)
{
    // Without a player nothing would ever run the event; say so instead of keeping it.
    VLOG(4, "No player to run event %d; dropped\n", event ? int(event->type()) : 0);
    delete event;
}

void PlayerLink::requestHref(const VeskUri &uri, bool)
{
    VLOG(4, "No player to follow href %s; dropped\n", qPrintable(uri.mUri));
}

void *PlayerLink::loadScriptUri(const VeskUri &uri, unsigned long *fileId)
{
    return loadScriptFile(uri, fileId);
}

void *PlayerLink::loadScriptFile(const VeskUri &uri, unsigned long *fileId)
{
    unsigned long scratch = 0;
    unsigned long *id = fileId ? fileId : &scratch;
    *id = 0;
    const QString path = uri.getRealLocalPath();
    if (path.isEmpty())
        return nullptr;
    return Scripting::getScripting()->loadScriptFile(path, id);
}

void PlayerLink::removeScriptFile(unsigned long)
{
}

void PlayerLink::install(PlayerLink *link)
{
    installedLink() = link;
}

PlayerLink *PlayerLink::get()
{
    static PlayerLink fallback;
    PlayerLink *link = installedLink();
    return link ? link : &fallback;
}
