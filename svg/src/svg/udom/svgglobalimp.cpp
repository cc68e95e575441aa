#include "svg/udom/svgglobalimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/connection.h"
#include "svg/udom/domexception.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/textencodings.h"
#include "svg/udom/timerimp.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/timers/timer.h"

#include <kjs/list.h>

#include <string.h>

using namespace UDom;

SVGGlobalImp *SVGGlobalImp::wrap(KJS::JSObject *documentObject, SVGGlobal global)
{
    SVGGlobalImp *imp = new SVGGlobalImp(documentObject, global);
    JsEngine *engine = global.document ? global.document->scriptEngine : nullptr;
    if (engine)
        imp->join(engine->mWrappers);
    else
        imp->nativeDied();
    return imp;
}

const KJS::ClassInfo *SVGGlobalImp::classInfo() const
{
    return &svgGlobalImpClassInfo;
}

void SVGGlobalImp::mark()
{
    KJS::JSObject::mark();
    if (mDocumentObject && !mDocumentObject->marked())
        mDocumentObject->mark();
}

KJS::JSValue *SVGGlobalImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    /* Every refusal here is 15, unknown names included. */
    if (!mGlobal.document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "document")
        return mDocumentObject ? static_cast<KJS::JSValue *>(mDocumentObject) : KJS::jsNull();
    if (KJS::JSObject *method = findMethod(name, SVGGlobalImp_createTimer_id, SVGGlobalImp_stringToBinary_id))
        return method;
    return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
}

namespace {

TIRN::MMS::Document *documentOf(KJS::JSObject *thisObject)
{
    SVGGlobalImp *imp = receiverOf<SVGGlobalImp>(thisObject, svgGlobalImpClassInfo);
    return imp ? imp->document() : nullptr;
}

TextEncoding encodingOf(KJS::ExecState *exec, KJS::JSValue *value)
{
    const KJS::UString name = KJS::JSValue::toString(value, exec);
    return encodingNamed(reinterpret_cast<const uint16_t *>(name.data()), (size_t)name.size());
}

} // namespace

KJS::JSValue *SVGGlobalImp_createTimer::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                       const KJS::List &args)
{
    TIRN::MMS::Document *document = documentOf(thisObject);
    if (!document || args.size() != 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* No type check: a string counts as the number it reads as, anything
     * else that is no number as 0. */
    const uint32_t delay = KJS::JSValue::toUInt32(args[0], exec);
    const uint32_t repeatInterval = KJS::JSValue::toUInt32(args[1], exec);
    TIRN::MMS::Timer *timer = document->createTimer();
    if (!timer)
        return KJS::jsNull();
    timer->mDelay = delay;
    timer->mRepeatInterval = repeatInterval;
    return TimerImp::wrap(timer);
}

KJS::JSValue *SVGGlobalImp_createConnection::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                            const KJS::List &)
{
    if (!documentOf(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return new ConnectionImp(new Connection());
}

KJS::JSValue *SVGGlobalImp_binaryToString::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                          const KJS::List &args)
{
    if (!documentOf(thisObject) || args.size() != 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *bytes = valueToAscii(exec, args[0]);
    const TextEncoding encoding = encodingOf(exec, args[1]);
    /* Mend: the text comes back whole; counting it in 16 bits would cut a
     * result of 65536 units or more to its length modulo 65536. */
    const std::u16string text = decodeBytes(bytes, bytes ? strlen(bytes) : 0, encoding);
    delete[] bytes;
    return KJS::jsString(KJS::UString(reinterpret_cast<const KJS::UChar *>(text.data()), (int)text.size()));
}

KJS::JSValue *SVGGlobalImp_stringToBinary::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                          const KJS::List &args)
{
    if (!documentOf(thisObject) || args.size() != 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const KJS::UString text = KJS::JSValue::toString(args[0], exec);
    const TextEncoding encoding = encodingOf(exec, args[1]);
    const std::string bytes = encodeUnits(reinterpret_cast<const uint16_t *>(text.data()), (size_t)text.size(),
                                          encoding);
    return asciiValue(bytes.c_str());
}
