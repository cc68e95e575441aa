#pragma once
// The size of the phone's display, in place of the platform's display object
// (its width and height): the main window stack reads it to size its windows and the
// canvas before "config.ini" may replace either number.
//
// Here the display is Qt's primary screen: 240x320 under a virtual display made that
// size, the desktop's size on a desktop, Qt's own default under the offscreen
// platform. Without a GUI application object, or without a screen, the size is empty.
// GUI thread only.
#include <QSize>

QSize platformDisplaySize();
