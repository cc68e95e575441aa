// vesk-peer: plays the peer process of a player started with -m, from a terminal.
//
//   vesk-peer                                  print the player's state reports
//   vesk-peer [--no-reply] METHOD [ARG...]     the same, and once the player has
//                                              reported "started", send it a request
//   vesk-peer --pid PID [--no-reply] METHOD [ARG...]
//                                              send a request to a running player
//
// Without --pid it makes the state pipe "xm" in the peer directory ($VESK_PEER_DIR,
// else /tmp), prints every report that arrives there and answers the reports that
// wait for an answer with true. It keeps the player's request pipe open, which
// keeps the link up; the first Ctrl+C lets it go, and the player then reports
// "closed" and ends; vesk-peer ends once that report is answered (or on a second
// Ctrl+C). A request goes to the player's pipe "x2z-<pid>" with the reply pipe
// "xr-<own pid>" (none with --no-reply), and the reply is printed. Arguments are
// integers when they read as one, true, false and null as such, texts otherwise.
//
// Exit status: 0, or 1 when a pipe cannot be opened or a request fails, 2 for a
// wrong command line.
#include "core/exception.h"
#include "core/ipc/ipcchannel.h"
#include "core/ipc/ipcsupport.h"
#include "core/memnode.h"
#include "core/peerpaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <memory>
#include <csignal>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<int> gInterrupts{0};

void onInterrupt(int)
{
    ++gInterrupts;
}

QString textOf(const variant &value)
{
    switch (value.type()) {
    case VARIANT_TYPE_INVALID:
        return QStringLiteral("invalid");
    case VARIANT_TYPE_NULL:
        return QStringLiteral("null");
    case VARIANT_TYPE_STRING:
        return value.text().isNull() ? QStringLiteral("null")
                                     : QLatin1Char('"') + value.text() + QLatin1Char('"');
    case VARIANT_TYPE_NODE:
        if (auto *node = dynamic_cast<MemNode *>(value.nodeValue())) {
            QStringList parts;
            const QMap<QString, variant> &properties = node->getProperties();
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                parts << it.key() + QStringLiteral(": ") + textOf(it.value());
            for (const variant &child : node->getChildren())
                parts << textOf(child);
            return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
        }
        return QStringLiteral("node");
    case VARIANT_TYPE_RAW:
        return QStringLiteral("raw bytes");
    default:
        return value.toString();
    }
}

variant argumentOf(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return variant(number);
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return variant(text == QLatin1String("true"));
    if (text == QLatin1String("null"))
        return VARIANT_NULL;
    return variant(text);
}

// Writes a frame into a pipe by its name. The peer does not go through the message
// layer's write ends here: those remove a pipe's name once open, and the player's
// pipe must stay reachable by name for the next request.
bool writeFrame(const QString &path, QByteArray &frame)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const quint32 length = quint32(frame.size());
    std::memcpy(frame.data(), &length, sizeof length);
    const bool whole = ::write(fd, frame.constData(), size_t(frame.size())) == frame.size();
    ::close(fd);
    return whole;
}

struct Options
{
    int pid = 0;
    bool reply = true;
    QString method;
    std::vector<variant> args;
};

bool parse(const QStringList &words, Options &options)
{
    int i = 1;
    for (; i < words.size() && words[i].startsWith(QLatin1String("--")); ++i) {
        if (words[i] == QLatin1String("--no-reply")) {
            options.reply = false;
        } else if (words[i] == QLatin1String("--pid") && i + 1 < words.size()) {
            bool ok = false;
            options.pid = words[++i].toInt(&ok);
            if (!ok || options.pid <= 0)
                return false;
        } else {
            return false;
        }
    }
    if (i < words.size())
        options.method = words[i++];
    for (; i < words.size(); ++i)
        options.args.push_back(argumentOf(words[i]));
    return options.pid == 0 || !options.method.isEmpty();
}

// The reports of the player, as they arrive on the state pipe.
struct Peer
{
    QString statePipe;
    int playerPid = 0;
    bool closed = false;
    int holdFd = -1;
    int answeredAhead = -1;

    static void onFrame(void *context, const char *, QByteArray &body)
    {
        static_cast<Peer *>(context)->handle(body);
    }

