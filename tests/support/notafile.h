#pragma once
// Things a reader may find where it expects a file: a FIFO nobody writes (an
// open() that waits would wait for ever), a device (a link to /dev/zero, which
// never ends), a folder, a socket, and a regular file one byte over a limit
// (sparse: it costs no disk). Each reader of outside files must refuse all of
// them at once, with its log line, and go on.
//
//   for (const vesktest::NotAFile &thing : vesktest::notFiles(dir, "theme.cfg", limit)) {
//       vesktest::CaptureFd err(2);
//       EXPECT_TRUE(vesktest::returnsWhileFifoWaits(thing, [&] { reader.load(thing.path); }));
//       EXPECT_TRUE(err.text().contains(thing.logLine()));
//   }
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vesktest {

struct NotAFile
{
    const char *kind;
    QString path;
    std::string why; // what the refusal says

    // The log line of the refusal.
    QByteArray logLine() const
    {
        return "cannot read \"" + QFile::encodeName(path) + "\": " + QByteArray(why.c_str());
    }
};

inline void makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray local = QFile::encodeName(path);
    ASSERT_LT(size_t(local.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, local.constData(), size_t(local.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

// In folder, one thing of each kind, each a folder of its own holding it under name
// (a reader that looks a file up by name in a folder finds it there).
inline std::vector<NotAFile> notFiles(const QString &folder, const QString &name, size_t limit)
{
    std::vector<NotAFile> things = {
        {"a FIFO", QString(), "not a regular file (a FIFO)"},
        {"a device", QString(), "not a regular file (a device)"},
        {"a folder", QString(), "not a regular file (a folder)"},
        {"a socket", QString(), "not a regular file (a socket)"},
        {"over the limit", QString(), "larger than " + std::to_string(limit) + " bytes"},
    };
    int n = 0;
    for (NotAFile &thing : things) {
        const QString home = folder + QStringLiteral("/kind%1").arg(n++);
        QDir().mkpath(home);
        thing.path = home + QLatin1Char('/') + name;
        const QByteArray local = QFile::encodeName(thing.path);
        const std::string kind = thing.kind;
        if (kind == "a FIFO") {
            EXPECT_EQ(::mkfifo(local.constData(), 0600), 0);
        } else if (kind == "a device") {
            EXPECT_EQ(::symlink("/dev/zero", local.constData()), 0);
        } else if (kind == "a folder") {
            EXPECT_TRUE(QDir().mkpath(thing.path));
        } else if (kind == "a socket") {
            makeSocket(thing.path);
        } else {
            const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            EXPECT_GE(fd, 0);
            EXPECT_EQ(::ftruncate(fd, off_t(limit) + 1), 0);
            ::close(fd);
        }
    }
    return things;
}

// Runs read on another thread and answers whether it returned within a generous
// deadline. When it did not (it waits in open() on the FIFO), the FIFO is opened
// for writing to let it go, so that the test fails instead of hanging.
inline bool returnsWhileFifoWaits(const NotAFile &thing, const std::function<void()> &read)
{
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    const bool returned = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!returned && std::string(thing.kind) == "a FIFO") {
        const int fd = ::open(QFile::encodeName(thing.path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    reader.join();
    return returned;
}

// As returnsWhileFifoWaits, for a reader that belongs to the GUI thread (widgets,
// tags): read runs here, and a watchdog lets a FIFO go once the deadline passes.
inline bool returnsHereWhileFifoWaits(const NotAFile &thing, const std::function<void()> &read)
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::atomic<bool> freed{false};
    std::thread watchdog([&] {
        if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
            return;
        freed = true;
        if (std::string(thing.kind) == "a FIFO") {
            const int fd = ::open(QFile::encodeName(thing.path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    read();
    finished.set_value();
    watchdog.join();
    return !freed;
}

} // namespace vesktest
