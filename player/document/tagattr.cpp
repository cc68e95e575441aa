#include "player/document/tagattr.h"

#include "player/document/playerlink.h"
#include "player/document/scripthandle.h"
#include "player/document/tag.h"
#include "player/document/vocabulary.h"
#include "core/node.h"

#include <QTextStream>

variant TagAttr::getValueAsVariant(bool evaluateNow)
{
    switch (mMode) {
    case LITERAL:
        return variant(mExpr);
    case EVAL_ONCE:
        if (!mStringValue) {
            mStringValue.emplace();
            evaluate();
        }
        return mValue;
    case EVAL_ALWAYS:
        if (!mStringValue) {
            mStringValue.emplace();
            evaluate();
        } else if (evaluateNow) {
            evaluate();
        }
        return mValue;
    default:
        return VARIANT_INVALID;
    }
}

QString TagAttr::getValueAsString(bool evaluateNow)
{
    switch (mMode) {
    case LITERAL:
        return mExpr;
    case EVAL_ONCE:
    case EVAL_ALWAYS:
        getValueAsVariant(evaluateNow);
        // A script may have stored this attribute anew while it ran: answer what
        // the value holds now.
        if (mMode == LITERAL)
            return mExpr;
        return mStringValue.value_or(QString());
    default:
        return QString();
    }
}

void TagAttr::evaluate()
{
    if (!isExpression())
        return;
    if (mEvaluated && mMode != EVAL_ALWAYS)
        return;
    // An expression that reads its own attribute (directly or through others) would
    // evaluate itself without end; the inner read answers the last value instead.
    if (mState.running)
        return;
    mState.running = true;
    mState.replaced = false;
    // The local reference keeps the script alive while it runs, even when the
    // script stores this attribute anew and so replaces this value's script.
    std::shared_ptr<ScriptHandle> script = mScript ? mScript : compile();
    variant result = mValue;
    if (script)
        script->eval(result);
    const bool replaced = mState.replaced;
    mState.running = false;
    mState.replaced = false;
    if (replaced)
        return; // the value stored meanwhile stands as it was stored
    mScript = script;
    mValue = result;
    mStringValue = getValueAsStringInternal();
    mEvaluated = true;
}

// An expression is compiled under the view's URI and the tag's line; without a view
// context there is no source name, and nothing is compiled (the next evaluation of
// an EVAL_ALWAYS value tries again).
std::shared_ptr<ScriptHandle> TagAttr::compile() const
{
    Node *viewContext = PlayerLink::get()->currentViewContext();
    if (!viewContext)
        return nullptr;
    const variant viewUri = viewContext->getNativeProperty(VC_VIEWURI);
    if (!(viewUri.type() & VARIANT_TYPE_STRING))
        return nullptr;
    const int line = mTag ? mTag->getLine() : 0;
    ScriptHandle script = ScriptHandle::load(mExpr, viewUri.text(), line);
    if (!script)
        return nullptr;
    return std::make_shared<ScriptHandle>(std::move(script));
}

QString TagAttr::getValueAsStringInternal() const
{
    if (mValue.type() == VARIANT_TYPE_NODE)
        return QString();
    return mValue.toString();
}

bool TagAttr::isCompiled() const
{
    return mScript && *mScript;
}

void *TagAttr::getScriptHandle() const
{
    return mScript ? mScript->get() : nullptr;
}

QTextStream &operator<<(QTextStream &out, const TagAttr &attr)
{
    out << attr.mExpr;
    if (attr.mStringValue)
        out << " (as string:'" << *attr.mStringValue << "')";
    return out;
}
