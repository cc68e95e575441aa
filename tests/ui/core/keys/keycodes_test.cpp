// The key-name table: lookups by exact name and length, names near the table's, and
// the desktop keys that reach the same codes through the player's key translation.
#include "ui/core/keys/keycodes.h"

#include "player/navigation/hardkeys.h"

#include <QByteArray>
#include <QKeyEvent>
#include <QSet>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

int codeOf(const QByteArray &name, int length = -1)
{
    const SarnKeyName *entry = SARN_getKeyCode(name.constData(), length < 0 ? name.size() : length);
    return entry ? entry->code : -1;
}

const SarnKeyName *tableEntry(const QByteArray &name)
{
    for (const SarnKeyName &entry : kSarnKeyNames)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

TEST(KeyNames, ExamplesAnswerTheirCodesOrNothing)
{
    const struct {
        const char *name;
        int length;
        int code;
    } cases[] = {
        {"KEY_UP", -1, 0x1013},
        {"KEY_UP", 5, -1},  // "KEY_U"
        {"KEY_", -1, -1},   // too short to be looked at
        {"key_up", -1, -1}, // case matters
        {"KEY_UPX", -1, -1},
        {"KEY_MSG", -1, 0x1043},
        {"KEY_JUMP", -1, 0x1048},
        {"KEY_HEADSET_INSERT", -1, 0x1045},
        {"KEY_HEADSET_ANSWER", -1, 0x1044},
        {"KEY_0", -1, 0x30},
        {"KEY_STAR", -1, 0x2A},
        {"KEY_POUND", -1, 0x23},
        {"KEY_CENTER_SELECT", -1, 0x1004},
        {"", -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeOf(c.name, c.length), c.code) << c.name << " length " << c.length;
}

TEST(KeyNames, TableHasFortyThreeDistinctNamesOfFiveToEighteenCharacters)
{
    QSet<QByteArray> names;
    for (const SarnKeyName &entry : kSarnKeyNames) {
        const size_t length = std::strlen(entry.name);
        EXPECT_GE(length, kSarnKeyNameMinLength) << entry.name;
        EXPECT_LE(length, kSarnKeyNameMaxLength) << entry.name;
        names.insert(entry.name);
    }
    EXPECT_EQ(names.size(), kSarnKeyNameCount);
}

// Every name finds its own row; every name with one character changed, dropped or
// added finds nothing, unless the result is itself a name of the table.
TEST(KeyNames, EveryNameRoundTripsAndItsNeighboursDoNot)
{
    const QByteArray alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_az ");
    for (const SarnKeyName &entry : kSarnKeyNames) {
        const QByteArray name(entry.name);
        EXPECT_EQ(SARN_getKeyCode(name.constData(), name.size()), &entry) << entry.name;

        QList<QByteArray> neighbours;
        for (int i = 0; i <= name.size(); ++i) {
            if (i < name.size())
                neighbours.append(QByteArray(name).remove(i, 1));
            for (char c : alphabet) {
                neighbours.append(QByteArray(name).insert(i, c));
                if (i < name.size() && name[i] != c)
                    neighbours.append(QByteArray(name).replace(i, 1, QByteArray(1, c)));
            }
        }
        for (const QByteArray &neighbour : neighbours) {
            const SarnKeyName *found = SARN_getKeyCode(neighbour.constData(), neighbour.size());
            EXPECT_EQ(found, tableEntry(neighbour)) << neighbour.constData();
        }
    }
}

// Only `length` characters are read: a name at the very end of an exact-size block
// with no terminator, and a longer block whose first characters are a name.
TEST(KeyNames, ReadsNoMoreThanTheGivenLength)
{
    for (const SarnKeyName &entry : kSarnKeyNames) {
        const size_t length = std::strlen(entry.name);
        std::unique_ptr<char[]> exact(new char[length]);
        std::memcpy(exact.get(), entry.name, length);
        EXPECT_EQ(SARN_getKeyCode(exact.get(), length), &entry) << entry.name;
    }
    EXPECT_EQ(codeOf("KEY_DOWNSTAIRS", 8), 0x1015);
    EXPECT_EQ(codeOf("KEY_UP", 100), -1);
}

// The desktop keys of the demo reach the codes of their key names through the one
// translation of Qt's codes; there is no second table.
TEST(KeyNames, DesktopKeysTranslateToTheirNamesCodes)
{
    const struct {
        int qtKey;
        const char *name;
    } keys[] = {
        {Qt::Key_F1, "KEY_SEND"},     {Qt::Key_F2, "KEY_END"},      {Qt::Key_F3, "KEY_CLEAR"},
        {Qt::Key_F9, "KEY_LSK"},      {Qt::Key_F10, "KEY_MSK"},     {Qt::Key_F11, "KEY_RSK"},
        {Qt::Key_F12, "KEY_HOME"},    {Qt::Key_PageUp, "KEY_SIDE_UP"}, {Qt::Key_PageDown, "KEY_SIDE_DOWN"},
        {Qt::Key_Up, "KEY_UP"},       {Qt::Key_Down, "KEY_DOWN"},   {Qt::Key_Left, "KEY_LEFT"},
        {Qt::Key_Right, "KEY_RIGHT"}, {Qt::Key_Return, "KEY_CENTER_SELECT"},
        {Qt::Key_Enter, "KEY_SIDE_SELECT"},
        {Qt::Key_0, "KEY_0"},         {Qt::Key_9, "KEY_9"},
        {Qt::Key_Asterisk, "KEY_STAR"}, {Qt::Key_NumberSign, "KEY_POUND"},
    };
    for (const auto &key : keys)
        EXPECT_EQ(legacyKeyCode(key.qtKey), codeOf(key.name)) << key.name;
}

// The platform's own codes (the fast-scroll keys) arrive as they are: no desktop key
// makes them, and the translation leaves them unchanged.
TEST(KeyNames, PlatformCodesPassTheTranslationUnchanged)
{
    for (int code : {0x4010, 0x4013, 0x4014}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        EXPECT_EQ(legacyKeyCode(press.key()), code) << std::hex << code;
    }
}

} // namespace
