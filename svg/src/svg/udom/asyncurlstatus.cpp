#include "svg/udom/asyncurlstatus.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/svgtypes.h"

#include <kjs/list.h>

using namespace UDom;

const KJS::ClassInfo *AsyncURLStatusImp::classInfo() const
{
    return &asyncURLStatusImpClassInfo;
}

KJS::JSValue *AsyncURLStatusImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mStatus)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "success")
        return KJS::jsBoolean(mStatus->success);
    /* Mend: the texts come back whole; counting them in 16 bits would cut a
     * content of 65536 units or more to its length modulo 65536. */
    if (name == "contentType")
        return KJS::jsString(mStatus->contentType);
    if (name == "content")
        return KJS::jsString(mStatus->content);
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

KJS::JSObject *AsyncURLStatusConstructor::construct(KJS::ExecState *exec, const KJS::List &args)
{
    AsyncURLStatus *status = nullptr;
    if (args.size() == 3 && KJS::JSValue::isBoolean(args[0]) && KJS::JSValue::isString(args[1]) &&
        KJS::JSValue::isString(args[2])) {
        status = new AsyncURLStatus;
        status->success = KJS::JSValue::toUInt32(args[0], exec) != 0;
        status->contentType = KJS::JSValue::toString(args[1], exec);
        status->content = KJS::JSValue::toString(args[2], exec);
    }
    return new AsyncURLStatusImp(status);
}
