#pragma once
// The key codes the widgets act on, as the canvas delivers them: the player's own
// codes (special keys from 0x1000, printable keys as their character). Return and
// Enter reach the widgets as KEY_SELECT; the view's key handling sees the key that
// was pressed (KEY_CENTER_SELECT, KEY_SIDE_SELECT). The one set every widget and its
// tests use; the codes are the player's own, written once with its hard keys.
#include "player/navigation/hardkeys.h"
