#include "datasources/statusbar/statusbarrootnode.h"

#include "datasources/statusbar/systeminfonode.h"

namespace {

const QString kSystemInfo = QStringLiteral("systeminfo");

} // namespace

StatusBarRootNode::StatusBarRootNode()
{
    mSystemInfo = new SystemInfoNode;
    static_cast<Node *>(mSystemInfo)->ref();
    mChildCount = 1;
}

StatusBarRootNode::~StatusBarRootNode()
{
    static_cast<Node *>(mSystemInfo)->deref();
    mSystemInfo = nullptr;
}

unsigned int StatusBarRootNode::getSupportedTypes(const QString &name)
{
    return name == kSystemInfo ? VARIANT_TYPE_NODE : VARIANT_TYPE_INVALID;
}

variant StatusBarRootNode::getNativeProperty(const QString &name)
{
    if (name == kSystemInfo)
        return variant(static_cast<Node *>(mSystemInfo));
    return VARIANT_NULL;
}

bool StatusBarRootNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant StatusBarRootNode::callNative(const QString &, int, variant *)
{
    return VARIANT_NULL;
}

QString StatusBarRootNode::getName()
{
    return QString();
}

int StatusBarRootNode::getChildCount()
{
    return mChildCount;
}

variant StatusBarRootNode::getChild(int index)
{
    if (index == 0)
        return variant(static_cast<Node *>(mSystemInfo));
    return VARIANT_NULL;
}

bool StatusBarRootNode::isLeaf()
{
    return true;
}

QString StatusBarRootNode::getType()
{
    return QString();
}
