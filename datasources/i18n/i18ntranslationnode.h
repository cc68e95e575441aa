#pragma once
// A translatable text: a key with a comment and arguments, whose text form is the
// key's translation in the application's current language with the arguments
// filled into the place markers %1, %2, ... Because the translation is made each
// time the text is asked for, the node follows a change of language.
//
//   var t = i18n.translate("%1 of %2", "page numbers").arg(3, 7);
//   // t: "3 of 7" (in German "3 von 7")
//
// The text (translate()):
//   - "Error: I18NTranslationNode failed to get a valid Player" without a player,
//     "Error: I18NTranslationNode failed to get a valid ZApplication" without its
//     application object;
//   - else the translation in the context "QObject" of the key and comment (as
//     UTF-8: any application name survives the trip); when it is not empty, the
//     arguments fill the markers in one pass, the first argument the lowest-numbered
//     marker, so that a marker inside an argument stays as it is;
//   - an empty translation gives the comment when there is one, else the key,
//     unfilled.
// Arguments, their ownership and their nesting: see I18NTextNode.
//
// Script face: "arg" (any arguments) replaces the argument list and answers this
// same node; every other name reads as a string type but answers
// VARIANT_INVALID, and writes are refused.
#include "datasources/i18n/i18ntextnode.h"

#include <QString>

class I18NTranslationNode : public I18NTextNode
{
public:
    I18NTranslationNode(const QString &key, const QString &comment);
    ~I18NTranslationNode() override;

    // VARIANT_INVALID.
    variant getNativeProperty(const QString &name) override;
    // "arg": see above; anything else VARIANT_NULL.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // "i18nTranslationNode".
    QString getName() override;
    // The translation (translate()).
    QString toString() override;

    QString translate() const;
    // mKey.
    QString key() const override { return mKey; }

    // How many translation nodes exist right now.
    static int liveCount();

    QString mKey;
    QString mComment;
};
