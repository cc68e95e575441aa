#include "datasources/settings/settingsdatasource.h"

#include "datasources/settings/settingsnode.h"

#include "core/aplogprintf.h"

SettingsDataSource::SettingsDataSource()
{
    VLOG_ENTRY("SettingsDataSource::SettingsDataSource");
}

variant SettingsDataSource::getRootNode(const QString &path)
{
    if (!path.isEmpty())
        return VARIANT_NULL;
    VLOG(7, "Calling getInstance() from getRootNode() \n");
    if (!hasRoot())
        VLOG(7, "settingsTree is 0 therefore creating new instance \n");
    return FramedDataSource::getRootNode(path);
}

int SettingsDataSource::search(const QString &, const QString &, const QString &, int)
{
    return 0;
}

Node *SettingsDataSource::makeRoot()
{
    return new SettingsNode(QStringLiteral("Settings"), SettingsNode::catNode(),
                            QStringLiteral("Settings"), QString());
}
