#include "player/css/cssgrammaractions.h"

#include "player/css/cssfile.h"
#include "player/css/ruleset.h"
#include "player/css/selectorset.h"

#include <QSharedPointer>

bool applyElement(const QByteArray &element, SelectorTokenList &selector)
{
    if (selector.isEmpty()) {
        selector.append(SelectorToken{element, SelectorToken::Element});
        return false;
    }
    for (SelectorToken &token : selector) {
        // An id token's text already starts with "#".
        const QByteArray separator = token.kind == SelectorToken::Class ? "." : "";
        token.text = element + separator + token.text;
    }
    return true;
}

bool addRulesetToSelectors(CSSFile &file, const SelectorList &selectors,
                           const DeclarationList &declarations)
{
    auto ruleset = QSharedPointer<Ruleset>::create();
    for (const Declaration &declaration : declarations)
        ruleset->addDeclaration(declaration.name, declaration.value);
    if (ruleset->isEmpty())
        return false;
    for (const SelectorTokenList &selector : selectors)
        for (const SelectorToken &token : selector)
            file.selectorSet().addSelector(token.text, ruleset);
    return true;
}
