// Keys as Qt 5 delivers them, translated to the player's codes and named.
#include "player/navigation/hardkeys.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every named key, as the Qt 5 key that a keyboard delivers for it.
const struct
{
    int qtKey;
    const char *name;
} kNamedKeys[] = {
    {Qt::Key_F2, "endKey"},           {Qt::Key_F3, "backKey"},
    {Qt::Key_F5, "launchCamera"},     {Qt::Key_Asterisk, "starKey"},
    {Qt::Key_NumberSign, "poundKey"}, {Qt::Key_Up, "upKey"},
    {Qt::Key_Down, "downKey"},        {Qt::Key_Left, "leftKey"},
    {Qt::Key_Right, "rightKey"},      {Qt::Key_Return, "centerSelectKey"},
    {Qt::Key_PageUp, "sideupKey"},    {Qt::Key_PageDown, "sidedownKey"},
    {Qt::Key_F1, "sendKey"},          {Qt::Key_F20, "messageKey"},
    {Qt::Key_F4, "carrierKey"},       {Qt::Key_F6, "vrKey"},
    {Qt::Key_F7, "ptxKey"},           {Qt::Key_F14, "taskKey"},
    {Qt::Key_F9, "lskKey"},           {Qt::Key_F10, "mskKey"},
    {Qt::Key_F11, "rskKey"},          {Qt::Key_F12, "homeKey"},
    {Qt::Key_F13, "flipKey"},         {Qt::Key_F16, "powerKey"},
    {Qt::Key_F21, "headsetAnswerKey"}, {Qt::Key_F22, "headsetInsertKey"},
    {Qt::Key_F25, "jumpKey"},         {Qt::Key_F26, "playPauseKey"},
    {Qt::Key_F27, "stopKey"},         {Qt::Key_F28, "previousKey"},
    {Qt::Key_F29, "nextKey"},         {Qt::Key_F15, "lockKey"},
    {Qt::Key_0, "zeroKey"},           {Qt::Key_1, "oneKey"},
    {Qt::Key_2, "twoKey"},            {Qt::Key_3, "threeKey"},
    {Qt::Key_4, "fourKey"},           {Qt::Key_5, "fiveKey"},
    {Qt::Key_6, "sixKey"},            {Qt::Key_7, "sevenKey"},
    {Qt::Key_8, "eightKey"},          {Qt::Key_9, "nineKey"},
};

} // namespace

TEST(KeyTranslationTest, EveryNamedKeyThatQtDeliversReachesItsName)
{
    QSet<QString> names;
    for (const auto &key : kNamedKeys) {
        EXPECT_EQ(hardKeyName(legacyKeyCode(key.qtKey)), key.name) << key.name;
        names.insert(key.name);
    }
    // The table above covers the whole map, each name once.
    EXPECT_EQ(names.size(), kHardKeyCount);
    EXPECT_EQ(hardKeyMap().size(), kHardKeyCount);
}

TEST(KeyTranslationTest, SpecialKeysMoveToTheOldNumberingAndPrintableKeysStay)
{
    const struct
    {
        int qtKey;
        int code;
    } cases[] = {
        {Qt::Key_Escape, 0x1000}, {Qt::Key_Return, 0x1004}, {Qt::Key_Left, 0x1012},
        {Qt::Key_F1, 0x1030},     {Qt::Key_F2, Keys::KEY_END}, {Qt::Key_F35, 0x1052},
        {Qt::Key_Space, 0x20},    {Qt::Key_A, 0x41},        {Qt::Key_5, 0x35},
        {Qt::Key_Asterisk, 0x2a}, {Qt::Key_ydiaeresis, 0xff}, {0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(legacyKeyCode(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(KeyTranslationTest, KeysWithoutANameHaveNone)
{
    // F8, F17 to F19, F23 and F24 have no name; nor have letters or the old codes of
    // Qt 5 keys that were never translated.
    for (int qtKey : {int(Qt::Key_F8), int(Qt::Key_F17), int(Qt::Key_F18), int(Qt::Key_F19),
                      int(Qt::Key_F23), int(Qt::Key_F24), int(Qt::Key_A)})
        EXPECT_TRUE(hardKeyName(legacyKeyCode(qtKey)).isNull()) << std::hex << qtKey;
    EXPECT_TRUE(hardKeyName(Qt::Key_F2).isNull());
}
