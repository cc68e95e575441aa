#include "core/ipc/ipcsupport.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/ipc/ipcchannel.h"
#include "core/ipc/rawbytes.h"
#include "core/ipc/wireformat.h"
#include "core/logmgr.h"

#include <QBuffer>
#include <QDataStream>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

struct ipcSupport::Registry
{
    // Guards the two channel maps and the callbacks; never held while a channel
    // reads, writes or waits, or while a callback runs.
    QMutex lifeisinterestingwhenyouhavemultiplethreads;
    QMap<QString, ipcChannel *> mInChannels;
    QMap<QString, ipcChannel *> mOutChannels;
    QMap<QString, cbInfo> mCallbacks;
    std::function<time_t()> clock;
    std::function<void(int)> sleep;
};

namespace {

const QString kReplyMethod = QStringLiteral("__REPLY__");

// How often a request that waits out a hung-up reply pipe looks at the clock.
const int kGracePollMs = 100;

std::atomic<int> gSerial{0};

[[noreturn]] void throwMessage(const char *file, int line, const QString &message)
{
    Exception e(file, line);
    e << message;
    throw e;
}
#define IPC_THROW(message) throwMessage(__FILE_NAME__, __LINE__, (message))

void systemSleep(int ms)
{
    if (ms > 0)
        ::usleep(useconds_t(ms) * 1000);
}

time_t systemClock()
{
    return ::time(nullptr);
}

// The frame's body as a stream: the length word first, filled in when it is sent.
void beginFrame(QDataStream &stream, int serial, int batch, const QString &channel,
                const QString &method, int argc)
{
    stream.setVersion(wire::kStreamVersion);
    stream << qint32(0) << qint32(serial) << qint32(batch) << channel << method << qint32(argc);
}

} // namespace

ipcSupport::Registry &ipcSupport::registry()
{
    // Kept to the end of the process: the message thread may still use it while
    // the statics are destroyed.
    static Registry *instance = new Registry;
    return *instance;
}

void ipcSupport::setClock(std::function<time_t()> clock)
{
    registry().clock = std::move(clock);
}

void ipcSupport::setSleep(std::function<void(int)> sleep)
{
    registry().sleep = std::move(sleep);
}

time_t ipcSupport::now()
{
    const Registry &r = registry();
    return r.clock ? r.clock() : systemClock();
}

bool ipcSupport::waitForReplyOrGrace(ipcChannel *replyEnd)
{
    if (replyEnd->waitForRead(-1))
        return true;
    // Hung up: the period runs on the support's clock, in short polls.
    const time_t hungUp = now();
    while (now() - hungUp <= kEndOfFileSeconds) {
        if (replyEnd->waitForRead(kGracePollMs))
            return true;
    }
    return false;
}

int ipcSupport::getSerial()
{
    return ++gSerial;
}

// ---- channels ---------------------------------------------------------------

ipcChannel *ipcSupport::getChannel(const QString &path, bool in)
{
    Registry &r = registry();
    QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
    QMap<QString, ipcChannel *> &channels = in ? r.mInChannels : r.mOutChannels;
    auto found = channels.constFind(path);
    if (found != channels.constEnd() && found.value())
        return found.value();
    auto *channel = new ipcChannel(path.toLatin1().constData(), in);
    channels.insert(path, channel);
    return channel;
}

ipcChannel *ipcSupport::newinChannel(const QString &path, Callback function, void *context)
{
    ipcChannel *channel = getChannel(path, true);
    if (!channel)
        return nullptr;
    Registry &r = registry();
    QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
    if (!r.mCallbacks.contains(path)) {
        cbInfo info;
        info.function = function;
        info.context = context;
        r.mCallbacks.insert(path, info);
    }
    return channel;
}

void ipcSupport::closeout(const QString &path)
{
    if (path.isNull())
        return;
    Registry &r = registry();
    QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
    delete r.mOutChannels.take(path);
}

