#pragma once
// Hardware keys: the names under which documents handle them, and the key codes
// behind those names.
//
// Key codes behind this point are the player's own: the special keys counted from
// 0x1000 (the end key 0x1031, F1 0x1030, Return 0x1004, the arrows 0x1012-0x1015),
// printable keys as their character ('0' is 0x30, '#' 0x23). Qt 5 delivers special
// keys as 0x01000000 plus the same offset, so the one place that receives keys from
// Qt translates them once with legacyKeyCode and nothing else ever sees a Qt 5 code.
//
//   legacyKeyCode(Qt::Key_F2)   == 0x1031   the end key
//   legacyKeyCode(Qt::Key_5)    == 0x35     printable keys stay as they are
//   hardKeyName(0x1032)         == "backKey"
//
// A key that no widget consumed reaches ZPlayer::handleHardKeys, which runs the
// context method of the key's name ("backKey", "lskKey", "centerSelectKey" ...) on
// the first of the system-events node, the view context, the flow context and the
// default-events node that defines it. Codes without a name go no further.
//
// The keys 9, 1, # and 5 pressed in a row (ZPlayer::FORCE_GC_KEYS) make the script
// engine collect garbage at once ("Forcing GC" is logged); the keys still run their
// methods. ZPlayer::initKeyMap and ZPlayer::handleHardKeys live in hardkeys.cpp.
#include <QMap>
#include <QString>

struct HardKey
{
    int code;          // the player's key code
    const char *name;  // the context method it runs
};

// Every named key, in the order the key map lists them.
constexpr int kHardKeyCount = 42;
extern const HardKey kHardKeys[kHardKeyCount];

// The codes of the keys the player and the widgets both act on, written here
// once. Return and Enter reach the widgets as KEY_SELECT; the view's key handling
// sees the key that was pressed (KEY_CENTER_SELECT, KEY_SIDE_SELECT).
namespace Keys {

constexpr int KEY_CENTER_SELECT = 0x1004;
constexpr int KEY_SIDE_SELECT = 0x1005;
constexpr int KEY_LEFT = 0x1012;
constexpr int KEY_UP = 0x1013;
constexpr int KEY_RIGHT = 0x1014;
constexpr int KEY_DOWN = 0x1015;
// The key that ends a call or a flow (Qt 5's F2).
constexpr int KEY_END = 0x1031;
constexpr int KEY_CLEAR = 0x1032;
constexpr int KEY_SELECT = 0x1037;
constexpr int KEY_LSK = 0x1038;
constexpr int KEY_MSK = 0x1039;
constexpr int KEY_RSK = 0x103A;

} // namespace Keys

// The player's code of a key that Qt 5 delivered: special keys move from
// 0x01000000 + n to 0x1000 + n; every other code is returned unchanged.
int legacyKeyCode(int qtKey);

// The name of a key code, or a null string when the code has none.
QString hardKeyName(int code);

// The map from key code to name that ZPlayer keeps.
QMap<int, QString> hardKeyMap();
