#include "svg/udom/eventobjects.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/eventimp.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgtypes.h"

using namespace UDom;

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
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

const KJS::ClassInfo *MouseEventImp::classInfo() const
{
    return &mouseEventImpClassInfo;
}

const KJS::ClassInfo *KeyEventImp::classInfo() const
{
    return &keyEventImpClassInfo;
}
