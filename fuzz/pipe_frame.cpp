// Frames from untrusted bytes over a real FIFO, as a read end receives them.
//
// The input is written into the pipe by a second thread in pieces (the first byte
// picks their size), and the writer then closes its end, possibly in the middle of
// a frame. The read end must deliver exactly the bodies that a plain reading of
// the bytes finds: length words below 4 or above the cap are skipped alone, empty
// bodies give nothing, and a frame cut short by the writer closing ends the
// reading with an exception.
#include "core/exception.h"
#include "core/ipc/ipcchannel.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Expected
{
    std::vector<QByteArray> bodies;
    bool cutShort = false;
};

Expected readPlainly(const QByteArray &bytes)
{
    Expected expected;
    int at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            expected.cutShort = true;
            break;
        }
        uint32_t length;
        std::memcpy(&length, bytes.constData() + at, 4);
        at += 4;
        if (length < 4 || length > ipcChannel::kMaxFrameLength)
            continue;
        const uint32_t body = length - 4;
        if (body > uint32_t(bytes.size() - at)) {
            expected.cutShort = true;
            break;
        }
        if (body > 0)
            expected.bodies.push_back(bytes.mid(at, int(body)));
        at += int(body);
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input must fit in the pipe's buffer: the writer never blocks.
    if (size < 1 || size > 32768)
        return 0;
    static QTemporaryDir dir;
    static const QByteArray path = QDir(dir.path()).filePath(QStringLiteral("pipe")).toLocal8Bit();
    ipcChannel::setIoTimeout(1000);

    const int piece = 1 + data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const Expected expected = readPlainly(bytes);

    ipcChannel in(path.constData(), true);
    const int writeFd = ::open(path.constData(), O_WRONLY);
    check(writeFd >= 0);
    std::thread writer([&] {
        for (int at = 0; at < bytes.size(); at += piece) {
            const int n = std::min(piece, bytes.size() - at);
            check(::write(writeFd, bytes.constData() + at, size_t(n)) == n);
        }
        ::close(writeFd);
    });

    std::vector<QByteArray> got;
    bool threw = false;
    while (in.waitForRead(5000)) {
        QByteArray body;
        try {
            if (in.receive(body) > 0)
                got.push_back(body);
        } catch (const Exception &) {
            threw = true;
            break;
        }
    }
    writer.join();
    check(threw == expected.cutShort);
    check(got == expected.bodies);
    return 0;
}
