// The navigation gate and what runs behind it: the href throttle, running a request
// by its scheme, native calls through the "uiproxy" data source, and the native part
// of the script method "href" (a callee context with the IN values, the caller's
// return-value text and return context).
#include "player/player.h"

#include "player/handlers/href.h"
#include "player/handlers/hrefparameters.h"
#include "player/document/scripthandle.h"
#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "zscript/scripting.h"

#include <QRegularExpression>

#include <chrono>

namespace {

const QString kCallNative = QStringLiteral("_call_native");
const QString kViewContextName = QStringLiteral("vc");
const QString kDefaultContext = QStringLiteral("view");

// A flag that scripts or the player stored: a boolean, or a non-zero integer.
bool isSet(const variant &value)
{
    if (value.type() == VARIANT_TYPE_BOOL)
        return value.boolValue();
    return value.type() == VARIANT_TYPE_INT && value.intValue() != 0;
}

// Neither invalid nor null.
bool isUsable(const variant &value)
{
    return !(value.type() & (VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL));
}

qint64 systemMonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What a native URI may call: identifiers separated by "/", after the two slashes
// that begin its path. Anything else would be pasted into script code.
bool isCallablePath(const QString &path)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_]*)*$"));
    return pattern.match(path).hasMatch();
}

QString textOf(Node *context, const QString &name)
{
    const variant value = context ? context->getNativeProperty(name) : VARIANT_NULL;
    return value.type() == VARIANT_TYPE_STRING ? value.text() : QString();
}

// One script text run in the global script context; its errors are the engine's to
// report.
void runScriptText(const QString &text)
{
    variant ignored;
    ScriptHandle script(
        Scripting::getScripting()->loadAndEvalScript(text, text.length(), ignored, QString(), 0));
}

} // namespace

void Player::setHrefClock(MonotonicClock clock)
{
    mHrefClock = std::move(clock);
}

variant Player::href(int argc, variant *argv)
{
    if (argc < 2 || !argv)
        return VARIANT_INVALID;
    if (argc > 2)
        setupNativeHref(argc, argv);
    const QString text = argv[0].type() == VARIANT_TYPE_STRING ? argv[0].text() : QString();
    hrefUri(VeskUri(text), isSet(argv[1]));
    return VARIANT_NULL;
}

void Player::hrefUri(const VeskUri &uri, bool startFlow)
{
    // Monotonic and 64-bit: a clock set back, or a long uptime, never blocks
    // navigation.
    const qint64 now = mHrefClock ? mHrefClock() : systemMonotonicMs();
    if (hrefTimeSet()) {
        const qint64 elapsed = now - mHrefTime;
        // A clock that went back (only a replaced one can) says nothing about the
        // pending request: the new one goes on.
        if (elapsed >= 0 && elapsed <= kHrefThrottleMs)
            return;
        clearHrefTime();
    }
    mHrefTime = now;
    mHrefPending = true;
    setHrefType(uri.mScheme == VeskUri::SchemeNative ? HrefNative : HrefDocument);
    postToZPlayer(new ZUriPlayerEvent(uri, startFlow, mContextId));
}

void Player::executeHref(VeskUri &uri, bool startFlow, Tag *href)
{
    if (uri.mUri.isEmpty())
        return;
    VLOG(8, "Player: URI to execute %s\n", qPrintable(uri.getPath()));
    switch (uri.mScheme) {
    case VeskUri::SchemeLocal:
    case VeskUri::SchemeView:
    case VeskUri::SchemeFile:
        if (auto *hrefTag = dynamic_cast<Href *>(href))
            hrefTag->setProperties();
        view(uri, startFlow);
        break;
    case VeskUri::SchemeNav:
        processNavURI(uri);
        break;
    case VeskUri::SchemeNative:
        processNativeURI(uri);
        clearPostponedKeys();
        break;
    case VeskUri::SchemeExit:
        exit();
        break;
    default:
        VLOG(4, "Unexpected URI: %s\n", qPrintable(uri.getPath()));
        break;
    }
}

void Player::processNavURI(const VeskUri &uri)
{
    if (uri.mNavType == VeskUri::NavBack)
        back();
    else if (uri.mNavType == VeskUri::NavEndFlow)
        endFlow();
}

