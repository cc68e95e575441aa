#include "platformpaths.h"

#include <QDir>

QString platformPath(const QString &path)
{
    const QString root = QString::fromLocal8Bit(qgetenv("VESK_PLATFORM_ROOT"));
    if (root.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return path;
    return QDir::cleanPath(root + path);
}
