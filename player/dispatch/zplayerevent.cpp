#include "player/dispatch/zplayerevent.h"

#include "player/dispatch/statusbareventdata.h"

#include "core/ipc/rawbytes.h"

bool isZPlayerEventType(int type)
{
    switch (type) {
    case DisposeTagEventType:
    case EvalScriptEventType:
    case PostedEventType:
    case DeleteMainWidgetEventType:
    case HrefEventType:
    case StatusBarEventType:
    case HandlerEventType:
    case CallNativeEventType:
    case SkinChangeEventType:
    case RewindEventType:
    case LinkEndedEventType:
        return true;
    default:
        return false;
    }
}

ZPlayerEvent::ZPlayerEvent(int type, const QString &name, int contextId)
    : QEvent(QEvent::Type(type)), mName(name), mContextId(contextId)
{
}

ZPlayerEvent::~ZPlayerEvent()
{
    // Decoded arguments may hold raw-byte buffers, which the array owns.
    freeRawArguments(mArgs, mArgs ? mArgc : 0);
    delete[] mArgs;
}

ZUriPlayerEvent::ZUriPlayerEvent(const VeskUri &uri, bool startFlow, int contextId)
    : ZPlayerEvent(HrefEventType, QString(), contextId), mStartFlow(startFlow), mUri(uri)
{
}

ZUriPlayerEvent::~ZUriPlayerEvent() = default;

StatusBarEvent::StatusBarEvent(StatusBarEventData *data) : DataEvent(StatusBarEventType, data)
{
}

StatusBarEvent::~StatusBarEvent()
{
    if (mOwnsData)
        delete statusData();
}

StatusBarEventData *StatusBarEvent::takeData()
{
    mOwnsData = false;
    return statusData();
}
