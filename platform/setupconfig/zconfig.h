#pragma once
// A configuration file of the phone: groups of "key=value" lines.
//
//   [VELM-Mainmenu]
//   MMDefaultView=1
//
// Lines are trimmed; ";" and "#" start comments; "[name]" starts a group; the first
// "=" splits key and value, both trimmed; of a key repeated in a group the first
// line counts. Entries before the first group belong to the group "".
//
// writeEntry changes the file at once: the file is replaced atomically by one in
// which only the entry's line differs (or, for a new entry, a line is added at the
// end of its group, or the group at the end of the file, ending as the line above it
// does); every other byte stays.
// Groups, keys and values must be one line: a line break, or a key with "=" or a
// group with "]", is refused. A file that exists but could not be read whole (over
// 4 MB, unreadable) refuses every write, so that it is never replaced by the part
// that was read.
//
// The path is a platform path (platformPath). The flag of the platform's
// constructor is kept and means nothing here. Writes are recorded (platformRecord).
#include <QByteArray>
#include <QList>
#include <QString>

class ZConfig
{
public:
    ZConfig(const QString &path, bool flag = false);

    // The value as a decimal number; def when the entry is missing or no number.
    int readNumEntry(const QString &group, const QString &key, int def) const;
    // The value; def when the entry is missing. "key=" gives an empty, not null,
    // text.
    QString readEntry(const QString &group, const QString &key,
                      const QString &def = QString()) const;
    // True when the file now holds the entry.
    bool writeEntry(const QString &group, const QString &key, int value);
    bool writeEntry(const QString &group, const QString &key, const QString &value);

    // The file's bytes as this object holds them.
    QByteArray bytes() const;
    // Reads bytes as the file's content (no file involved: the fuzz target's door).
    void setBytes(const QByteArray &bytes);
    // The same edit as writeEntry, in memory only; false when refused.
    bool editEntry(const QString &group, const QString &key, const QString &value);

private:
    struct Line
    {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n" or "" for a last line without one
    };
    // The index of the entry's line, -1 when missing; groupEnd gets the index
    // after the group's last line (-1 when the group is missing).
    int find(const QString &group, const QString &key, int *groupEnd = nullptr) const;
    // The line end for a line added at index: that of the nearest line above it that
    // has one, so that lines added to a file or group written with "\r\n" end in
    // "\r\n" too; "\n" when no line above has an end.
    QByteArray lineEndBefore(int index) const;

    QString mPath;
    QList<Line> mLines;
    bool mReadWhole = true; // false: the file exists but could not be read (writes refused)
};
