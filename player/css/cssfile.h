#pragma once
// One style-sheet file waiting to be parsed, and the state of its parse.
//
// The parser fills the file's selector set and notes the sheets it imports; the CSS
// object that owns the record queues those imports once the file has parsed.

#include "player/css/selectorset.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CssScanner;

class CSSFile
{
public:
    // importDepth: 0 for a sheet the view named, one more than its importer's for an
    // imported sheet.
    explicit CSSFile(const QString &path, int importDepth = 0);
    ~CSSFile();

    CSSFile(const CSSFile &) = delete;
    CSSFile &operator=(const CSSFile &) = delete;

    const QString &path() const { return mPath; }
    int importDepth() const { return mImportDepth; }

    SelectorSet &selectorSet() { return *mSelectorSet; }
    // Hands the parsed sheet over; the record then holds none.
    std::unique_ptr<SelectorSet> takeSelectorSet() { return std::move(mSelectorSet); }

    // The URI texts of the sheet's "@import" rules, in the order of the file.
    const QList<QByteArray> &imports() const { return mImports; }
    void addImport(const QByteArray &uriText) { mImports.append(uriText); }

    // ---- parse state, set by the parser's actions ----

    // Set on a syntax error inside a rule: the sheet is then not used.
    bool hasError() const { return mError; }
    void setError() { mError = true; }

    // Whether a rule has begun and not yet ended. A token that does not fit at the top
    // level (outside every rule) only ends the sheet read so far; inside a rule it is a
    // syntax error.
    bool inRule() const { return mInRule; }
    void beginRule() { mInRule = true; }
    void endRule() { mInRule = false; }

    // Set when a token was dropped at the top level: the parser must start afresh.
    bool takeTopLevelDrop();
    void noteTopLevelDrop() { mTopLevelDrop = true; }

    // The scanner of the running parse, for the line and text of error messages.
    const CssScanner *scanner() const { return mScanner; }
    void setScanner(const CssScanner *scanner) { mScanner = scanner; }

private:
    QString mPath;
    int mImportDepth;
    std::unique_ptr<SelectorSet> mSelectorSet;
    QList<QByteArray> mImports;
    bool mError = false;
    bool mInRule = false;
    bool mTopLevelDrop = false;
    const CssScanner *mScanner = nullptr;
};
