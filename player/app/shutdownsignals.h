#pragma once
// SIGINT and SIGTERM as the platform's request to shut down: the first such signal
// calls the application's slotShutdown from the event loop (the player then stops
// as it does on the platform's shutdown notification); a second one ends the process
// the ordinary way, should the first not have. A script that runs when the signal
// comes is interrupted (ScriptInterrupt), so that the event loop gets there; one
// that the engine keeps in a loop of its own, where it never looks at the
// interruption, ends the process a fraction of a second after the signal (one log
// line), as the signal's default handling would.
//
// One object at a time; made in the GUI thread once the application object exists.
// Its destructor puts the signals' default handling back.
#include <QObject>

class QSocketNotifier;
class ZApplication;

class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(ZApplication *app);
    ~ShutdownSignals() override;

    // False when the signals could not be taken over (logged); they then keep their
    // default handling.
    bool isActive() const { return mNotifier != nullptr; }

private:
    void onSignal();

    ZApplication *mApp;
    QSocketNotifier *mNotifier = nullptr;
};
