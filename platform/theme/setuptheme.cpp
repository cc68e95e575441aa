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

int SETUP_Utility::getTalkingPhoneStatus(int readOutType, int &status)
{
    if (readOutType != ReadOutFocused) {
        platformRecord("SETUP_Utility::getTalkingPhoneStatus " + QByteArray::number(readOutType) + " unknown");
        return -1;
    }
    bool isNumber = false;
    const int value = PhoneState::instance()->value(QStringLiteral("voice.readout")).toInt(&isNumber);
    status = isNumber ? value : 0;
    platformRecord("SETUP_Utility::getTalkingPhoneStatus " + QByteArray::number(readOutType) + ' ' +
                   QByteArray::number(status));
    return 0;
}
