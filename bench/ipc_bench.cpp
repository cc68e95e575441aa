// The message layer measured side by side with outside references:
//   - writing and reading a nested memory-node tree (100 properties over 3
//     levels) against msgpack-c packing and unpacking an equivalent map;
//   - a request answered by a peer thread over FIFOs against a bare write/read
//     echo of a frame of the same size over the same kind of FIFOs;
//   - a request through the link of a real vesk-player started with -m (peer to the
//     message thread, the GUI thread and back) against the same bare echo.
#include "core/ipc/ipcsupport.h"
#include "core/memnode.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <msgpack.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLevels = 3;
constexpr int kPropertiesPerLevel[kLevels] = {34, 33, 33};

QString keyOf(int level, int i)
{
    return QStringLiteral("property_%1_%2").arg(level).arg(i);
}

// Even properties are integers, odd ones strings; each level has one child below.
variant makeTree(int level = 0)
{
    auto *node = new MemNode(QStringLiteral("level"));
    variant holder(node);
    for (int i = 0; i < kPropertiesPerLevel[level]; ++i) {
        if (i % 2 == 0)
            node->setNativeProperty(keyOf(level, i), variant(i * 1000 + level));
        else
            node->setNativeProperty(keyOf(level, i), variant(QStringLiteral("value of %1").arg(i)));
    }
    if (level + 1 < kLevels)
        node->append(makeTree(level + 1));
    return holder;
}

// The texts of the tree, made once, as the nodes hold theirs.
struct Texts
{
    QByteArray keys[kLevels][40];
    QByteArray values[40];
    Texts()
    {
        for (int level = 0; level < kLevels; ++level)
            for (int i = 0; i < kPropertiesPerLevel[level]; ++i)
                keys[level][i] = keyOf(level, i).toUtf8();
        for (int i = 0; i < 40; ++i)
            values[i] = QStringLiteral("value of %1").arg(i).toUtf8();
    }
};

const Texts &texts()
{
    static const Texts made;
    return made;
}

// The same tree as msgpack maps: the properties, then "children" as an array.
void packTree(msgpack_packer &packer, int level = 0)
{
    const bool hasChild = level + 1 < kLevels;
    msgpack_pack_map(&packer, size_t(kPropertiesPerLevel[level] + 1));
    for (int i = 0; i < kPropertiesPerLevel[level]; ++i) {
        const QByteArray &key = texts().keys[level][i];
        msgpack_pack_str(&packer, size_t(key.size()));
        msgpack_pack_str_body(&packer, key.constData(), size_t(key.size()));
        if (i % 2 == 0) {
            msgpack_pack_int(&packer, i * 1000 + level);
        } else {
            const QByteArray &value = texts().values[i];
            msgpack_pack_str(&packer, size_t(value.size()));
            msgpack_pack_str_body(&packer, value.constData(), size_t(value.size()));
        }
    }
    msgpack_pack_str(&packer, 8);
    msgpack_pack_str_body(&packer, "children", 8);
    msgpack_pack_array(&packer, hasChild ? 1 : 0);
    if (hasChild)
        packTree(packer, level + 1);
}

