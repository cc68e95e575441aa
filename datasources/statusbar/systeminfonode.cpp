#include "datasources/statusbar/systeminfonode.h"

#include "datasources/statusbar/inputproperties.h"
#include "datasources/statusbar/statusbareventdata.h"

#include "core/aplogprintf.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

namespace {

int gLiveNodes = 0;
const QString kInput = QStringLiteral("input");

} // namespace

SystemInfoNode::SystemInfoNode() : mInput(new InputProperties)
{
    mInput->ref();
    ++gLiveNodes;
}

SystemInfoNode::~SystemInfoNode()
{
    mInput->deref();
    --gLiveNodes;
}

unsigned int SystemInfoNode::getSupportedTypes(const QString &name)
{
    return name == kInput ? unsigned(VARIANT_TYPE_NODE) : Node::getSupportedTypes(name);
}

variant SystemInfoNode::getNativeProperty(const QString &name)
{
    return name == kInput ? variant(static_cast<Node *>(mInput)) : Node::getNativeProperty(name);
}

QString SystemInfoNode::getName()
{
    return QString();
}

variant SystemInfoNode::getChild(int)
{
    return VARIANT_NULL;
}

int SystemInfoNode::liveCount()
{
    return gLiveNodes;
}

void SystemInfoNode::postUIEvent(int eventType, int value, Node *node)
{
    postUIEvent(eventType, value, QStringLiteral(""), node);
}

void SystemInfoNode::postUIEvent(int eventType, int value, const QString &icon, Node *node)
{
    VLOG(7, "postUIEvent type %d value %d icon %s\n", eventType, value, qPrintable(icon));
    postToZPlayer(new StatusBarEvent(new StatusBarEventData(eventType, value, icon, node)));
}
