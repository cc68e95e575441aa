// Texts of key names turned into navigation key lists.
#include "ui/core/keys/keytranslator.h"

#include <gtest/gtest.h>

namespace {

QList<int> parsed(const QString &text)
{
    QList<int> codes;
    KeyTranslator::parseKeyCodes(text, codes);
    return codes;
}

TEST(KeyTranslator, ParsesNamesBetweenSeparators)
{
    const struct {
        QString text;
        QList<int> codes;
    } cases[] = {
        {QStringLiteral("KEY_UP;KEY_DOWN"), {0x1013, 0x1015}},
        {QStringLiteral("KEY_UP, KEY_DOWN"), {0x1013, 0x1015}},
        {QStringLiteral("KEY_UP KEY_UP"), {0x1013, 0x1013}},
        {QStringLiteral(";, ;"), {}},
        {QString(), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral("KEY_UP\tKEY_LSK\x01KEY_RSK"), {0x1013, 0x1038, 0x103A}},
        {QStringLiteral("key_up;KEY_UPX;KEY_;KEY_SEND"), {0x1030}},
        {QStringLiteral("  KEY_0\n\r\nKEY_POUND;;"), {0x30, 0x23}},
        // A character outside Latin-1 is no separator: it spoils the name it is in.
        {QStringLiteral("KEY_UP\u2028KEY_DOWN;KEY_LEFT"), {0x1012}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsed(c.text), c.codes) << c.text.toStdString();
}

TEST(KeyTranslator, AppendsToWhatTheListHolds)
{
    QList<int> codes{7};
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_LSK"), codes);
    EXPECT_EQ(codes, (QList<int>{7, 0x1038}));
}

TEST(KeyTranslator, ChecksWhetherAKeyIsInAList)
{
    EXPECT_FALSE(KeyTranslator::checkNavigationKeyList({}, 0x1013));
    EXPECT_TRUE(KeyTranslator::checkNavigationKeyList({0x1015, 0x1013}, 0x1013));
    EXPECT_FALSE(KeyTranslator::checkNavigationKeyList({0x1015}, 0x1013));
    EXPECT_FALSE(KeyTranslator::checkNavigationKeyList({0x1013}, 0x1013 + (1UL << 32)));
}

TEST(KeyTranslator, KeepsItsFiveListsApart)
{
    KeyTranslator keys;
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_DOWN"), keys.mNext);
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_UP"), keys.mPrev);
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_RIGHT"), keys.mNextField);
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_LEFT"), keys.mPrevField);
    KeyTranslator::parseKeyCodes(QStringLiteral("KEY_CENTER_SELECT"), keys.mSelect);
    const KeyTranslator copy = keys;
    EXPECT_EQ(copy.mNext, QList<int>{0x1015});
    EXPECT_EQ(copy.mPrev, QList<int>{0x1013});
    EXPECT_EQ(copy.mNextField, QList<int>{0x1014});
    EXPECT_EQ(copy.mPrevField, QList<int>{0x1012});
    EXPECT_EQ(copy.mSelect, QList<int>{0x1004});
}

} // namespace
