#pragma once
// The player process from its command line to its exit status (see commandline.h
// for the command line):
//
//   1. the power-manager descriptor is printed and the turbo-mode timer started
//      (it fires 400 ms after the event loop first runs);
//   2. the command line is read: a bad one prints the usage text and ends with 255;
//      with the peer link on (-m) the peer marker file "<peer dir>/xp/<pid>" is
//      opened for appending, and the process ends with 12 when it cannot be;
//   3. the player is built (Player::getPlayer: the data sources, the application
//      object on "PYM/System", the event target), and the exit handler registered;
//   4. -b puts it in the background; the marker file receives "rogue <document>";
//      the process registers with the application manager under
//      "{d43d8687-fa70-427d-849e-42d9eab99351}";
//   5. the start document is opened as the first view of a new flow and the event
//      loop runs until the player stops (Player::execute); when the document does not
//      open, the event loop is skipped;
//   6. the resource manager's loader thread is stopped and joined, the data sources
//      and the player are released, the application manager is told that the
//      application exits (the exit handler's work, see exithandler.h), and the
//      status is 0.
// A failure while the player is built or runs (an Exception, or memory running out)
// is logged and leads to step 6.
//
// SIGINT and SIGTERM ask the application to shut down, as the platform's shutdown
// notification does (see shutdownsignals.h).
//
//   int main(int argc, char **argv) { return PlayerStartup().run(argc, argv); }
#include <QString>

#include <cstdio>

class Player;

class PlayerStartup
{
public:
    virtual ~PlayerStartup();

    // The whole run; the process's exit status.
    int run(int argc, char **argv);

    // The exit status when the peer marker file cannot be opened.
    static constexpr int kMarkerExitStatus = 12;
    // The identifier under which the process registers with the application manager.
    static const char *const cApplicationId;

protected:
    // Opens the start document as the first view of a new flow (Player::view);
    // false when no view was opened. Virtual so that a test host can put a view of
    // its own in its place and run the rest of the start-up unchanged.
    virtual bool openStartDocument(Player *player, const QString &document);

private:
    // Builds the player; null when that failed (logged).
    Player *buildPlayer();
    // From the built player to the end of the event loop (steps 4 and 5).
    void play(Player *player, const QString &document, bool background, FILE *marker);
};
