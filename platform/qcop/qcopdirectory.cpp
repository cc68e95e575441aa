#include "qcopdirectory.h"

#include "qcoplog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace QCopDirectory {

namespace {

constexpr int MaxEncodedName = 64;

// mkdir with mode 0700, then checks that the path is a real directory of ours:
// a directory planted by someone else, or a symbolic link, is refused.
bool makePrivateDir(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcQCop, "cannot make the directory \"%s\": %s", native.constData(), std::strerror(errno));
        return false;
    }
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        qCWarning(lcQCop, "cannot read the directory \"%s\": %s", native.constData(), std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        qCWarning(lcQCop, "\"%s\" is not a directory of this user; not used", native.constData());
        return false;
    }
    return true;
}

bool prepareRoot(const QString &path)
{
    // Parents of a configured root are ordinary directories; only the root is private.
    const QString parent = QFileInfo(path).path();
    if (!QDir().mkpath(parent)) {
        qCWarning(lcQCop, "cannot make the directory \"%s\"", qPrintable(parent));
        return false;
    }
    return makePrivateDir(path);
}

} // namespace

QString root()
{
    const QString configured = qEnvironmentVariable("VESK_QCOP_DIR");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir::cleanPath(runtime) + QStringLiteral("/vesk-qcop");
    return QStringLiteral("/tmp/vesk-qcop-%1").arg(::getuid());
}

QString channelName(const QString &channel)
{
    const QByteArray utf8 = channel.toUtf8();
    // '.' is encoded too, so that no name reads as "." or "..".
    const QByteArray encoded = QUrl::toPercentEncoding(channel, QByteArray(), QByteArrayLiteral("."));
    if (encoded.size() <= MaxEncodedName)
        return QString::fromLatin1(encoded);
    // '=' never occurs unencoded above, so hashed names cannot meet encoded ones.
    return QLatin1Char('=') + QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex());
}

QString channelDir(const QString &channel)
{
    return root() + QLatin1Char('/') + channelName(channel);
}

QString socketPath(const QString &channel, qint64 pid)
{
    return channelDir(channel) + QLatin1Char('/') + QString::number(pid);
}

bool prepareChannelDir(const QString &channel)
{
    return prepareRoot(root()) && makePrivateDir(channelDir(channel));
}

bool isSocketName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.size() > 10)
        return false;
    for (const QChar c : fileName)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace QCopDirectory
