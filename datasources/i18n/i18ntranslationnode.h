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
// A node argument contributes its own text form; beyond a depth of 8 nested
// translation nodes, a node argument contributes its key, unfilled.
//
// Script face: "arg" (any arguments) replaces the argument list and answers this
// same node; every other name reads as a string type but answers
// VARIANT_INVALID, and writes are refused.
//
// Ownership: the node owns copies of its arguments. So that no cycle of nodes keeps
// itself alive, "arg" stores as text, at that moment, any translation-node argument
// that leads back to this node through its own arguments (this node itself
// included): t.arg(t) gives t its own text of the moment as the argument.
#include "core/node.h"

#include <QString>
#include <QVector>

class I18NTranslationNode : public Node
{
public:
    // The depth of nested node arguments filled in before keys take their place.
    static constexpr int kMaxArgumentDepth = 8;

    I18NTranslationNode(const QString &key, const QString &comment);
    ~I18NTranslationNode() override;

    // 512 for "arg", else 128.
    unsigned int getSupportedTypes(const QString &name) override;
    // VARIANT_INVALID.
    variant getNativeProperty(const QString &name) override;
    // False.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // "arg": see above; anything else VARIANT_NULL.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // "i18nTranslationNode".
    QString getName() override;
    int getChildCount() override { return 0; }
    variant getChild(int) override { return VARIANT_NULL; }
    // The translation (translate()).
    QString toString() override;

    QString translate() const;

    // Fills the place markers of a text with the arguments in one pass: the
    // lowest-numbered marker (%1 to %99) with the first argument, the next with the
    // second, and so on; markers beyond the arguments, and arguments beyond the
    // markers, are left as they are.
    static QString fillMarkers(const QString &text, const QStringList &arguments);

    // How many translation nodes exist right now.
    static int liveCount();

    QString mKey;
    QString mComment;
    int mArgCount = 0;
    variant *mArgs = nullptr; // mArgCount values, owned

private:
    // Whether this node's arguments lead to the target (through translation nodes).
    bool reaches(const I18NTranslationNode *target) const;
    QString argumentText(const variant &value) const;
};
