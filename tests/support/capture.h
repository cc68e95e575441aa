#pragma once
// Helpers shared by the tests: capturing what the code under test writes to
// the standard streams, a scratch working directory, and waiting on the event loop.
#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class QTemporaryDir;

namespace vesktest {

// Redirects one standard stream (1 or 2) into a temporary file while it lives.
class CaptureFd
{
public:
    explicit CaptureFd(int fd);
    ~CaptureFd();
    CaptureFd(const CaptureFd &) = delete;
    CaptureFd &operator=(const CaptureFd &) = delete;

    // Everything written so far (flushes stdio first); the capture goes on.
    QByteArray text();

private:
    int mFd;
    int mSaved;
    std::string mPath;
};

// Makes a fresh temporary directory the working directory while it lives.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    QString path() const;
    // Writes a file under the directory and answers its full path.
    QString write(const QString &name, const QByteArray &content) const;

private:
    std::unique_ptr<QTemporaryDir> mDir;
    QByteArray mOldCwd;
};

// Runs the event loop until the condition holds or the timeout (ms) passes.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);

// The path of a file under tests/fixtures.
QString fixture(const QString &name);

QByteArray readFile(const QString &path);

// Whether the output holds the lines in the order given, each after the one before.
bool inOrder(const QByteArray &output, std::initializer_list<const char *> lines);

// Points $VESK_QCOP_DIR and $VESK_PEER_DIR, where they are not set, at folders of
// this process's own under the temporary directory, removed at exit. No test then
// listens or writes where a running player, another test program running beside it
// (ctest runs many at once), or another build's tests do: a "PYM/System" message
// one program sends in its test never reaches another's player. The processes a
// test starts inherit the folders. Every test main calls it first.
void keepPlatformFilesPrivate();

} // namespace vesktest