void BM_NodeTreeMarshall_Ours(benchmark::State &state)
{
    const variant tree = makeTree();
    for (auto _ : state) {
        QByteArray frame;
        ipcSupport::marshall(frame, QString(), QStringLiteral("tree"), 1, &tree, 1, 0);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_NodeTreeMarshall_Ours);

void BM_NodeTreeMarshall_Msgpack(benchmark::State &state)
{
    for (auto _ : state) {
        msgpack_sbuffer buffer;
        msgpack_sbuffer_init(&buffer);
        msgpack_packer packer;
        msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
        packTree(packer);
        benchmark::DoNotOptimize(buffer.data);
        msgpack_sbuffer_destroy(&buffer);
    }
}
BENCHMARK(BM_NodeTreeMarshall_Msgpack);

void BM_NodeTreeUnmarshall_Ours(benchmark::State &state)
{
    const variant tree = makeTree();
    QByteArray frame;
    ipcSupport::marshall(frame, QString(), QStringLiteral("tree"), 1, &tree, 1, 0);
    const QByteArray body = frame.mid(4);
    for (auto _ : state) {
        QString channel, method;
        int argc = 0, batch = 0;
        variant *args = nullptr;
        ipcSupport::unmarshall(body, channel, method, argc, args, batch);
        unmarshallCleaner cleaner(argc, args);
        benchmark::DoNotOptimize(args[0].nodeValue());
    }
}
BENCHMARK(BM_NodeTreeUnmarshall_Ours);

void BM_NodeTreeUnmarshall_Msgpack(benchmark::State &state)
{
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    msgpack_packer packer;
    msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
    packTree(packer);
    for (auto _ : state) {
        msgpack_unpacked result;
        msgpack_unpacked_init(&result);
        size_t offset = 0;
        msgpack_unpack_next(&result, buffer.data, buffer.size, &offset);
        benchmark::DoNotOptimize(result.data.via.map.size);
        msgpack_unpacked_destroy(&result);
    }
    msgpack_sbuffer_destroy(&buffer);
}
BENCHMARK(BM_NodeTreeUnmarshall_Msgpack);

// ---- round trips over FIFOs -------------------------------------------------

bool readExactly(int fd, char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

QByteArray readFrame(int fd)
{
    uint32_t length = 0;
    if (!readExactly(fd, reinterpret_cast<char *>(&length), 4) || length < 4)
        return QByteArray();
    QByteArray body(int(length - 4), '\0');
    readExactly(fd, body.data(), size_t(body.size()));
    return body;
}

void writeFrame(int fd, const QByteArray &body)
{
    const uint32_t length = uint32_t(body.size() + 4);
    QByteArray bytes(reinterpret_cast<const char *>(&length), 4);
    bytes += body;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::abort();
}

// A peer that answers every request with its first argument, or echoes a bare frame.
class EchoPeer
{
public:
    EchoPeer(const QByteArray &inPath, bool decode) : mInPath(inPath), mDecode(decode)
    {
        ::unlink(inPath.constData());
        ::mkfifo(inPath.constData(), 0600);
        // Read and write so that the open does not wait and the pipe never ends.
        mIn = ::open(inPath.constData(), O_RDWR);
        mThread = std::thread([this] { serve(); });
    }
    ~EchoPeer()
    {
        mStop = true;
        writeFrame(mIn, QByteArray()); // wakes the peer up
        mThread.join();
        ::close(mIn);
        if (mOut >= 0)
            ::close(mOut);
        ::unlink(mInPath.constData());
    }

private:
    void serve()
    {
        while (!mStop) {
            const QByteArray body = readFrame(mIn);
            if (mStop || body.isEmpty())
                continue;
            if (!mDecode) {
                if (mOut < 0)
                    mOut = ::open(mBareReplyPath.constData(), O_WRONLY);
                writeFrame(mOut, body);
                continue;
            }
            QString channel, method;
            int argc = 0, batch = 0;
            variant *args = nullptr;
            const int serial = ipcSupport::unmarshall(body, channel, method, argc, args, batch);
            unmarshallCleaner cleaner(argc, args);
            if (mOut < 0)
                mOut = ::open(channel.toLocal8Bit().constData(), O_WRONLY);
            QByteArray frame;
            ipcSupport::marshall(frame, QString::fromLocal8Bit(mInPath), args[0], serial, batch);
            writeFrame(mOut, frame.mid(4));
        }
    }

public:
    QByteArray mBareReplyPath;

private:
    QByteArray mInPath;
    bool mDecode;
    int mIn = -1;
    int mOut = -1;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

void BM_RequestRoundTrip_Ours(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("xm"));
    const QString in = dir.filePath(QStringLiteral("x2z-bench"));
    EchoPeer peer(out.toLocal8Bit(), true);
    const variant argument(QStringLiteral("ping"));
    for (auto _ : state) {
        const variant answer = ipcSupport::request(out, in, QStringLiteral("echo"), 1, &argument, 7);
        benchmark::DoNotOptimize(answer.type());
    }
    ipcSupport::disposeOfChannels(in, out);
}
BENCHMARK(BM_RequestRoundTrip_Ours)->UseRealTime();

void BM_RequestRoundTrip_BareFifo(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray out = dir.filePath(QStringLiteral("xm")).toLocal8Bit();
    const QByteArray in = dir.filePath(QStringLiteral("x2z-bench")).toLocal8Bit();
    ::mkfifo(in.constData(), 0600);
    const int inFd = ::open(in.constData(), O_RDWR);
    EchoPeer peer(out, false);
    peer.mBareReplyPath = in;
    const int outFd = ::open(out.constData(), O_WRONLY);
    // A frame of the size of the request above.
    QByteArray request;
    const variant argument(QStringLiteral("ping"));
    ipcSupport::marshall(request, in, QStringLiteral("echo"), 1, &argument, 1, 7);
    const QByteArray body = request.mid(4);
    for (auto _ : state) {
        writeFrame(outFd, body);
        benchmark::DoNotOptimize(readFrame(inFd).size());
    }
    ::close(outFd);
    ::close(inFd);
    ::unlink(in.constData());
}
BENCHMARK(BM_RequestRoundTrip_BareFifo)->UseRealTime();
// ---- through the player's link -----------------------------------------------

#ifdef VESK_PLAYER_BIN
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void BM_PeerLinkRoundTrip_Player(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("peer/xp"));
    QDir(dir.path()).mkpath(QStringLiteral("qcop"));
    QDir(dir.path()).mkpath(QStringLiteral("flows/p"));
    writeText(dir.filePath(QStringLiteral("config.ini")), "[docroot]\nvesk = .\n[player]\npreload =\n");
    writeText(dir.filePath(QStringLiteral("defaultEvents.js")), "\n");
    writeText(dir.filePath(QStringLiteral("systemEvents.js")), "\n");
    writeText(dir.filePath(QStringLiteral("flows/p/P.xml")),
              "<view id=\"P\" flow=\"p\" public=\"true\" label=\"P\"/>\n");
    const QByteArray statePath = dir.filePath(QStringLiteral("peer/xm")).toLocal8Bit();
    const QByteArray replyPath = dir.filePath(QStringLiteral("peer/reply")).toLocal8Bit();
    ::mkfifo(statePath.constData(), 0600);
    ::mkfifo(replyPath.constData(), 0600);
    const int stateFd = ::open(statePath.constData(), O_RDWR);
    const int replyFd = ::open(replyPath.constData(), O_RDWR);

    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VESK_PEER_DIR"), dir.filePath(QStringLiteral("peer")));
    env.insert(QStringLiteral("VESK_QCOP_DIR"), dir.filePath(QStringLiteral("qcop")));
    env.insert(QStringLiteral("VESK_APLOG_FILE"), dir.filePath(QStringLiteral("aplog")));
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(dir.path());
    player.setStandardOutputFile(QProcess::nullDevice());
    player.start(QStringLiteral(VESK_PLAYER_BIN), {QStringLiteral("-m"), QStringLiteral("view:flows/p/P.xml"),
                                                   QStringLiteral("0")});
    player.waitForStarted();

    // "started": answered on the player's in-pipe, which stays open for the requests.
    QString channel, method;
    int argc = 0, batch = 0;
    variant *args = nullptr;
    const int startedSerial = ipcSupport::unmarshall(readFrame(stateFd), channel, method, argc, args, batch);
    { unmarshallCleaner cleaner(argc, args); }
    const int inFd = ::open(channel.toLocal8Bit().constData(), O_WRONLY);
    QByteArray frame;
    ipcSupport::marshall(frame, QString(), VARIANT_TRUE, startedSerial, 0);
    writeFrame(inFd, frame.mid(4));

    int serial = 1000;
    for (auto _ : state) {
        ipcSupport::marshall(frame, QString::fromLocal8Bit(replyPath), QStringLiteral("pause"), 0, nullptr,
                             ++serial, 1);
        writeFrame(inFd, frame.mid(4));
        benchmark::DoNotOptimize(readFrame(replyFd).size());
    }
    player.kill();
    player.waitForFinished();
    ::close(inFd);
    ::close(stateFd);
    ::close(replyFd);
}
BENCHMARK(BM_PeerLinkRoundTrip_Player)->UseRealTime()->Iterations(20);
#endif

} // namespace

BENCHMARK_MAIN();
