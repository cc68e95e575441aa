#pragma once
// The style sheets of one view, and the lookup through which its tags find default
// attribute values.
//
// A view queues its sheets (the skin's default sheet, then the sheets its document
// names, each at the front), parses them with processFileList, and from then on a tag
// that has no stored value for an attribute asks findProperty with its element name,
// id, class and the attribute name.
//
// Precedence for one property of one tag:
//   1. the key: element#id, *#id, element.class, *.class, element, * (in this order);
//   2. for one key, the sheet parsed last;
//   3. within one sheet, the ruleset that comes later in the file;
//   4. within one ruleset, the first declaration of the name.
//
// A sheet's "@import" rules queue the imported sheets at the front of the pending list
// once the sheet has parsed, so they are parsed next. An import is skipped (with an
// error-log line) when its URI names no existing file, when its file was already
// queued or parsed for this view (which cuts every import cycle, a sheet importing
// itself included), or when it would be nested deeper than kMaxImportDepth. Relative
// import URIs are resolved against the directory of the importing sheet.
//
// A sheet that cannot be read, or that has a syntax error inside a rule, contributes
// nothing (its imports included); the other sheets are still parsed.

#include "player/css/selectorset.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CSSFile;
class VeskUri;

class CSS
{
public:
    // How deeply imports may nest below a sheet that the view named.
    static constexpr int kMaxImportDepth = 16;
    // The largest sheet that is read; a bigger file is refused with an error-log line.
    // View sheets are a few kilobytes; the limit keeps a stray huge file from costing
    // memory and time out of all proportion.
    static constexpr qint64 kMaxSheetBytes = 1024 * 1024;

    CSS();
    ~CSS();

    CSS(const CSS &) = delete;
    CSS &operator=(const CSS &) = delete;

    // Queues the sheet at path at position in the pending list (0 is the front; a
    // position past either end queues at that end). Nothing is read yet. True.
    bool addFile(const QString &path, int position);
    // addFile for a path already in canonical form (VeskUri::getRealLocalPath), which
    // is not resolved again.
    void addResolvedFile(const QString &canonicalPath, int position);

    // Queues the file that uri names, in canonical form, like addFile. False, with an
    // error-log line, when the URI names no existing file.
    bool addUri(const VeskUri &uri, int position);

    // Parses the pending sheets, front first, until none is left.
    void processFileList();

    // The value of property name for a tag, or a null string. Every argument may be
    // null; an absent or empty element name stands for "*", an empty id or class for an
    // absent one. The value's bytes are read as Latin-1.
    QString findProperty(const char *element, const char *id, const char *cssClass,
                         const char *name) const;

    // The paths of the parsed sheets in search order (the last parsed first).
    QStringList searchOrder() const;
    int pendingCount() const { return static_cast<int>(mPending.size()); }

private:
    // key: the canonical path (sheetKey) under which the sheet counts as queued.
    void queue(const QString &path, const QString &key, int position, int importDepth);
    void queueImports(const CSSFile &file);
    // The sheet parsed from the file, shared with other views (parsedsheets.h); null
    // when it was not read or did not parse. Its imports are noted in the file.
    std::shared_ptr<const SelectorSet> parseFile(CSSFile &file);
    QByteArray findPropertyInternal(const QByteArray &key, const QByteArray &name) const;
    bool anySheetDeclares(const QByteArray &name) const;

    // Parsed sheets, the last parsed first.
    std::vector<std::shared_ptr<const SelectorSet>> mSheets;
    // Sheets waiting to be parsed, the next one first.
    std::vector<std::unique_ptr<CSSFile>> mPending;
    // The canonical paths of every sheet queued so far, parsed or not.
    QSet<QString> mQueuedPaths;
};
