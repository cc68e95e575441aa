#include "player/app/shutdownsignals.h"

#include "core/aplogprintf.h"
#include "platform/zapplication/zapplication.h"
#include "zscript/scriptinterrupt.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler writes the signal number, the event loop reads it.
int gPipe[2] = {-1, -1};

const int kSignals[] = {SIGINT, SIGTERM};

extern "C" void onShutdownSignal(int signalNumber)
{
    const int saved = errno;
    // A script that never returns would keep the event loop from ever reading the
    // pipe: the script engine gives up what it runs.
    ScriptInterrupt::request();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing else is allowed here; a full pipe already holds a request.
    if (::write(gPipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}

void restoreDefaults()
{
    for (int signalNumber : kSignals)
        std::signal(signalNumber, SIG_DFL);
}

} // namespace

ShutdownSignals::ShutdownSignals(ZApplication *app) : mApp(app)
{
    if (gPipe[0] >= 0) {
        VLOG(4, "Shutdown signals are taken over already\n");
        return;
    }
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        VLOG(4, "Shutdown signals not taken over: %s\n", std::strerror(errno));
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    mNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &ShutdownSignals::onSignal);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    // The second signal finds the default handling again.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!mNotifier)
        return;
    restoreDefaults();
    delete mNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void ShutdownSignals::onSignal()
{
    unsigned char byte = 0;
    while (::read(gPipe[0], &byte, 1) == 1) {
    }
    VLOG(5, "Signal %d: shutting down\n", int(byte));
    if (mApp)
        mApp->slotShutdown();
}
