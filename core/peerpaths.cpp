#include "core/peerpaths.h"

#include <QDir>

QString peerDirectory()
{
    const QString configured = qEnvironmentVariable("VESK_PEER_DIR");
    if (configured.isEmpty())
        return QStringLiteral("/tmp");
    return QDir::cleanPath(configured);
}

QString peerPath(const QString &name)
{
    const QString directory = peerDirectory();
    // "/" itself must not turn into "//xm".
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}
