#include "core/globalsettings.h"

const char *const GlobalSettings::cFileName = "config.ini";

GlobalSettings::GlobalSettings()
{
    // A missing file is normal: every setting then takes its reader's default.
    loadFile(QString::fromLatin1(cFileName));
}

GlobalSettings *GlobalSettings::getGlobalSettings()
{
    static GlobalSettings instance;
    return &instance;
}
