#pragma once
// The platform's language utilities, answered from Qt's system locale
// (QLocale::system()) unless a test has set a language code:
//   - getSystemLanguageCode: the locale's name in lower case, such as "en_us" (the C
//     locale answers "en_us");
//   - isRtlLanguage(code): whether the language of that code is written right to
//     left ("ar_eg", "he_il" yes; "en_us" no);
//   - getSystemLanguageId: the platform's number of the system language: 11 Greek,
//     15 Thai, 23 Russian, 29 Ukrainian, 30 Bulgarian, 33 Serbian in Cyrillic letters,
//     34 Hebrew, 35 Arabic, other numbers for the other languages of the platform
//     (languageId lists them) and 0 for a language it does not know. The number comes
//     from the locale's language, never from Qt's own enumeration value.
// Every call is recorded (platformrecord.h) as "UTIL_Language::<call> <argument>
// <answer>". Callers use the GUI thread; the test setter may be used from any thread.
#include <QLocale>
#include <QString>

class UTIL_Language
{
public:
    static QString getSystemLanguageCode();
    static bool isRtlLanguage(const QString &code);
    static int getSystemLanguageId();

    // The platform's number of a language (with its script, which tells Serbian in
    // Cyrillic letters from Serbian in Latin ones); 0 when the platform has none.
    static int languageId(QLocale::Language language, QLocale::Script script);

    // Makes the system language `code` (for example "ar_eg") until set again; a null
    // string goes back to the system locale.
    static void setSystemLanguageCode(const QString &code);
};
