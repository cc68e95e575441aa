#pragma once
// A translation catalog: a text file of one translation per line, four fields
// separated by tabs, in UTF-8:
//
//   context <TAB> key <TAB> comment <TAB> text
//   QObject	Messages		Nachrichten
//   QObject	%1 of %2	page numbers	%1 von %2
//
// Inside a field "\t", "\n" and "\\" stand for a tab, a line break and a
// backslash. A line with fewer than four fields is skipped (and counted), and so
// is a line whose text is empty; a later line for the same context, key and
// comment replaces an earlier one; a further tab belongs to the text. Invalid UTF-8 reads as replacement characters.
//
// Installed with QCoreApplication::installTranslator, it answers
// QCoreApplication::translate for what it holds and a null string (so Qt falls
// back to the key) for anything else.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTranslator>

class CatalogTranslator : public QTranslator
{
public:
    // A catalog file larger than this is refused.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    explicit CatalogTranslator(QObject *parent = nullptr);

    // Replaces what the translator holds by the file's lines. False (holding
    // nothing) when the file cannot be read or is too large.
    bool loadFile(const QString &path);
    // Replaces what the translator holds by the lines of the bytes.
    void loadBytes(const QByteArray &bytes);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return mTexts.isEmpty(); }
    // The text of a context, key and comment; a null string when there is none.
    QString lookup(const QString &context, const QString &key, const QString &comment) const;

    int count() const { return mTexts.size(); }
    // Lines skipped by the last load for having fewer than four fields.
    int malformedLines() const { return mMalformed; }

    // The fields of one line, unescaped (the fuzz target and the tests use it).
    static QList<QString> splitLine(const QByteArray &line);
    // The lookup key of a context, a key and a comment.
    static QString lookupKey(const QString &context, const QString &key, const QString &comment);

private:
    QHash<QString, QString> mTexts;
    int mMalformed = 0;
};
