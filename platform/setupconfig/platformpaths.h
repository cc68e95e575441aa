#pragma once
// Where the phone's fixed paths live on this machine. The platform keeps its
// files at absolute paths ("/usr/setup/velm_grendavos.cfg", "/mmc/mmca1", ...);
// with VESK_PLATFORM_ROOT set every absolute path is looked up under that folder
// instead, so a demo or a test brings its own phone file system. Relative paths
// and an unset or empty VESK_PLATFORM_ROOT leave the path as it is.
#include <QString>

QString platformPath(const QString &path);
inline QString platformPath(const char *path)
{
    return platformPath(QString::fromUtf8(path));
}
