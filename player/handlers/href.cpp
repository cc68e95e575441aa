#include "player/handlers/href.h"

#include "player/handlers/hrefparameters.h"

#include "player/document/playerlink.h"
#include "player/document/scriptliteral.h"
#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"
#include "core/node.h"
#include "core/veskuri.h"

namespace {

const QString kViewUriBase = QStringLiteral("viewUriBase");

// The value of a "setProperty" as script code: an expression as written, a literal
// as a string literal; an empty value of either kind as the empty string.
QString valueCode(Tag *parameter)
{
    const QString text = parameter->getAttributeExpr(ATTR_VALUE);
    if (text.isEmpty())
        return scriptStringLiteral(QString());
    const TagAttr *value = parameter->findAttribute(ATTR_VALUE);
    if (value && value->isExpression())
        return text;
    return scriptStringLiteral(text);
}

HrefParameter parameterOf(Tag *tag, const QString &name)
{
    HrefParameter parameter;
    parameter.name = name;
    parameter.context = tag->getAttribute(ATTR_CONTEXT, true);
    parameter.passesIn = tag->findAttribute(ATTR_VALUE) != nullptr;
    if (parameter.passesIn)
        parameter.valueCode = valueCode(tag);
    parameter.takesBack = tag->findAttribute(ATTR_RESULT) != nullptr;
    if (parameter.takesBack)
        parameter.result = tag->getAttributeExpr(ATTR_RESULT);
    return parameter;
}

// A text that received nothing goes in as a null string.
variant textValue(const QString &text)
{
    return variant(text.isEmpty() ? QString() : text);
}

} // namespace

Href::Href() = default;

Href::~Href() = default;

Tag *Href::createTag()
{
    return new Href;
}

unsigned int Href::getSupportedTypes(const QString &name)
{
    if (name == ATTR_URI)
        return VARIANT_TYPE_STRING;
    return MetaBase::getSupportedTypes(name);
}

void Href::doSetup()
{
    if (mSetupState == SetupState::None)
        return;
    if (mSetupState == SetupState::NotLookedUp) {
        mSetupText = getAttributeExpr(ATTR_SETUP);
        if (mSetupText.isNull()) {
            mSetupState = SetupState::None;
            return;
        }
        // A script that does not compile leaves an empty holder: nothing runs, now or
        // later.
        mSetup = ScriptHandle::load(mSetupText, QString(), 0);
        mSetupState = SetupState::Loaded;
    }
    variant ignored;
    mSetup.eval(ignored);
}

VeskUri *Href::getUri()
{
    const QString text = getAttribute(ATTR_URI, true);
    if (!mUri) {
        mUri = std::make_unique<VeskUri>(text);
        if (mUri->mRelative) {
            if (Node *context = PlayerLink::get()->currentViewContext()) {
                const variant base = context->getNativeProperty(kViewUriBase);
                if (base.type() == VARIANT_TYPE_STRING && !base.text().isEmpty())
                    mUri->setBase(base.text());
            }
        }
        return mUri.get();
    }
    VLOG(kAplogTraceLevel, "New URI= %s, Old Uri=%s\n", qPrintable(text), qPrintable(mUri->mUri));
    // The URI keeps its text trimmed. An empty text must empty it too (set leaves
    // a URI alone for an empty text), or the href would follow its old target.
    if (text.trimmed().isEmpty())
        mUri->reset();
    else if (text.trimmed() != mUri->mUri)
        mUri->set(text);
    return mUri.get();
}

void Href::setProperties()
{
    const QList<Tag *> parameters = findChildTags(TAG_SET_PROPERTY.toLatin1().constData());
    if (parameters.isEmpty())
        return;

    HrefParameterTexts texts;
    for (Tag *parameter : parameters) {
        // A parameter without a name ends the list; so does an empty name, which
        // would make the whole script a syntax error.
        const QString name = parameter->findAttribute(ATTR_NAME)
                                 ? parameter->getAttribute(ATTR_NAME, true)
                                 : QString();
        if (name.isEmpty()) {
            VLOG(4, "Href %s: a parameter without a name ends its parameters\n",
                 qPrintable(getAttribute(ATTR_URI, false)));
            break;
        }
        addHrefParameter(parameterOf(parameter, name), texts);
    }
    VLOG(kAplogTraceLevel, "IN Params Expression is %s\n", qPrintable(texts.in));
    VLOG(kAplogTraceLevel, "OUT Params Expression is %s\n", qPrintable(texts.out));

    Node *context = PlayerLink::get()->currentViewContext();
    if (!context) {
        VLOG(4, "Href: no view context for the parameters of %s\n",
             qPrintable(getAttribute(ATTR_URI, false)));
        return;
    }
    context->setNativeProperty(VC_CALL_PARAMS, textValue(texts.in));
    context->setNativeProperty(VC_RETURN_PARAMS, textValue(texts.out));
    context->setNativeProperty(VC_NATIVE_CALL_PARAMS, textValue(texts.nativeIn));
    context->setNativeProperty(VC_NATIVE_RETURN_PARAMS, textValue(texts.nativeOut));
}
