#pragma once
// Style sheets parsed once and shared by every view that uses them: a view shown
// again (and every view's default sheet) parses none whose text did not change.
//
// A sheet is found by its path and served only when the text just read is the
// text it was parsed from, so a changed file is parsed afresh. A parsed sheet is
// never changed after its parse: the views share it read-only.
//
// Bound: kMaxSheets sheets of at most kMaxTextBytes of text each; past it the
// sheet used longest ago goes. Sheets whose parse reported an error are not kept.
#include "player/css/selectorset.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ParsedSheets
{
public:
    static constexpr int kMaxSheets = 16;
    static constexpr int kMaxTextBytes = 64 * 1024;

    // The sheet parsed from this text at path, and its imports; null when none is kept.
    static std::shared_ptr<const SelectorSet> find(const QString &path, const QByteArray &text,
                                                   QList<QByteArray> *imports);
    static void keep(const QString &path, const QByteArray &text, std::shared_ptr<const SelectorSet> sheet,
                     const QList<QByteArray> &imports);
    static int count();
    static void clear();
};
