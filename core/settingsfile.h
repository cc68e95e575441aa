#pragma once
// A sectioned settings file of "key=value" entries (the INI style), held in memory.
//
// Format, line by line (every line counts for the line numbers of messages):
//   - white space at both ends of a line is ignored;
//   - a line beginning with ";" or "#" is a comment;
//   - "[name]" starts the section "name"; text after the last "]" is appended to the
//     name ("[a]b" is "ab"); blanks inside the brackets stay part of it; "[]" is the
//     section ""; a "[" without any "]" is reported on standard error and skipped;
//   - "key = value" stores value under key in the current section (both trimmed; the
//     first "=" splits, it must not be the first character); a later entry wins;
//   - entries before the first header go to the section "";
//   - entries of the section "dev" are dropped (the section itself exists);
//   - every other line is ignored.
// The bytes are read as Latin-1: no encoding is declared in the file.

#include <QMap>
#include <QString>

class QIODevice;

class SettingsFile
{
public:
    using KeyMap = QMap<QString, QString>;
    // Section name to key map; the key maps are owned by the SettingsFile.
    using SectionMap = QMap<QString, KeyMap *>;

    // The pattern of a comment line.
    static const char *const cCommentRegexpStr;

    SettingsFile();
    // Loads the named file; an unreadable file leaves the object empty.
    explicit SettingsFile(const QString &fileName);
    virtual ~SettingsFile();

    // The key maps are owned: a copy would delete them twice.
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    // Adds the file's sections and entries to what is held. False (and nothing
    // changed) when the file cannot be opened for reading.
    bool loadFile(const QString &fileName);

    // Adds the entries read from an open device; name is the file name that messages
    // about malformed lines report.
    void load(QIODevice &device, const QString &name);

    // The key map of a section, or null when there is none and create is false;
    // with create true a missing section is registered empty.
    KeyMap *getSection(const QString &name, bool create);

    // The value of key in section; "" when either is missing. Never creates a section.
    QString getString(const QString &key, const QString &section) const;

    // getString read as a decimal integer with an optional sign; 0 when empty or not
    // such a number.
    int getInt(const QString &key, const QString &section) const;

    // The whole section index (a shared copy); the key maps stay owned by this object.
    SectionMap getSectionMap() const;

    // One line's bytes as the reader takes them: UTF-8 when they are valid UTF-8,
    // else Latin-1 byte for byte. For writers that must see lines as the reader does.
    static QString decodeLine(const QByteArray &raw);

private:
    void loadLine(QString line, int lineNumber, const QString &name, KeyMap *&section,
                  QString &sectionName);

    SectionMap mSections;
};
