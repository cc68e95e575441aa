#pragma once
// Key names: the symbolic names ("KEY_UP", "KEY_LSK", ...) under which markup authors
// name keys in style sheets and attributes, and the key codes behind them. The codes
// are the ones the canvas delivers to the widgets: the player's own codes, which
// legacyKeyCode (player/navigation/hardkeys.h) makes of Qt's, special keys from
// 0x1000 and printable keys as their character.
//
//   SARN_getKeyCode("KEY_UP", 6)->code == 0x1013
//   SARN_getKeyCode("KEY_UP", 5)       == nullptr   ("KEY_U" is no name)
//
// Names are 5 to 18 characters long and compared exactly (case matters). Used while
// style sheets and tag properties are read (KeyTranslator::parseKeyCodes).

// One row of the key-name table.
struct SarnKeyName
{
    const char *name;
    int code;
};

// The table: 43 rows, never changed.
constexpr int kSarnKeyNameCount = 43;
extern const SarnKeyName kSarnKeyNames[kSarnKeyNameCount];

// The shortest and longest names of the table.
constexpr unsigned int kSarnKeyNameMinLength = 5;
constexpr unsigned int kSarnKeyNameMaxLength = 18;

// The row whose name is exactly the `length` characters at `name`, or null. The
// characters need not be terminated: no more than `length` of them are read, and
// none when the length is outside 5 to 18.
const SarnKeyName *SARN_getKeyCode(const char *name, unsigned int length);
