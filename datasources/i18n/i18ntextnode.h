#pragma once
// The common part of the translatable texts that scripts fill with arguments
// (I18NTranslationNode, I18NLookupNode): the owned argument list, its "arg" and
// the text of the arguments.
//
// Ownership: the node owns copies of its arguments. So that no cycle of nodes keeps
// itself alive, setArguments stores as text, at that moment, any text-node argument
// that leads back to this node through its own arguments (this node itself
// included): t.arg(t) gives t its own text of the moment as the argument.
//
// Nesting: a node argument contributes its own text form; beyond a depth of
// kMaxArgumentDepth nested text nodes, a text-node argument contributes its key,
// unfilled, so that no chain of arguments recurses without bound.
#include "core/node.h"

#include <QString>
#include <QStringList>

class I18NTextNode : public Node
{
public:
    // The depth of nested node arguments filled in before keys take their place.
    static constexpr int kMaxArgumentDepth = 8;
    // The longest text a filling makes, in UTF-16 units; what would go beyond is
    // cut, with one log line. Depth alone does not bound the size: eight levels of
    // a text that repeats its marker ten times would make a hundred million.
    static constexpr int kMaxTextLength = 65536;

    ~I18NTextNode() override;

    // The script face both kinds share: 512 for "arg", else 128 (a string) although
    // reads answer nothing; writes are refused; no children.
    unsigned int getSupportedTypes(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    int getChildCount() override { return 0; }
    variant getChild(int) override { return VARIANT_NULL; }

    // Replaces the argument list by copies of the arguments (none: empty).
    void setArguments(int argc, const variant *argv);
    // The key that stands for the node's text when arguments nest too deep.
    virtual QString key() const = 0;

    // Fills the place markers of a text with the arguments in one pass: the
    // lowest-numbered marker (%1 to %99) with the first argument, the next with the
    // second, and so on; markers beyond the arguments, and arguments beyond the
    // markers, are left as they are. A marker inside an argument stays as it is.
    // The result ends at kMaxTextLength (logged once per process).
    static QString fillMarkers(const QString &text, const QStringList &arguments);

    int mArgCount = 0;
    variant *mArgs = nullptr; // mArgCount values, owned

protected:
    // The text of each argument, with the nesting guard; a node met more than
    // once in one filling (shared arguments) is made into text once.
    QStringList argumentTexts() const;

private:
    // Whether this node's arguments lead to the target (through text nodes).
    bool reaches(const I18NTextNode *target) const;
};
