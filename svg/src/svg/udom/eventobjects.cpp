#include "svg/udom/eventobjects.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/eventimp.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgnode.h"
#include "svg/udom/svgtypes.h"
#include "svg/udom/timerimp.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/xmlelement.h"

using namespace UDom;
using TIRN::MMS::Event;

namespace {

/* A target of the event by its kind: an element object (null without an
 * element), a timer object, or undefined. */
KJS::JSValue *targetValue(const Event *event, void *target)
{
    if (event->targetKind == Event::TARGET_ELEMENT)
        return ElementImp::wrap(SVGNode::addRef(static_cast<TIRN::XML::XMLElement *>(target)));
    if (event->targetKind == Event::TARGET_TIMER) {
        TimerImp *timer = TimerImp::wrap(static_cast<TIRN::MMS::Timer *>(target));
        return timer ? static_cast<KJS::JSValue *>(timer) : KJS::jsNull();
    }
    return KJS::jsUndefined();
}

} // namespace

const KJS::ClassInfo *EventImp::classInfo() const
{
    return &eventImpClassInfo;
}

KJS::JSValue *EventImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mEvent)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "type")
        return asciiValue(getEventType(mEvent));
    if (name == "target")
        return targetValue(mEvent, mEvent->target);
    if (name == "currentTarget")
        return targetValue(mEvent, mEvent->currentTarget);
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

const KJS::ClassInfo *MouseEventImp::classInfo() const
{
    return &mouseEventImpClassInfo;
}

KJS::JSValue *MouseEventImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    const Event *record = event();
    if (!record)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "screenX")
        return numberValue(record->screenX);
    if (name == "screenY")
        return numberValue(record->screenY);
    if (name == "clientX")
        return numberValue(record->clientX);
    if (name == "clientY")
        return numberValue(record->clientY);
    /* Which button was pressed is not told. */
    if (name == "button")
        return KJS::jsNumber(0);
    return EventImp::read(exec, name);
}

const KJS::ClassInfo *KeyEventImp::classInfo() const
{
    return &keyEventImpClassInfo;
}

KJS::JSValue *KeyEventImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    const Event *record = event();
    if (!record)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* The host's numeric key code, not a key name. */
    if (name == "keyIdentifier")
        return numberValue((int32_t)record->keyIdentifier);
    return EventImp::read(exec, name);
}

const KJS::ClassInfo *ConnectionEventImp::classInfo() const
{
    return &connectionEventImpClassInfo;
}

KJS::JSValue *ConnectionEventImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!event())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "NO_ERR")
        return KJS::jsNumber(0);
    if (name == "NETWORK_ERR")
        return KJS::jsNumber(1);
    /* Nothing is ever received: no error and no data. */
    if (name == "errorCode")
        return KJS::jsNumber(0);
    if (name == "receivedData")
        return KJS::jsNull();
    return EventImp::read(exec, name);
}
