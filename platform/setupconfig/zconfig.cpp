#include "zconfig.h"

#include "platformpaths.h"
#include "platformrecord.h"
#include "storedfile.h"

#include "outsidefile.h"

#include <QFile>

#include <algorithm>

namespace {

// A configuration file larger than this is read as empty.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

bool isComment(const QByteArray &trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

bool isGroup(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

bool oneLine(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

} // namespace

ZConfig::ZConfig(const QString &path, bool) : mPath(platformPath(path))
{
    if (mPath.isEmpty() || !QFile::exists(mPath))
        return;
    // A file that is there but not read whole (too large, a device, a FIFO) is
    // never written over.
    QByteArray bytes;
    mReadWhole = outsideFileRead(mPath, &bytes, size_t(kMaxFileSize));
    if (mReadWhole)
        setBytes(bytes);
}

void ZConfig::setBytes(const QByteArray &bytes)
{
    mLines.clear();
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        Line line;
        if (end < 0) {
            line.text = bytes.mid(start);
            end = bytes.size();
        } else {
            line.text = bytes.mid(start, end - start);
            line.end = "\n";
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = "\r\n";
            }
        }
        mLines << line;
        start = end + 1;
    }
}

QByteArray ZConfig::bytes() const
{
    QByteArray all;
    for (const Line &line : mLines)
        all += line.text + line.end;
    return all;
}

int ZConfig::find(const QString &group, const QString &key, int *groupEnd) const
{
    const QByteArray wantedGroup = group.toUtf8();
    const QByteArray wantedKey = key.toUtf8();
    bool inGroup = group.isEmpty();
    int found = -1;
    int end = inGroup ? 0 : -1;
    for (int i = 0; i < mLines.size(); ++i) {
        const QByteArray trimmed = mLines.at(i).text.trimmed();
        if (isGroup(trimmed)) {
            // Of a group that appears twice, the first is the one written to.
            inGroup = trimmed.mid(1, trimmed.size() - 2).trimmed() == wantedGroup && (end < 0 || inGroup);
            if (inGroup && end < 0)
                end = i + 1;
            continue;
        }
        if (!inGroup || trimmed.isEmpty() || isComment(trimmed))
            continue;
        end = i + 1;
        const int equals = trimmed.indexOf('=');
        if (found < 0 && equals > 0 && trimmed.left(equals).trimmed() == wantedKey)
            found = i;
    }
    if (groupEnd)
        *groupEnd = end;
    return found;
}

int ZConfig::readNumEntry(const QString &group, const QString &key, int def) const
{
    const QString text = readEntry(group, key);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : def;
}

QString ZConfig::readEntry(const QString &group, const QString &key, const QString &def) const
{
    const int index = find(group, key);
    if (index < 0)
        return def;
    const QByteArray trimmed = mLines.at(index).text.trimmed();
    // Never null, even when empty.
    return QString::fromUtf8(trimmed.mid(trimmed.indexOf('=') + 1).trimmed()) + QLatin1String("");
}

bool ZConfig::editEntry(const QString &group, const QString &key, const QString &value)
{
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || trimmedKey.contains(QLatin1Char('=')) || isComment(trimmedKey.toUtf8())
        || trimmedKey.startsWith(QLatin1Char('[')) || !oneLine(key) || !oneLine(group)
        || group.contains(QLatin1Char(']')) || group.trimmed() != group || !oneLine(value)
        || value.trimmed() != value)
        return false;
    const QByteArray entry = trimmedKey.toUtf8() + '=' + value.toUtf8();
    int groupEnd = -1;
    const int index = find(group, trimmedKey, &groupEnd);
    if (index >= 0) {
        mLines[index].text = entry;
        return true;
    }
    const QByteArray end = lineEndBefore(groupEnd < 0 ? int(mLines.size()) : groupEnd);
    if (!mLines.isEmpty() && mLines.last().end.isEmpty())
        mLines.last().end = end;
    if (groupEnd < 0) {
        mLines << Line{'[' + group.toUtf8() + ']', end};
        groupEnd = mLines.size();
    }
    mLines.insert(groupEnd, Line{entry, end});
    return true;
}

QByteArray ZConfig::lineEndBefore(int index) const
{
    for (int i = std::min(index, int(mLines.size())) - 1; i >= 0; --i) {
        if (!mLines.at(i).end.isEmpty())
            return mLines.at(i).end;
    }
    return "\n";
}

bool ZConfig::writeEntry(const QString &group, const QString &key, int value)
{
    return writeEntry(group, key, QString::number(value));
}

bool ZConfig::writeEntry(const QString &group, const QString &key, const QString &value)
{
    // A file that was not read whole is never written over with the part that was.
    if (!mReadWhole)
        return false;
    const QList<Line> before = mLines;
    if (!editEntry(group, key, value))
        return false;
    if (!replaceStoredFile(mPath, bytes())) {
        mLines = before;
        return false;
    }
    platformRecord("ZConfig::writeEntry " + mPath.toUtf8() + " [" + group.toUtf8() + "] "
                   + key.toUtf8() + '=' + value.toUtf8());
    return true;
}
