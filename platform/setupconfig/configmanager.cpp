#include "configmanager.h"

#include "platformpaths.h"

#include <QFileInfo>

ConfigManager::ConfigManager(const std::string &fileName, bool &opened, bool,
                             const std::string &directory, bool)
{
    const QString path = QString::fromStdString(directory + fileName);
    const QFileInfo file(platformPath(path));
    opened = file.isFile() && file.isReadable();
    if (opened)
        mConfig = std::make_unique<ZConfig>(path);
}

bool ConfigManager::getSettingInfo(const std::string &group, const std::string &key, int &value) const
{
    if (!mConfig)
        return false;
    bool ok = false;
    const int read = mConfig->readEntry(QString::fromStdString(group), QString::fromStdString(key))
                         .toInt(&ok);
    if (ok)
        value = read;
    return ok;
}
