#pragma once
// The platform's theme settings, answered from the simulated phone state
// (phonestate.h):
//   SETUP_THEME::getThemeValue(0)            the theme's name        "theme.name"
//   SETUP_THEME::getThemeValue(17)           the theme's skin path   "theme.skinpath"
//   SETUP_Utility().getWallpaperFileName()   the wallpaper's file    "theme.wallpaper"
// Any other theme element answers a null string. Every call is recorded
// (platformrecord.h) as "<call> <argument> <answer>". GUI thread only.
#include <QString>

class SETUP_THEME
{
public:
    enum { ThemeName = 0, ThemeSkinPath = 17 };
    static QString getThemeValue(int element);
};

class SETUP_Utility
{
public:
    QString getWallpaperFileName();
};