void ipcSupport::disposeOfChannels(const QString &inPath, const QString &outPath)
{
    if (!inPath.isNull()) {
        Registry &r = registry();
        QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
        // The read end removes its own pipe file; nothing else at the path is touched.
        delete r.mInChannels.take(inPath);
        r.mCallbacks.remove(inPath);
    }
    closeout(outPath);
}

// ---- frames -----------------------------------------------------------------

int ipcSupport::marshall(QByteArray &frame, const QString &channel, const QString &method,
                         int argc, const variant *args, int serial, int batch)
{
    frame.clear();
    QBuffer buffer(&frame);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    beginFrame(stream, serial, batch, channel, method, argc);
    WireWriter writer(stream);
    for (int i = 0; i < argc; ++i)
        writer.writeVariant(args[i]);
    stream << qint32(wire::kEndMark);
    return serial;
}

int ipcSupport::marshall(QByteArray &frame, const QString &channel, const variant &value,
                         int serial, int batch)
{
    return marshall(frame, channel, kReplyMethod, 1, &value, serial, batch);
}

int ipcSupport::unmarshall(const QByteArray &body, QString &channel, QString &method, int &argc,
                           variant *&args, int &batch)
{
    args = nullptr;
    argc = 0;
    WireReader reader(body);

    const int serial = reader.readInt();
    batch = reader.readInt();
    channel = reader.readString();
    method = reader.readString();
    const qint32 announced = reader.readInt();
    // Every value takes at least its 4-byte code.
    if (announced < 0 || announced > reader.bytesLeft() / 4)
        WireReader::fail(QStringLiteral("Protocol error: bad argument count"));

    unmarshallCleaner cleaner(announced, new variant[size_t(announced) + 1]);
    for (int index = 0;; ++index) {
        if (index > announced)
            IPC_THROW(QStringLiteral("more variants than announced in the header"));
        if (reader.readVariant(cleaner.args[index]) == wire::kEndMark)
            break;
    }
    argc = announced;
    args = cleaner.args;
    cleaner.args = nullptr;
    cleaner.argc = 0;
    return serial;
}

void ipcSupport::unmarshall(const QByteArray &body, QString &channel, variant &result,
                            int serial, int batch)
{
    QString method;
    int argc = 0;
    variant *args = nullptr;
    int gotBatch = 0;
    const int gotSerial = unmarshall(body, channel, method, argc, args, gotBatch);
    unmarshallCleaner cleaner(argc, args);
    if (gotSerial != serial)
        IPC_THROW(QStringLiteral("Protocol mismatch"));
    if (gotBatch != batch)
        IPC_THROW(QStringLiteral("Batch id mismatch"));
    if (argc != 1)
        IPC_THROW(QString::number(argc) + QStringLiteral(" results"));
    if (method != kReplyMethod)
        IPC_THROW(method + QStringLiteral(" is not a reply"));
    // A result of raw bytes has no count before it: it cannot occur.
    result = args[0];
}

unmarshallCleaner::~unmarshallCleaner()
{
    if (!args)
        return;
    freeRawArguments(args, argc + 1);
    delete[] args;
}

// ---- sending ----------------------------------------------------------------

bool ipcSupport::isend(const QString &outPath, const QString &channel, const QString &method,
                       int argc, const variant *args, int serial, int batch)
{
    QByteArray frame;
    marshall(frame, channel, method, argc, args, serial, batch);
    if (frame.size() > int(ipcChannel::kMaxFrameLength))
        IPC_THROW(QStringLiteral("Message too long for ") + outPath);
    ipcChannel *out = getChannel(outPath, false);
    return out->send(frame.data(), frame.size());
}

bool ipcSupport::send(const QString &outPath, const QString &channel, const QString &method,
                      int argc, const variant *args, int &serial, int batch)
{
    serial = getSerial();
    return isend(outPath, channel, method, argc, args, serial, batch);
}

bool ipcSupport::send(const QString &outPath, const QString &channel, const variant &value,
                      int serial, int batch)
{
    return isend(outPath, channel, kReplyMethod, 1, &value, serial, batch);
}

