#pragma once
// What the rules of the style-sheet grammar build, and the helpers their actions call.
//
// The parser's values are heap objects owned by the parser stack until an action
// takes them; the grammar's destructors delete whatever a failed parse leaves behind.

#include <QByteArray>
#include <QList>

class CSSFile;

// One part of a simple selector: an element name (or "*"), an id qualifier (its text
// starts with "#") or a class qualifier (its text is the class name without the ".").
// After applyElement every token of a selector holds one whole selector key.
struct SelectorToken
{
    enum Kind { Element, Id, Class };

    QByteArray text;
    Kind kind;
};

using SelectorTokenList = QList<SelectorToken>;
using SelectorList = QList<SelectorTokenList>;

// One declaration "name: value"; empty declarations (";;") are not kept.
struct Declaration
{
    QByteArray name;
    QByteArray value;
};

using DeclarationList = QList<Declaration>;

// Turns the qualifiers of a selector into its keys by joining each to the element name
// ("list" and "#main" give "list#main", "list" and the class "big" give "list.big");
// a selector without qualifiers gets the element name as its one key. True when the
// selector had qualifiers.
bool applyElement(const QByteArray &element, SelectorTokenList &selector);

// Builds one ruleset from its declarations (in file order) and enters it in the file's
// selector set under every key of every selector. A ruleset without any declaration
// is dropped. False when nothing was entered.
bool addRulesetToSelectors(CSSFile &file, const SelectorList &selectors,
                           const DeclarationList &declarations);
