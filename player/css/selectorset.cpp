#include "player/css/selectorset.h"

SelectorSet::SelectorSet(const QString &path)
    : mPath(path)
{
}

bool SelectorSet::addSelector(const QByteArray &key, const QSharedPointer<const Ruleset> &ruleset)
{
    auto it = mSelectors.find(key);
    const bool existed = it != mSelectors.end();
    if (!existed)
        it = mSelectors.insert(key, RulesetList());
    // A selector that names the same qualifier twice ("list#a#a") gives the same key
    // twice: the ruleset is held once.
    if (it->isEmpty() || it->constLast() != ruleset)
        it->append(ruleset);
    const QHash<QByteArray, QByteArray> &properties = ruleset->properties();
    for (auto name = properties.keyBegin(); name != properties.keyEnd(); ++name)
        mNames.insert(*name);
    return existed;
}

QByteArray SelectorSet::findProperty(const QByteArray &key, const QByteArray &name) const
{
    const auto it = mSelectors.constFind(key);
    if (it == mSelectors.constEnd())
        return QByteArray();
    for (auto ruleset = it->crbegin(); ruleset != it->crend(); ++ruleset) {
        const QByteArray value = (*ruleset)->value(name);
        if (!value.isNull())
            return value;
    }
    return QByteArray();
}