void Player::processNativeURI(const VeskUri &uri)
{
    const QString path = uri.getPath();
    VLOG(8, "Input URI: %s\n", qPrintable(path));
    // The path of a native URI is everything after the colon: two slashes, then the
    // names.
    const QString names = path.startsWith(QLatin1String("//")) ? path.mid(2) : QString();
    if (!isCallablePath(names)) {
        VLOG(4, "Unexpected URI: %s\n", qPrintable(path));
        return;
    }

    const QString in = textOf(mVc, VC_NATIVE_CALL_PARAMS);
    const QString out = textOf(mVc, VC_NATIVE_RETURN_PARAMS);
    VLOG(8, "Native IN Params : %s\n", qPrintable(in));
    VLOG(8, "Native OUT Params : %s\n", qPrintable(out));

    QString call;
    if (!out.isEmpty())
        call = out + QLatin1Char('=');
    call += QStringLiteral("uiproxy.") + QString(names).replace(QLatin1Char('/'), QLatin1Char('.'));
    // Each IN value is followed by a comma; the last one is not an argument.
    call += QLatin1Char('(') + (in.isEmpty() ? QString() : in.left(in.size() - 1)) +
            QLatin1Char(')');
    VLOG(8, "Function to Execute : %s\n", qPrintable(call));

    setCallNative(true);
    runScriptText(call);
}

void Player::setupNativeHref(int argc, variant *argv)
{
    Node *caller = mVc;
    // Nothing would ever adopt a callee context without a view to call from.
    if (!caller) {
        VLOG(4, "Player::setupNativeHref: no current view; the native parameters are dropped\n");
        return;
    }
    // A callee context left by an earlier native href that opened no view goes first,
    // so that the history ends with the caller.
    dropTrailingViewlessContexts();

    const variant callee(static_cast<Node *>(new MemNode(kViewContextName)));
    append(mViewHistory, callee);
    caller->setNativeProperty(VC_NEXT_VIEW, callee);

    QString returnText;
    const variant returnContext = argv[2];
    if (isUsable(returnContext)) {
        caller->setNativeProperty(VC_RETURN_CONTEXT, returnContext);
        Node *context = returnContext.nodeValue();
        if (!context)
            return;
        const QString result = context->getProperty(QStringLiteral("result")).toString();
        const QString name = context->getProperty(QStringLiteral("name")).toString();
        // Without both, the statement would be a syntax error that loses every other
        // return value; the return context itself still takes the return over.
        if (result.isEmpty() || name.isEmpty())
            VLOG(4, "Player::href: the return context has no name or no result; it receives no value\n");
        else if (!isScriptPropertyPath(result) || !isScriptIdentifier(name))
            VLOG(4, "Player::href: the return context's result %s or name %s is no script name; it receives no value\n",
                 qPrintable(result), qPrintable(name));
        else
            returnText = QStringLiteral("view._returnContext.") + result +
                         QStringLiteral("=view._nextView.") + name + QStringLiteral(";\n");
    }

    for (int i = 3; i < argc; ++i) {
        Node *parameter = argv[i].nodeValue();
        const QString name =
            parameter ? parameter->getProperty(QStringLiteral("name")).toString() : QString();
        if (name.isEmpty())
            return;
        QString context = parameter->getProperty(QStringLiteral("context")).toString();
        if (context.isEmpty())
            context = kDefaultContext;
        const variant value = parameter->getProperty(QStringLiteral("value"));
        const variant result = parameter->getProperty(QStringLiteral("result"));
        // Only a value: IN; only a result: OUT; both, or neither: IN and OUT. A
        // statement without a result to assign to would be a syntax error that loses
        // every other return value, so a parameter with neither passes only its value.
        const bool onlyOut = isUsable(result) && !isUsable(value);
        if (!onlyOut)
            callee.nodeValue()->setNativeProperty(name, value);
        if (!isUsable(result) || result.toString().isEmpty())
            continue;
        // Pasted into the return text as code: only script names go in.
        if (!isScriptIdentifier(name) || !isScriptPropertyPath(context) ||
            !isScriptPropertyPath(result.toString())) {
            VLOG(4, "Player::href: the parameter %s (context %s, result %s) is not made of script names; nothing is taken back\n",
                 qPrintable(name), qPrintable(context), qPrintable(result.toString()));
            continue;
        }
        returnText += context + QLatin1Char('.') + result.toString() +
                      QStringLiteral("=view._nextView.") + name + QStringLiteral(";\n");
    }
    caller->setNativeProperty(VC_RETURN_PARAMS, variant(returnText));
}

void Player::setCallNative(bool called)
{
    if (mVc)
        mVc->setNativeProperty(kCallNative, variant(called));
}

bool Player::getCallNative()
{
    return mVc && isSet(mVc->getNativeProperty(kCallNative));
}
