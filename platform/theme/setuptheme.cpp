#include "setuptheme.h"

#include "phonestate.h"
#include "platformrecord.h"

QString SETUP_THEME::getThemeValue(int element)
{
    QString value;
    if (element == ThemeName)
        value = PhoneState::instance()->value(QStringLiteral("theme.name"));
    else if (element == ThemeSkinPath)
        value = PhoneState::instance()->value(QStringLiteral("theme.skinpath"));
    platformRecord("SETUP_THEME::getThemeValue " + QByteArray::number(element) + ' ' + value.toUtf8());
    return value;
}

QString SETUP_Utility::getWallpaperFileName()
{
    const QString value = PhoneState::instance()->value(QStringLiteral("theme.wallpaper"));
    platformRecord("SETUP_Utility::getWallpaperFileName " + value.toUtf8());
    return value;
}
