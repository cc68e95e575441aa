#pragma once
// The key codes the widgets act on, as the canvas delivers them: the player's own
// codes (special keys from 0x1000, printable keys as their character). Return and
// Enter reach the widgets as KEY_SELECT; the view's key handling sees the key that
// was pressed (KEY_CENTER_SELECT, KEY_SIDE_SELECT). The one set every widget and its
// tests use, so that a code is written down once (the end key is the player's).
#include "player/navigation/hardkeys.h"

namespace Keys {

constexpr int KEY_CENTER_SELECT = 0x1004;
constexpr int KEY_SIDE_SELECT = 0x1005;
constexpr int KEY_LEFT = 0x1012;
constexpr int KEY_UP = 0x1013;
constexpr int KEY_RIGHT = 0x1014;
constexpr int KEY_DOWN = 0x1015;
constexpr int KEY_END = kEndKeyCode;
constexpr int KEY_CLEAR = 0x1032;
constexpr int KEY_SELECT = 0x1037;
constexpr int KEY_LSK = 0x1038;
constexpr int KEY_RSK = 0x103A;

} // namespace Keys
