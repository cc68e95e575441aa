#pragma once
// Changing one value of a configuration file in place.
//
// The edit touches only the value of the entry that the reader (SettingsFile) uses
// for a key of a section: the last line with that key in that section, wherever
// the section's headers repeat. Every other byte of the file stays as it was:
// comments, blank lines, entries before the first header, a section named " ", the
// entries of "dev" (which the reader ignores), line ends, the blanks around "=".
// After the edit the file is read again: the reader must see exactly that one entry
// changed, to the value trimmed, or the edit is refused.
//
//   QByteArray bytes = ...;                 // "[SYS_SYSTEM_SET]\nBrightness = 5\n"
//   editConfigValue(&bytes, "SYS_SYSTEM_SET", "Brightness", "7");
//                                           // "[SYS_SYSTEM_SET]\nBrightness = 7\n"
#include <QByteArray>
#include <QString>

enum class ConfigEdit {
    Changed,   // the bytes now hold the new value
    Unchanged, // the reader already sees that value: the bytes are left alone
    NoSection, // the reader sees no such section
    NoKey,     // the section holds no such key; nothing is added
    Refused,   // the value cannot be written without changing more than the entry
};

// Whether a value can stand on one line: no carriage return, line feed or NUL.
bool isSingleLineValue(const QString &value);

// Whether Latin-1, the configuration files' encoding, holds every character.
bool isLatin1Value(const QString &value);

// Sets the value of the key in the section, written as Latin-1; see ConfigEdit for
// the answers. A value that isSingleLineValue or isLatin1Value refuses is Refused.
ConfigEdit editConfigValue(QByteArray *contents, const QString &section, const QString &key,
                           const QString &value);