variant ipcSupport::request(const QString &outPath, const QString &replyPath,
                            const QString &method, int argc, const variant *args, int batch)
{
    ipcChannel *replyEnd = nullptr;
    if (!replyPath.isNull()) {
        replyEnd = getChannel(replyPath, true);
        // Another thread reads that pipe: the reply would go to whichever reads first.
        if (!pthread_equal(replyEnd->owner(), pthread_self()))
            IPC_THROW(QStringLiteral("request: reply pipe owned by another thread: ") + replyPath);
    }
    int serial = 0;
    if (!send(outPath, replyPath, method, argc, args, serial, batch))
        IPC_THROW(QStringLiteral("request: failed scommunication on ") + outPath);
    if (!replyEnd)
        return VARIANT_NULL;

    // A reply pipe whose last writer has gone reads as hung up at once, although the
    // other side may be about to open it again to answer: after a hang-up the wait
    // goes on for as long as the receive loop lets an in-pipe stay without a writer,
    // measured on the same clock.
    for (;;) {
        std::fflush(stdout);
        if (!waitForReplyOrGrace(replyEnd)) {
            VLOG_SYSERROR(QStringLiteral("poll failed: "));
            IPC_THROW(QStringLiteral("request: failed wait on ") + outPath);
        }
        QByteArray body;
        if (replyEnd->receive(body) <= 0) {
            VLOG_SYSERROR(QStringLiteral("read failed: "));
            IPC_THROW(QStringLiteral("request: failed rcommunication on ") + outPath);
        }
        try {
            QString channel;
            variant result;
            unmarshall(body, channel, result, serial, batch);
            return result;
        } catch (const Exception &) {
            // Not the awaited reply: a call of the other side, for the pipe's callback.
            QString name;
            if (dataready(replyEnd, name, body))
                throw;
        }
    }
}

// ---- receiving --------------------------------------------------------------

bool ipcSupport::dataready(ipcChannel *channel, QString &name, QByteArray &body)
{
    const QString path = QString::fromLatin1(channel->path());
    cbInfo info;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
        auto found = r.mCallbacks.constFind(path);
        if (found == r.mCallbacks.constEnd()) {
            name = path;
            return true;
        }
        info = found.value();
    }
    info.function(info.context, channel->path(), body);
    return false;
}

int ipcSupport::receive(int ms, QString &name, QByteArray &body)
{
    name = QString();
    Registry &r = registry();
    std::vector<ipcChannel *> channels;
    {
        QMutexLocker lock(&r.lifeisinterestingwhenyouhavemultiplethreads);
        for (ipcChannel *channel : qAsConst(r.mInChannels)) {
            if (channel)
                channels.push_back(channel);
        }
    }
    const auto pause = [&r](int wait) { r.sleep ? r.sleep(wait) : systemSleep(wait); };

    // poll, not select: a descriptor above FD_SETSIZE must not write past a set.
    std::vector<pollfd> waits;
    for (ipcChannel *channel : channels)
        waits.push_back(pollfd{channel->fd(), POLLIN | POLLPRI, 0});
    const int ready = ::poll(waits.data(), nfds_t(waits.size()), ms < 0 ? -1 : ms);
    if (ready > 0) {
        for (size_t i = 0; i < channels.size(); ++i) {
            ipcChannel *channel = channels[i];
            if (!pthread_equal(channel->owner(), pthread_self()))
                continue;
            const short events = waits[i].revents;
            if (events & (POLLERR | POLLNVAL))
                return 0;
            if (!(events & (POLLIN | POLLPRI | POLLHUP)))
                continue;
            const int got = channel->receive(body);
            if (got > 0) {
                channel->resetStartTime();
                if (dataready(channel, name, body))
                    return 1;
                continue;
            }
            if (got < 0)
                continue;
            // End of file: the writer has gone (or sent an empty frame).
            if (channel->time() == 0) {
                channel->starttime(now());
                pause(100);
            } else if (now() - channel->time() > kEndOfFileSeconds) {
                body.clear();
                if (dataready(channel, name, body))
                    return 1;
                break;
            } else {
                pause(100);
            }
        }
    }
    if (ms > 0)
        pause(ms);
    return 0;
}
