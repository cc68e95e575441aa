// Arbitrary configuration files with one value change: read, edited in place, read
// again. Checks what the edit promises:
//   - every byte outside the changed value survives: old and new differ only within
//     one line, the part replaced holds no line end and the new part no line break
//     or NUL;
//   - at most one entry changes in the reader's view, and when one does it reads
//     back as the new value trimmed;
//   - nothing changes for an absent section or key, an equal value, a key of the
//     "dev" section or a refused value (one with a line break or NUL, or a
//     character that Latin-1, the files' encoding, cannot hold);
//   - a written value is written as Latin-1.
//
// Input: three length bytes (section, key, value), those bytes, then the file.
#include "datasources/settings/settingsconfigedit.h"

#include "core/settingsfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

using View = QMap<QString, SettingsFile::KeyMap>;

View readerView(const QByteArray &contents)
{
    QByteArray copy = contents;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SettingsFile file;
    file.load(buffer, QString());
    View view;
    const SettingsFile::SectionMap sections = file.getSectionMap();
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        view.insert(it.key(), *it.value());
    return view;
}

// Old and new differ in one stretch inside one line.
void checkOneStretch(const QByteArray &before, const QByteArray &after)
{
    int prefix = 0;
    const int shorter = qMin(before.size(), after.size());
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QByteArray removed = before.mid(prefix, before.size() - prefix - suffix);
    const QByteArray added = after.mid(prefix, after.size() - prefix - suffix);
    // The old value may hold a carriage return or NUL of its own; never a line end.
    check(!removed.contains('\n'));
    check(!added.contains('\n') && !added.contains('\r') && !added.contains('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > 1 << 16)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int sectionLength = quint8(input.at(0));
    const int keyLength = quint8(input.at(1));
    const int valueLength = quint8(input.at(2));
    if (3 + sectionLength + keyLength + valueLength > input.size())
        return 0;
    const QString section = SettingsFile::decodeLine(input.mid(3, sectionLength));
    const QString key = SettingsFile::decodeLine(input.mid(3 + sectionLength, keyLength));
    const QString value = SettingsFile::decodeLine(input.mid(3 + sectionLength + keyLength, valueLength));
    const QByteArray before = input.mid(3 + sectionLength + keyLength + valueLength);

    QByteArray after = before;
    const ConfigEdit result = editConfigValue(&after, section, key, value);
    const View old = readerView(before);
    const View now = readerView(after);
    if (result != ConfigEdit::Changed) {
        check(after == before);
        if (result == ConfigEdit::NoSection)
            check(!old.contains(section));
        if (result == ConfigEdit::NoKey)
            check(old.contains(section) && !old.value(section).contains(key));
        if (result == ConfigEdit::Unchanged)
            check(old.value(section).value(key) == value.trimmed());
        if (!isSingleLineValue(value))
            check(result == ConfigEdit::Refused);
        return 0;
    }
    check(isSingleLineValue(value));
    // The files are Latin-1 text: nothing else is ever written into them.
    check(isLatin1Value(value) && after.contains(value.toLatin1()));
    check(section != QLatin1String("dev"));
    check(old.value(section).contains(key) && old.value(section).value(key) != value.trimmed());
    View expected = old;
    expected[section][key] = value.trimmed();
    check(now == expected);
    checkOneStretch(before, after);
    return 0;
}
