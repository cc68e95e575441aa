#include "utillanguage.h"

#include "platformrecord.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &overrideMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &overriddenCode()
{
    static QString code;
    return code;
}

// A QLocale of a code such as "en_us" or "sr_cyrl_rs": Qt wants the territory in
// capitals and the script capitalised.
QLocale localeOfCode(const QString &code)
{
    QStringList parts = code.split(QLatin1Char('_'));
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4)
            parts[i] = parts[i].left(1).toUpper() + parts[i].mid(1).toLower();
        else
            parts[i] = parts[i].toUpper();
    }
    return QLocale(parts.join(QLatin1Char('_')));
}

struct LanguageNumber
{
    QLocale::Language language;
    int id;
};

// The platform's numbers. Serbian is listed apart: only its Cyrillic form is 33.
const LanguageNumber kLanguageNumbers[] = {
    {QLocale::English, 1},     {QLocale::French, 2},      {QLocale::German, 3},    {QLocale::Italian, 4},
    {QLocale::Spanish, 5},     {QLocale::Portuguese, 6},  {QLocale::Dutch, 7},     {QLocale::Swedish, 8},
    {QLocale::Danish, 9},      {QLocale::NorwegianBokmal, 10}, {QLocale::Greek, 11}, {QLocale::Finnish, 12},
    {QLocale::Turkish, 13},    {QLocale::Polish, 14},     {QLocale::Thai, 15},     {QLocale::Czech, 16},
    {QLocale::Hungarian, 17},  {QLocale::Indonesian, 18}, {QLocale::Malay, 19},    {QLocale::Vietnamese, 20},
    {QLocale::Chinese, 21},    {QLocale::Korean, 22},     {QLocale::Russian, 23},  {QLocale::Japanese, 24},
    {QLocale::Romanian, 25},   {QLocale::Slovak, 26},     {QLocale::Croatian, 27}, {QLocale::Slovenian, 28},
    {QLocale::Ukrainian, 29},  {QLocale::Bulgarian, 30},  {QLocale::Lithuanian, 31}, {QLocale::Latvian, 32},
    {QLocale::Hebrew, 34},     {QLocale::Arabic, 35},     {QLocale::Persian, 36},  {QLocale::Hindi, 37},
};

constexpr int kSerbianCyrillicId = 33;
constexpr int kSerbianLatinId = 38;

// The system language code, unrecorded.
QString systemLanguageCode()
{
    {
        QMutexLocker lock(&overrideMutex());
        if (!overriddenCode().isNull())
            return overriddenCode();
    }
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QStringLiteral("en_us") : system.name().toLower();
}

} // namespace

int UTIL_Language::languageId(QLocale::Language language, QLocale::Script script)
{
    if (language == QLocale::Serbian)
        return script == QLocale::LatinScript ? kSerbianLatinId : kSerbianCyrillicId;
    for (const LanguageNumber &row : kLanguageNumbers)
        if (row.language == language)
            return row.id;
    return 0;
}

void UTIL_Language::setSystemLanguageCode(const QString &code)
{
    QMutexLocker lock(&overrideMutex());
    overriddenCode() = code;
}

QString UTIL_Language::getSystemLanguageCode()
{
    const QString code = systemLanguageCode();
    platformRecord("UTIL_Language::getSystemLanguageCode " + code.toLocal8Bit());
    return code;
}

bool UTIL_Language::isRtlLanguage(const QString &code)
{
    const bool rtl = localeOfCode(code).textDirection() == Qt::RightToLeft;
    platformRecord("UTIL_Language::isRtlLanguage " + code.toLocal8Bit() + ' ' + QByteArray::number(int(rtl)));
    return rtl;
}

int UTIL_Language::getSystemLanguageId()
{
    const QLocale locale = localeOfCode(systemLanguageCode());
    const int id = languageId(locale.language(), locale.script());
    platformRecord("UTIL_Language::getSystemLanguageId " + QByteArray::number(id));
    return id;
}
