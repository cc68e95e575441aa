// Canonical paths answered from memory while the file system shows them unchanged.
#include "core/canonicalpaths.h"

#include "platform/files/fileidentity.h"

#include <QCache>
#include <QDir>
#include <QFile>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

struct Resolved
{
    QString canonical;
    FileIdentity identity; // of the file both the path and the answer named
};

std::atomic<unsigned long> gResolved{0};

// Documents are resolved on the GUI thread, sounds and pictures on loaders.
std::mutex &memoMutex()
{
    static std::mutex mutex;
    return mutex;
}

QCache<QString, Resolved> &memo()
{
    static QCache<QString, Resolved> cache(CanonicalPaths::kMaxPaths);
    return cache;
}

QString resolve(const QByteArray &encoded)
{
    gResolved.fetch_add(1, std::memory_order_relaxed);
    char resolved[PATH_MAX];
    if (!::realpath(encoded.constData(), resolved))
        return QString();
    return QFile::decodeName(resolved);
}

} // namespace

QString CanonicalPaths::of(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.contains('\0')) // no file name holds one; realpath would cut it short
        return QString();
    if (!path.startsWith(QLatin1Char('/'))) {
        // Kept under its absolute form: the same text means another file in
        // another working directory.
        const QString current = QDir::currentPath();
        if (!current.startsWith(QLatin1Char('/')))
            return resolve(encoded);
        return of(current + QLatin1Char('/') + path);
    }

    const FileIdentity now = FileIdentity::of(encoded.constData());
    if (!now.isKnown())
        return QString(); // no file there: realpath would fail too
    {
        std::lock_guard<std::mutex> lock(memoMutex());
        if (const Resolved *known = memo().object(path)) {
            if (known->identity == now &&
                FileIdentity::ofEntry(QFile::encodeName(known->canonical).constData()) == now)
                return known->canonical;
        }
    }

    const QString canonical = resolve(encoded);
    if (canonical.isEmpty())
        return canonical;
    // Kept only when the answer is the file the path led to before resolving:
    // a file swapped meanwhile is resolved again next time.
    if (FileIdentity::ofEntry(QFile::encodeName(canonical).constData()) == now) {
        std::lock_guard<std::mutex> lock(memoMutex());
        memo().insert(path, new Resolved{canonical, now});
    }
    return canonical;
}

void CanonicalPaths::forget()
{
    std::lock_guard<std::mutex> lock(memoMutex());
    memo().clear();
}

unsigned long CanonicalPaths::resolved()
{
    return gResolved.load(std::memory_order_relaxed);
}
