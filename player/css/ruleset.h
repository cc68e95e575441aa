#pragma once
// One rule of a style sheet: the property values that its declarations set.
//
// A ruleset is shared by every selector key it was written for (SelectorSet holds it
// through QSharedPointer); it goes away with the last key list that holds it.

#include <QByteArray>
#include <QHash>

class Ruleset
{
public:
    // Enters name: value unless the ruleset already holds name, so that the first
    // declaration of a name in the sheet is the one found. True when entered.
    bool addDeclaration(const QByteArray &name, const QByteArray &value);

    // The value of the property, or a null QByteArray.
    QByteArray value(const QByteArray &name) const;

    bool isEmpty() const { return mProperties.isEmpty(); }

    // Every property by name.
    const QHash<QByteArray, QByteArray> &properties() const { return mProperties; }

private:
    QHash<QByteArray, QByteArray> mProperties;
};
