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

    // The talking phone's read-out status of a read-out type: for the read-out of
    // the focused entry (1), the phone state's "voice.readout" (above 0: on). 0 with
    // the status set; -1, the status left alone, for any other type.
    enum { ReadOutFocused = 1 };
    int getTalkingPhoneStatus(int readOutType, int &status);
};
