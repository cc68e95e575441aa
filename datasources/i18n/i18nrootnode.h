#pragma once
// The root node of "i18n": makes translatable texts and passes a change of
// language on.
//
//   i18n.translate(key, comment)   a translation node (I18NTranslationNode)
//   i18n.translate(key)            the same with the comment ""
//   i18n.translate(...)            any other arguments: the key "Bad Arguments"
//   i18n.languageChanged()         the language changed: the hosting forgets its
//                                  language code and the player reloads its strings
//                                  and marks the view dirty ("language"); null
//   i18n.setLanguage(...)          does nothing; null
// Every other name reads as invalid; writes are refused.
#include "core/node.h"

class I18NRootNode : public Node
{
public:
    // 512 for "translate", "languageChanged" and "setLanguage"; else 1.
    unsigned int getSupportedTypes(const QString &name) override;
    // VARIANT_INVALID.
    variant getNativeProperty(const QString &name) override;
    // False.
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    // "I18NRootNode".
    QString getName() override;
    int getChildCount() override { return 0; }
    variant getChild(int) override { return VARIANT_NULL; }

private:
    static variant translate(int argc, const variant *argv);
    static void languageChanged();
};
