#include "datasources/settings/settingsconfigedit.h"

#include "core/settingsfile.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

// What the reader keeps of a file: each section's entries, by value.
using ReaderView = QMap<QString, SettingsFile::KeyMap>;

ReaderView readerView(const QByteArray &contents)
{
    QByteArray copy = contents;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SettingsFile file;
    file.load(buffer, QString());
    ReaderView view;
    const SettingsFile::SectionMap sections = file.getSectionMap();
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        view.insert(it.key(), *it.value());
    return view;
}

// One line of the file as the reader decodes it.
struct RawLine
{
    int begin = 0; // byte offset of the line in the file
    QByteArray bytes;
    QString text;
};

RawLine splitLine(const QByteArray &contents, int begin)
{
    RawLine line;
    line.begin = begin;
    const int newline = contents.indexOf('\n', begin);
    line.bytes = contents.mid(begin, newline < 0 ? -1 : newline + 1 - begin);
    line.text = SettingsFile::decodeLine(line.bytes);
    return line;
}

// Where the value of the entry line stands, in characters of its text: blanks
// around it belong to the line, not the value; an empty value stands right after "=".
void valueSpan(const QString &text, int *start, int *end)
{
    int first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    int last = text.size();
    while (last > first && text.at(last - 1).isSpace())
        --last;
    const int equals = text.indexOf(QLatin1Char('='), first);
    int valueStart = equals + 1;
    while (valueStart < last && text.at(valueStart).isSpace())
        ++valueStart;
    if (valueStart == last)
        valueStart = last = equals + 1;
    *start = valueStart;
    *end = last;
}

// The byte offset of a character position of a line's text. A line taken as
// Latin-1 has a byte per character; so has one of ASCII, either way.
int byteOffset(const RawLine &line, int position)
{
    if (line.text.size() == line.bytes.size())
        return position;
    return line.text.left(position).toUtf8().size();
}

// The line the reader takes the key's value from, or -1 (with *sectionSeen telling
// whether the section exists at all). Mirrors SettingsFile's rules line by line.
int findEntryLine(const QVector<RawLine> &lines, const QString &section, const QString &key,
                  bool *sectionSeen)
{
    static const QRegularExpression comment(QString::fromLatin1(SettingsFile::cCommentRegexpStr));
    QString current; // entries before the first header belong to the section ""
    *sectionSeen = section.isEmpty();
    int found = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].text.trimmed();
        if (comment.match(line).hasMatch())
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            QString name = line;
            name.remove(close, 1);
            name.remove(0, 1);
            current = name;
            *sectionSeen = *sectionSeen || current == section;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 1 || current == QLatin1String("dev") || current != section)
            continue;
        if (line.left(equals).trimmed() == key)
            found = i;
    }
    return found;
}

} // namespace

bool isSingleLineValue(const QString &value)
{
    return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))
           && !value.contains(QChar(0));
}

bool isLatin1Value(const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

ConfigEdit editConfigValue(QByteArray *contents, const QString &section, const QString &key,
                           const QString &value)
{
    if (!isSingleLineValue(value))
        return ConfigEdit::Refused;
    QVector<RawLine> lines;
    for (int begin = 0; begin < contents->size(); begin += lines.last().bytes.size())
        lines.append(splitLine(*contents, begin));
    bool sectionSeen = false;
    const int index = findEntryLine(lines, section, key, &sectionSeen);
    if (index < 0)
        return sectionSeen ? ConfigEdit::NoKey : ConfigEdit::NoSection;

    ReaderView expected = readerView(*contents);
    const QString wanted = value.trimmed();
    if (expected.value(section).value(key) == wanted)
        return ConfigEdit::Unchanged;
    expected[section][key] = wanted;

    const RawLine &line = lines[index];
    int start = 0, end = 0;
    valueSpan(line.text, &start, &end);
    const int byteStart = line.begin + byteOffset(line, start);
    const int byteEnd = line.begin + byteOffset(line, end);
    // The file is Latin-1 text; the reader also takes UTF-8 lines, so a line that
    // would read differently once the value is in (other UTF-8 text on it) is refused.
    if (!isLatin1Value(value))
        return ConfigEdit::Refused;
    QByteArray edited = *contents;
    edited.replace(byteStart, byteEnd - byteStart, value.toLatin1());
    if (readerView(edited) != expected)
        return ConfigEdit::Refused;
    *contents = edited;
    return ConfigEdit::Changed;
}
