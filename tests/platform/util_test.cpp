// The platform's utility calls: the system language (code, direction, number), the
// date format and the application-lock status, each answered here and recorded.
#include "applock.h"
#include "recorded_calls.h"
#include "utildatetime.h"
#include "utillanguage.h"

#include <gtest/gtest.h>

namespace {

// Puts the system language and the date format back after a test.
class UtilTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        UTIL_Language::setSystemLanguageCode(QString());
        UTIL_DateTime::setDateFormat(0);
    }
    RecordedCalls mCalls;
};

// The platform's numbers, from the language whatever Qt numbers it.
TEST_F(UtilTest, LanguageNumbersFollowThePlatformsTable)
{
    const struct {
        const char *code;
        int id;
    } cases[] = {
        {"el_gr", 11}, {"th_th", 15}, {"ru_ru", 23}, {"uk_ua", 29}, {"bg_bg", 30},
        {"sr_rs", 33}, {"sr_cyrl_rs", 33}, {"sr_latn_rs", 38}, {"he_il", 34}, {"ar_eg", 35},
        {"ar_sa", 35}, {"en_us", 1}, {"en_gb", 1}, {"fr_fr", 2}, {"fa_ir", 36},
        {"zu_za", 0},
    };
    for (const auto &c : cases) {
        UTIL_Language::setSystemLanguageCode(QLatin1String(c.code));
        EXPECT_EQ(UTIL_Language::getSystemLanguageId(), c.id) << c.code;
    }
}

TEST_F(UtilTest, NoLanguageOutsideTheTableGetsAReservedNumber)
{
    const QList<int> reserved = {11, 15, 23, 29, 30, 33, 34, 35};
    const QList<QLocale::Language> named = {QLocale::Greek,     QLocale::Thai,    QLocale::Russian,
                                            QLocale::Ukrainian, QLocale::Bulgarian, QLocale::Serbian,
                                            QLocale::Hebrew,    QLocale::Arabic};
    for (int language = QLocale::AnyLanguage; language <= QLocale::LastLanguage; ++language) {
        if (named.contains(QLocale::Language(language)))
            continue;
        const int id = UTIL_Language::languageId(QLocale::Language(language), QLocale::AnyScript);
        EXPECT_FALSE(reserved.contains(id)) << QLocale::languageToString(QLocale::Language(language)).toStdString();
    }
}

TEST_F(UtilTest, DirectionComesFromTheLanguage)
{
    const struct {
        const char *code;
        bool rtl;
    } cases[] = {{"ar_eg", true}, {"he_il", true}, {"fa_ir", true}, {"en_us", false}, {"el_gr", false},
                 {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(UTIL_Language::isRtlLanguage(QLatin1String(c.code)), c.rtl) << c.code;
}

TEST_F(UtilTest, SystemCodeIsTheLocalesInLowerCaseUntilSet)
{
    const QLocale system = QLocale::system();
    const QString expected = system.language() == QLocale::C ? QStringLiteral("en_us") : system.name().toLower();
    EXPECT_EQ(UTIL_Language::getSystemLanguageCode(), expected);
    UTIL_Language::setSystemLanguageCode(QStringLiteral("ar_eg"));
    EXPECT_EQ(UTIL_Language::getSystemLanguageCode(), QStringLiteral("ar_eg"));
    UTIL_Language::setSystemLanguageCode(QString());
    EXPECT_EQ(UTIL_Language::getSystemLanguageCode(), expected);
}

TEST_F(UtilTest, EveryCallIsRecorded)
{
    UTIL_Language::setSystemLanguageCode(QStringLiteral("ar_eg"));
    UTIL_Language::getSystemLanguageCode();
    UTIL_Language::isRtlLanguage(QStringLiteral("ar_eg"));
    UTIL_Language::getSystemLanguageId();
    EXPECT_EQ(UTIL_DateTime::getDateFormat(), 0);
    UTIL_DateTime::setDateFormat(2);
    EXPECT_EQ(UTIL_DateTime::getDateFormat(), 2);
    UTIL_SetAppLockSessionStatus(0);
    EXPECT_EQ(appLockSessionStatus(), 0);
    EXPECT_EQ(mCalls.lines(), (QList<QByteArray>{
                                  "UTIL_Language::getSystemLanguageCode ar_eg",
                                  "UTIL_Language::isRtlLanguage ar_eg 1",
                                  "UTIL_Language::getSystemLanguageId 35",
                                  "UTIL_DateTime::getDateFormat 0",
                                  "UTIL_DateTime::getDateFormat 2",
                                  "UTIL_SetAppLockSessionStatus 0",
                              }));
}

} // namespace
