#include "datasources/uiproxy/uiproxynode.h"

#include "platformrecord.h"

namespace {

// The calls kept in the process: the most recent ones, so that a long run does not
// grow without bound.
constexpr int kKeptCalls = 64;

// An argument as a script would write it: strings quoted, everything else as text.
QString argumentText(const variant &argument)
{
    if (argument.type() == VARIANT_TYPE_STRING)
        return QLatin1Char('"') + argument.text() + QLatin1Char('"');
    if (argument.type() & (VARIANT_TYPE_NULL | VARIANT_TYPE_INVALID))
        return QStringLiteral("null");
    return argument.toString();
}

} // namespace

UIProxyNode::UIProxyNode(const QString &group) : mGroup(group)
{
}

QStringList &UIProxyNode::calls()
{
    static QStringList recorded;
    return recorded;
}

unsigned int UIProxyNode::getSupportedTypes(const QString &)
{
    return mGroup.isEmpty() ? VARIANT_TYPE_NODE : VARIANT_TYPE_METHOD;
}

variant UIProxyNode::getNativeProperty(const QString &name)
{
    if (!mGroup.isEmpty() || name.isEmpty())
        return VARIANT_INVALID;
    auto group = mGroups.find(name);
    if (group == mGroups.end())
        group = mGroups.insert(name, variant(static_cast<Node *>(new UIProxyNode(name))));
    return group.value();
}

bool UIProxyNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant UIProxyNode::callNative(const QString &name, int argc, variant *argv)
{
    if (mGroup.isEmpty())
        return VARIANT_INVALID;
    QStringList arguments;
    for (int i = 0; i < argc && argv; ++i)
        arguments.append(argumentText(argv[i]));
    const QString call = mGroup + QLatin1Char('.') + name + QLatin1Char('(') +
                         arguments.join(QLatin1Char(',')) + QLatin1Char(')');
    calls().append(call);
    while (calls().size() > kKeptCalls)
        calls().removeFirst();
    platformRecord(QByteArrayLiteral("uiproxy ") + call.toUtf8());
    return variant(call);
}

QString UIProxyNode::getName()
{
    return mGroup.isEmpty() ? QStringLiteral("uiproxy") : mGroup;
}
