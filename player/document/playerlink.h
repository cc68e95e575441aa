#pragma once
// What the document model asks of the player object.
//
// Tags, attribute values and views need a few things that belong to the Player:
// its current view context (attribute expressions are compiled with its "viewUri"
// as their source name; hrefs write their parameter texts into it), the object
// "zPlayer" to which deferred work is posted, the navigation gate through which a
// handler's href asks for another document, and its loading of script files with
// its list of loaded file identifiers. The
// player object installs itself here when it is built (that arrives with the
// player-object issue); until then, and in tests, the default link below answers:
// no view context, posted events and href requests dropped with a log line, script
// files loaded straight through Scripting, identifiers forgotten.
//
// GUI thread only, like everything that uses it.
#include <QString>

class Node;
class QEvent;
class VeskUri;

class PlayerLink
{
public:
    virtual ~PlayerLink();

    // The player's current view context, or null before the first view. Not a
    // reference: the player keeps it alive.
    virtual Node *currentViewContext();
    // Hands a custom event to "zPlayer", which runs it later in the GUI thread.
    // Takes ownership of the event.
    virtual void postToPlayer(QEvent *event);
    // Asks the player to navigate to the URI (Player::hrefUri: throttled, then run
    // later from the event queue), starting a new flow when startFlow is set.
    virtual void requestHref(const VeskUri &uri, bool startFlow);
    // Loads a script file for a view: the handle of Scripting::loadScriptFile for
    // the URI's real local path (null when the URI names no file or the file was
    // evaluated before) and the file's identifier through fileId (may be null).
    virtual void *loadScriptUri(const VeskUri &uri, unsigned long *fileId);
    // Removes every occurrence of the identifier from the player's list of loaded
    // script files.
    virtual void removeScriptFile(unsigned long fileId);

    // What the default link's loadScriptUri does, and the player's own loading of
    // script files too: Scripting::loadScriptFile for the URI's real local path.
    static void *loadScriptFile(const VeskUri &uri, unsigned long *fileId);

    // Makes link the process's player link (null restores the default). The caller
    // keeps ownership and uninstalls it before destroying it.
    static void install(PlayerLink *link);
    // The installed link, or the default one; never null.
    static PlayerLink *get();
};
