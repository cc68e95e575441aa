#pragma once
// One attribute value of a VESK element: plain text, or a script expression that is
// evaluated when the attribute is read.
//
// The document writes an expression by putting dollar signs before it:
//   label="Hello"          LITERAL (10)      the text itself, never evaluated
//   label="$user.name"     EVAL_ONCE (20)    evaluated on the first read, kept for good
//   label="$$clock.time"   EVAL_ALWAYS (30)  evaluated on the first read and again on
//                                            every read that asks for evaluation
// (Tag::convertToTagAttr makes the value from the source text.)
//
// An expression is compiled once, on its first evaluation, with the current view
// context's "viewUri" as its source name and the owning tag's source line as its
// first line; later evaluations run the compiled form again. While the player has no
// view context nothing is compiled or evaluated and the value stays what it was.
// The value keeps its own type (number, boolean, node ...); its text is cached
// beside it so that string reads do not convert again.
//
// Copies share the compiled expression, which is unloaded once, when the last copy
// goes. GUI thread only.
#include "core/variant.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QTextStream;
class ScriptHandle;
class Tag;

class TagAttr
{
public:
    enum AttrMode {
        NO_MODE = 0, // a default-constructed value: null string, VARIANT_INVALID
        LITERAL = 10,
        EVAL_ONCE = 20,
        EVAL_ALWAYS = 30,
    };

    TagAttr() = default;
    TagAttr(QString expr, AttrMode mode) : mMode(mode), mExpr(std::move(expr)) {}

    // The value: a literal as a string variant; an expression's last value (see the
    // modes above for when it is evaluated); VARIANT_INVALID without a mode.
    variant getValueAsVariant(bool evaluate);
    // The value as text: a literal's text; an expression's cached text (null for a
    // node value); a null string without a mode.
    QString getValueAsString(bool evaluate);

    // Evaluates the expression into the value and its cached text. An EVAL_ONCE
    // expression is evaluated at most once; literals have nothing to evaluate.
    void evaluate();

    // The text of the last value: variant::toString, or null for a node value.
    QString getValueAsStringInternal() const;

    AttrMode getMode() const { return mMode; }
    bool isExpression() const { return mMode == EVAL_ONCE || mMode == EVAL_ALWAYS; }
    // The expression (modes 20 and 30) or the literal text (mode 10).
    const QString &getExpr() const { return mExpr; }
    bool isEvaluated() const { return mEvaluated; }
    // Whether the expression was compiled, and its script handle (null when not),
    // for diagnostics and tests.
    bool isCompiled() const;
    void *getScriptHandle() const;

    // The tag that owns the value (its source line is the expression's first line).
    Tag *getTag() const { return mTag; }
    void setTag(Tag *tag) { mTag = tag; }

    friend QTextStream &operator<<(QTextStream &out, const TagAttr &attr);

private:
    // Whether an evaluation of this value is running, and whether the value was
    // stored anew meanwhile (a script may write the very attribute it computes).
    // Copies start idle; assigning over a running value marks it replaced.
    struct EvaluationState
    {
        bool running = false;
        bool replaced = false;
        EvaluationState() = default;
        EvaluationState(const EvaluationState &) {}
        EvaluationState &operator=(const EvaluationState &)
        {
            replaced = running;
            return *this;
        }
    };

    std::shared_ptr<ScriptHandle> compile() const;

    // The small fields first, together: a value then fits the allocator's smallest
    // size classes in the tag's attribute map.
    AttrMode mMode = NO_MODE;
    bool mEvaluated = false;
    EvaluationState mState;
    QString mExpr;
    // The text of the last value; absent until the first read of an expression.
    std::optional<QString> mStringValue;
    variant mValue;
    // The compiled expression, shared by copies of this value.
    std::shared_ptr<ScriptHandle> mScript;
    Tag *mTag = nullptr; // not owned
};

// Writes the expression, then " (as string:'", the cached text and "')" when a
// cached text exists.
QTextStream &operator<<(QTextStream &out, const TagAttr &attr);
