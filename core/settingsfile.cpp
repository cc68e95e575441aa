#include "core/settingsfile.h"

#include "platform/files/outsidefile.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextCodec>

#include <cstdio>

const char *const SettingsFile::cCommentRegexpStr = "^[;#]";

namespace {

// The MIB number of UTF-8.
constexpr int kUtf8Mib = 106;

// Entries written in this section are never seen by any reader. A function, not a
// static QString: the global settings may be loaded during the static initialisation
// of another file, before this file's statics exist.
QLatin1String droppedSection()
{
    return QLatin1String("dev");
}

} // namespace

// A line as UTF-8 text, so that paths with characters beyond ASCII are found; a
// line that is not valid UTF-8 (a file written in an 8-bit encoding) is taken
// byte for byte as Latin-1 rather than losing its bytes to replacement marks.
QString SettingsFile::decodeLine(const QByteArray &raw)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(kUtf8Mib)->toUnicode(raw.constData(), raw.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(raw.constData(), raw.size());
}

SettingsFile::SettingsFile() = default;

SettingsFile::SettingsFile(const QString &fileName)
{
    loadFile(fileName);
}

SettingsFile::~SettingsFile()
{
    qDeleteAll(mSections);
}

bool SettingsFile::loadFile(const QString &fileName)
{
    QByteArray bytes;
    if (!outsideFileRead(fileName, &bytes))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    load(buffer, fileName);
    return true;
}

void SettingsFile::load(QIODevice &device, const QString &name)
{
    const QRegularExpression comment(QString::fromLatin1(cCommentRegexpStr));
    KeyMap *section = getSection(QString(), true);
    QString sectionName;
    int lineNumber = 0;
    while (!device.atEnd()) {
        const QByteArray raw = device.readLine();
        if (raw.isEmpty())
            break; // a read error: keep what was read so far
        ++lineNumber;
        // readLine keeps the terminator; trimming removes it with the other blanks.
        const QString line = decodeLine(raw).trimmed();
        if (comment.match(line).hasMatch())
            continue;
        loadLine(line, lineNumber, name, section, sectionName);
    }
}

void SettingsFile::loadLine(QString line, int lineNumber, const QString &name,
                            KeyMap *&section, QString &sectionName)
{
    if (line.startsWith(QLatin1Char('['))) {
        const int close = line.lastIndexOf(QLatin1Char(']'));
        if (close < 0) {
            std::fprintf(stderr, "Line %d malformatted in settings file %s. Skipping.\n",
                         lineNumber, name.toLocal8Bit().constData());
            return;
        }
        line.remove(close, 1);
        line.remove(0, 1);
        sectionName = line;
        section = getSection(sectionName, true);
        return;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 1)
        return;
    if (sectionName == droppedSection())
        return;
    section->insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
}

SettingsFile::KeyMap *SettingsFile::getSection(const QString &name, bool create)
{
    KeyMap *section = mSections.value(name);
    if (!section && create) {
        section = new KeyMap;
        mSections.insert(name, section);
    }
    return section;
}

QString SettingsFile::getString(const QString &key, const QString &section) const
{
    const KeyMap *keys = mSections.value(section);
    return keys ? keys->value(key) : QString();
}

int SettingsFile::getInt(const QString &key, const QString &section) const
{
    bool ok = false;
    const int value = getString(key, section).toInt(&ok, 10);
    return ok ? value : 0;
}

SettingsFile::SectionMap SettingsFile::getSectionMap() const
{
    return mSections;
}
