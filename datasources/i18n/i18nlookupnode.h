#pragma once
// One text of a binary string map (I18NMappingNode): the mapped string, or the key
// that the map does not hold, with arguments filled into its markers.
//
//   String(strings.Battery_Level.arg(5))    // "Battery %1" filled: "Battery 5"
//
// The text (toString): lookupCatalog of the text id, then the arguments filled in
// one pass (see I18NTextNode, which also holds the arguments and their nesting
// guard). Every method, "arg" or not, answers this same node; "arg" replaces the
// arguments. Reads answer VARIANT_NULL and writes are ignored.
#include "datasources/i18n/i18ntextnode.h"

#include <QString>

class I18NLookupNode : public I18NTextNode
{
public:
    I18NLookupNode(const QString &catalog, const QString &textId);

    // VARIANT_NULL.
    variant getNativeProperty(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    // "I18NLookup".
    QString getName() override;
    QString toString() override;
    // mTextId.
    QString key() const override { return mTextId; }

    virtual bool isLeaf() { return true; }
    virtual QString getType() { return QStringLiteral("STRING"); }

    // The text of a text id in the current language's catalogs, as the "i18n" root
    // publishes them under "current_lang"; the text id itself when there is none.
    QString lookupCatalog(const QString &textId) const;

    QString mCatalog;
    QString mTextId;
};
