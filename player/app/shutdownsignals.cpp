#include "player/app/shutdownsignals.h"

#include "core/aplogprintf.h"
#include "platform/zapplication/zapplication.h"
#include "zscript/scriptinterrupt.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler writes the signal number, the event loop reads it.
int gPipe[2] = {-1, -1};

const int kSignals[] = {SIGINT, SIGTERM};

// The watchdog of a shutdown: the engine looks at the interruption request only
// between the steps of a script, never inside a loop of its own (a join over an
// array of four thousand million places, a sort), so a script caught in one would
// keep the process from ever ending. A script entry still running this long after
// the request ends the process as the signal's default handling does.
constexpr auto kWatchdogGrace = std::chrono::milliseconds(600);
constexpr auto kWatchdogPoll = std::chrono::milliseconds(20);

sem_t gWatchdogWake;
std::atomic<int> gWatchdogSignal{0};
std::atomic<bool> gWatchdogArmed{false};

[[noreturn]] void watchdogRun()
{
    while (::sem_wait(&gWatchdogWake) != 0) {
    }
    unsigned long seen = ScriptInterrupt::runningEntry();
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(kWatchdogPoll);
        const unsigned long running = ScriptInterrupt::runningEntry();
        const auto now = std::chrono::steady_clock::now();
        if (running == 0 || running != seen) {
            seen = running;
            since = now;
        } else if (now - since >= kWatchdogGrace && gWatchdogArmed.load()) {
            const int signalNumber = gWatchdogSignal.load();
            std::fprintf(stderr, "A script did not stop after signal %d: the player ends at once\n", signalNumber);
            std::signal(signalNumber, SIG_DFL);
            ::kill(::getpid(), signalNumber);
        }
    }
}

// Started once, with the first ShutdownSignals; it waits for a signal for the
// rest of the process.
void startWatchdog()
{
    static const bool started = [] {
        if (::sem_init(&gWatchdogWake, 0, 0) != 0)
            return false;
        std::thread(watchdogRun).detach();
        return true;
    }();
    gWatchdogArmed.store(started);
}

extern "C" void onShutdownSignal(int signalNumber)
{
    const int saved = errno;
    // A script that never returns would keep the event loop from ever reading the
    // pipe: the script engine gives up what it runs.
    ScriptInterrupt::request();
    if (gWatchdogArmed.load()) {
        gWatchdogSignal.store(signalNumber);
        ::sem_post(&gWatchdogWake);
    }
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
    startWatchdog();
}

ShutdownSignals::~ShutdownSignals()
{
    if (!mNotifier)
        return;
    gWatchdogArmed.store(false);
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
