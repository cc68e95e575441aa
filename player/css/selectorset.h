#pragma once
// One parsed style sheet: its rulesets by selector key.
//
// A key is an element name (or "*") alone, joined to "#" and an id, or joined to "."
// and a class name; a selector with several qualifiers is stored under one key per
// qualifier. Under each key the rulesets are kept most recently added first, so that
// within one sheet the later rule wins.

#include "player/css/ruleset.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class SelectorSet
{
public:
    explicit SelectorSet(const QString &path);

    const QString &path() const { return mPath; }

    // The name of the sheet's "@charset" rule; null when it has none. Kept for
    // completeness: lookups do not use it.
    const QString &charset() const { return mCharset; }
    void setCharset(const QString &charset) { mCharset = charset; }

    // Puts ruleset in front of the rulesets under key. True when the key was there
    // already.
    bool addSelector(const QByteArray &key, const QSharedPointer<const Ruleset> &ruleset);

    // The value of property name in the most recently added ruleset under key that
    // sets it; a null QByteArray when none does.
    QByteArray findProperty(const QByteArray &key, const QByteArray &name) const;

    bool isEmpty() const { return mSelectors.isEmpty(); }
    // Whether any ruleset of the sheet, under any key, sets property name: most
    // attributes a tag asks for are set by no sheet at all, and this answers them
    // without building a single key.
    bool declares(const QByteArray &name) const { return mNames.contains(name); }

    using RulesetList = QVector<QSharedPointer<const Ruleset>>;

    // Every key, in no particular order, and the rulesets under one, oldest first
    // (none for a key that is not there).
    QList<QByteArray> keys() const { return mSelectors.keys(); }
    RulesetList rulesets(const QByteArray &key) const { return mSelectors.value(key); }

private:

    QString mCharset;
    QString mPath;
    // The lists hold their rulesets oldest first: adding appends, lookups walk backwards.
    QHash<QByteArray, RulesetList> mSelectors;
    // The name of every property the rulesets set.
    QSet<QByteArray> mNames;
};
