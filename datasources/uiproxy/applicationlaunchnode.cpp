#include "datasources/uiproxy/applicationlaunchnode.h"

#include "amlauncherclient.h"

#include "core/aplogprintf.h"

namespace {

const QString kApplication = QStringLiteral("Application");
const QString kBrowser = QStringLiteral("Browser");

// Exactly one argument, a string (type code exactly 128).
bool holdsOneString(int argc, const variant *argv)
{
    return argc == 1 && argv && argv[0].type() == VARIANT_TYPE_STRING;
}

} // namespace

unsigned int ApplicationLaunchNode::getSupportedTypes(const QString &name)
{
    VLOG(7, "key value%s\n", qPrintable(name));
    return name == kApplication || name == kBrowser ? unsigned(VARIANT_TYPE_METHOD) : 1u;
}

variant ApplicationLaunchNode::getNativeProperty(const QString &)
{
    return VARIANT_INVALID;
}

bool ApplicationLaunchNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant ApplicationLaunchNode::callNative(const QString &name, int argc, variant *argv)
{
    VLOG(7, "action value%s\n", qPrintable(name));
    if (!holdsOneString(argc, argv) || (name != kApplication && name != kBrowser)) {
        VLOG(4, "Unknown action %s\n", qPrintable(name));
        return VARIANT_INVALID;
    }
    const QString text = argv[0].text();
    if (text.isEmpty())
        return variant(false);
    if (name == kApplication) {
        VLOG(7, "Launching Application: %s\n", qPrintable(text));
        // The launcher's answer plays no part: the request was made.
        AM_LauncherClient::launchAppObject(text, QString(), 0, true, true);
        return variant(true);
    }
    VLOG(7, "Launching Browser: %s\n", qPrintable(text));
    return variant(AM_LauncherClient::loadURL(text) == 0);
}

QString ApplicationLaunchNode::getName()
{
    return QStringLiteral("ApplicationLaunchNode");
}

int ApplicationLaunchNode::getChildCount()
{
    return 0;
}

variant ApplicationLaunchNode::getChild(int)
{
    return VARIANT_NULL;
}