    void holdInPipe(int pid)
    {
        if (holdFd < 0)
            holdFd = ::open(peerPath(QStringLiteral("x2z-%1").arg(pid)).toLocal8Bit().constData(),
                            O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    }

    void releaseInPipe()
    {
        if (holdFd >= 0)
            ::close(holdFd);
        holdFd = -1;
    }

    void handle(const QByteArray &body)
    {
        if (body.isEmpty())
            return; // no player writes to the state pipe now
        QString channel, method;
        int argc = 0, batch = 0;
        variant *args = nullptr;
        int serial = 0;
        try {
            serial = ipcSupport::unmarshall(body, channel, method, argc, args, batch);
        } catch (const Exception &e) {
            std::printf("undecodable message: %s\n", qPrintable(e.getErrMsg()));
            return;
        }
        unmarshallCleaner cleaner(argc, args);
        QStringList texts;
        for (int i = 0; i < argc; ++i)
            texts << textOf(args[i]);
        std::printf("%s(%s) serial %d batch %d%s%s\n", qPrintable(method),
                    qPrintable(texts.join(QStringLiteral(", "))), serial, batch,
                    channel.isNull() ? "" : " answer to ", qPrintable(channel));
        if (method == QLatin1String("_playerLf") && argc >= 2) {
            // Holding a write end of the player's in-pipe open keeps the link up: the
            // player ends 4 seconds after its in-pipe has lost its last writer.
            if (args[1].text() == QLatin1String("started")) {
                playerPid = args[0].intValue();
                holdInPipe(playerPid);
            }
            if (args[1].text() == QLatin1String("closed") && !channel.isNull())
                closed = true;
            // The first "closed" is followed by one that waits for its answer, with
            // the next serial. The answer goes ahead into the held pipe, so that the
            // player finds it whenever it starts waiting.
            if (args[1].text() == QLatin1String("closed") && channel.isNull()) {
                holdInPipe(args[0].intValue());
                answer(peerPath(QStringLiteral("x2z-%1").arg(args[0].intValue())), serial + 1, 0);
                answeredAhead = serial + 1;
            }
        }
        if (!channel.isNull() && serial != answeredAhead)
            answer(channel, serial, batch);
        std::fflush(stdout);
    }

    void answer(const QString &channel, int serial, int batch)
    {
        QByteArray frame;
        ipcSupport::marshall(frame, statePipe, VARIANT_TRUE, serial, batch);
        if (!writeFrame(channel, frame))
            std::printf("cannot answer on %s\n", qPrintable(channel));
    }
};

int sendRequest(const Options &options, int pid)
{
    const QString playerPipe = peerPath(QStringLiteral("x2z-%1").arg(pid));
    const QString replyPipe = peerPath(QStringLiteral("xr-%1").arg(::getpid()));
    try {
        std::unique_ptr<ipcChannel> replyEnd;
        if (options.reply)
            replyEnd = std::make_unique<ipcChannel>(replyPipe.toLocal8Bit().constData(), true);
        QByteArray frame;
        const int serial = ipcSupport::getSerial();
        const int batch = 1;
        ipcSupport::marshall(frame, options.reply ? replyPipe : QString(), options.method,
                             int(options.args.size()), options.args.data(), serial, batch);
        if (!writeFrame(playerPipe, frame)) {
            std::printf("cannot write to %s\n", qPrintable(playerPipe));
            return 1;
        }
        if (!replyEnd) {
            std::printf("sent\n");
            return 0;
        }
        QByteArray body;
        while (!gInterrupts && !(replyEnd->waitForRead(ipcSupport::ipcTimeout) && replyEnd->receive(body) > 0)) {
        }
        if (body.isEmpty())
            return 1;
        QString channel;
        variant answer;
        ipcSupport::unmarshall(body, channel, answer, serial, batch);
        std::printf("reply: %s\n", qPrintable(textOf(answer)));
    } catch (const Exception &e) {
        std::printf("request failed: %s\n", qPrintable(e.getErrMsg()));
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr,
                     "usage: %s [--no-reply] [METHOD [ARG...]]\n"
                     "       %s --pid PID [--no-reply] METHOD [ARG...]\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (options.pid > 0)
        return sendRequest(options, options.pid);

    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    Peer peer;
    peer.statePipe = peerPath(QStringLiteral("xm"));
    try {
        ipcSupport::newinChannel(peer.statePipe, &Peer::onFrame, &peer);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.getErrMsg()));
        return 1;
    }
    std::printf("waiting for reports on %s\n", qPrintable(peer.statePipe));
    std::fflush(stdout);
    bool requestDone = options.method.isEmpty();
    int status = 0;
    // The first Ctrl+C lets the player go (it reports "closed" about 4 seconds
    // later, and that report is answered); a second one ends the peer at once.
    bool released = false;
    while (gInterrupts < 2 && !peer.closed) {
        if (gInterrupts == 1 && !released) {
            released = true;
            peer.releaseInPipe();
            std::printf("letting the player go\n");
            std::fflush(stdout);
        }
        QString name;
        QByteArray body;
        try {
            ipcSupport::receive(ipcSupport::ipcTimeout, name, body);
        } catch (const Exception &e) {
            std::printf("receive failed: %s\n", qPrintable(e.getErrMsg()));
        }
        if (!requestDone && peer.playerPid > 0) {
            requestDone = true;
            status = sendRequest(options, peer.playerPid);
        }
    }
    ipcSupport::disposeOfChannels(peer.statePipe, QString());
    peer.releaseInPipe();
    return status;
}
