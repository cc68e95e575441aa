// The link to the peer process (with -m): the message thread of ZPlayer, the
// requests that it hands to the GUI thread, and the state reports.
#include "player/dispatch/zplayer.h"

#include "core/alarmsignal.h"

#include "player/dispatch/zplayerevent.h"
#include "player/player.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/ipc/ipcsupport.h"
#include "core/peerpaths.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <csignal>
#include <cstring>

#include <pthread.h>
#include <signal.h>

namespace {

const QString kForeground = QStringLiteral("foreground");
const QString kForegroundScript = QStringLiteral("player.foreground()");
const QString kReportMethod = QStringLiteral("_playerLf");

void wakeUp(int)
{
}

// A handler that interrupts a blocking wait (no SA_RESTART).
void installWakeUpHandler(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = wakeUp;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void zplayerReceive(void *context, const char *channel, QByteArray &body)
{
    static_cast<ZPlayer *>(context)->processreceive(channel, body);
}

} // namespace

QString ZPlayer::statePipe()
{
    return peerPath(QStringLiteral("xm"));
}

void ZPlayer::startLink()
{
    installWakeUpHandler(SIGUSR2);
    mPid = int(::getpid());
    mInChannel = peerPath(QStringLiteral("x2z-%1").arg(mPid));
    // Set before the thread starts: a stop that comes first is not undone by it.
    receiving = true;
    start();
}

void ZPlayer::run()
{
    blockAlarmSignalInThisThread();
    {
        QMutexLocker lock(&mThreadMutex);
        mThreadId = pthread_self();
        mThreadRunning = true;
    }
    if (!mStoppedFromOutside)
        runLink();
    // The in-pipe goes with the link: no stale pipe file stays behind the process.
    ipcSupport::disposeOfChannels(mInChannel, QString());
    QMutexLocker lock(&mThreadMutex);
    mThreadRunning = false;
}

void ZPlayer::runLink()
{
    try {
        ipcSupport::newinChannel(mInChannel, zplayerReceive, this);
    } catch (const Exception &exception) {
        VLOG(4, "comminucation error with xm: %s\n", qPrintable(exception.getErrMsg()));
        endLink(1);
        return;
    }
    if (!reportState(QStringLiteral("started"), false, VARIANT_NULL, VARIANT_NULL))
        return;
    while (receiving) {
        QString name;
        QByteArray body;
        try {
            ipcSupport::receive(ipcSupport::ipcTimeout, name, body);
        } catch (const Exception &exception) {
            // A frame cut short: the pipe goes on with the next one.
            VLOG(4, "ZPlayer: receive failed: %s\n", qPrintable(exception.getErrMsg()));
        }
    }
    // Shutting down from outside: the GUI thread is on its way out already.
    if (mStoppedFromOutside)
        return;
    if (reportState(QStringLiteral("closed"), false, VARIANT_NULL, VARIANT_NULL))
        endLink(0);
}

void ZPlayer::processreceive(const char *channel, QByteArray &body)
{
    VLOG(8, "ZPlayer: received %d bytes\n", int(body.size()));
    VLOG(8, "ZPlayer: about to unmarshall\n");
    Q_UNUSED(channel);
    if (body.isEmpty()) {
        // The peer has kept its end of the in-pipe closed for more than 4 seconds.
        stop();
        return;
    }
    QString replyChannel, method;
    int argc = 0, batch = 0, serial = 0;
    variant *args = nullptr;
    try {
        serial = ipcSupport::unmarshall(body, replyChannel, method, argc, args, batch);
    } catch (const Exception &exception) {
        VLOG(4, "ZPlayer: dropped a request that cannot be decoded: %s\n",
             qPrintable(exception.getErrMsg()));
        return;
    }
    unmarshallCleaner cleaner(argc, args);
    VLOG(8, "ZPlayer: about to callNative. Batch# %d\n", batch);

    ZPlayerEvent *event;
    if (method == kForeground) {
        // The arguments are dropped with the cleaner.
        event = new ZPlayerEvent(EvalScriptEventType, kForegroundScript, batch);
    } else {
        event = new ZPlayerEvent(CallNativeEventType, method, batch);
        event->mArgc = argc;
        event->mArgs = args;
        cleaner.argc = 0;
        cleaner.args = nullptr;
    }
    event->mReplyChannel = replyChannel;
    event->mSerial = serial;
    // A request read as a failed reply stopped the link would run against the
    // window that failure closed.
    if (!receiving) {
        logDroppedAfterStop(event->type());
        delete event;
        return;
    }
    postToZPlayer(event);
}

bool ZPlayer::reportState(const QString &state, bool noWait, const variant &first,
                          const variant &second)
{
    if (!allowXm)
        return false;
    const variant args[] = {variant(mPid), variant(state), Player::mPlayerId, first, second};
    VLOG(8, "ZPlayer reporting state %s\n", qPrintable(state));
    try {
        const variant answer = ipcSupport::request(statePipe(), noWait ? QString() : mInChannel,
                                                   kReportMethod, 5, args, 0);
        return answer.type() != VARIANT_TYPE_INVALID;
    } catch (const Exception &exception) {
        VLOG(4, "comminucation error with xm: %s\n", qPrintable(exception.getErrMsg()));
    }
    endLink(1);
    return false;
}

void ZPlayer::stop()
{
    if (!receiving.exchange(false))
        return;
    VLOG(8, "exiting...\n");
    if (reportState(QStringLiteral("closed"), true, VARIANT_NULL, VARIANT_NULL))
        VLOG(8, "closed state reported\n");
    else
        VLOG(8, "closed state report failed\n");
}

void ZPlayer::stopfromdifferentthread()
{
    if (!allowXm)
        return;
    mStoppedFromOutside = true;
    receiving = false;
    installWakeUpHandler(SIGUSR1);
    {
        // Only a thread that is still in run may be signalled.
        QMutexLocker lock(&mThreadMutex);
        if (mThreadRunning)
            pthread_kill(mThreadId, SIGUSR1);
    }
    wait(2000);
}

void ZPlayer::endLink(int status)
{
    // At process exit nobody is left to stop: the exit path is under way.
    if (mStoppedFromOutside || mLinkEnded.exchange(true))
        return;
    auto *event = new ZPlayerEvent(LinkEndedEventType);
    event->mSerial = status;
    // Posted to this object, not through the global zPlayer: the thread starts in
    // the constructor and may fail before the global has been assigned.
    QCoreApplication::postEvent(this, event);
}

variant ZPlayer::callNative(const QString &name, int argc, variant *args)
{
    if (name == QLatin1String("reportState")) {
        if (argc < 3 || !args) {
            VLOG(4, "ZPlayer: reportState needs a state and two values; refused\n");
            return VARIANT_INVALID;
        }
        // Only the message thread reads the in-pipe: elsewhere the report cannot wait.
        const bool noWait = QThread::currentThread() != this;
        return variant(reportState(args[0].toString(), noWait, args[1], args[2]));
    }
    if (name == QLatin1String("exit")) {
        VLOG(8, "processing stop event\n");
        stop();
        VLOG(8, "processed stop event\n");
        return VARIANT_NULL;
    }
    return VARIANT_INVALID;
}

void ZPlayer::pingXm()
{
    const variant ping(QStringLiteral("ping"));
    try {
        ipcSupport::request(statePipe(), QString(), QStringLiteral("print"), 1, &ping, 0);
    } catch (const Exception &) {
        stop();
        VLOG(4, "EXCEPTION: can't ping XM\n");
    }
}

void ZPlayer::queueStateReport(const QString &, const variant &, const variant &)
{
}

void ZPlayer::processdelayed()
{
}
