#include "svg/udom/eventimp.h"

#include "svg/udom/eventobjects.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/scriptthread.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventnames.h"
#include "svg/namespaces/core/model/xmlelement.h"

#include <kjs/JSLock.h>

using TIRN::MMS::Event;

namespace {

typedef KJS::JSObject *(*CustomEventFactory)(Event *event);

/* The host's factory for a custom event aimed at an element of a document
 * with an engine, or null. */
CustomEventFactory customFactoryFor(const Event *event)
{
    if (event->code != Event::HOST_CUSTOM || event->targetKind != Event::TARGET_ELEMENT || !event->target)
        return nullptr;
    TIRN::MMS::Document *document = static_cast<TIRN::XML::XMLElement *>(event->target)->ownerDocument;
    if (!document || !document->scriptEngine)
        return nullptr;
    return reinterpret_cast<CustomEventFactory>(document->scriptEngine->mCustomEventFactory);
}

} // namespace

KJS::JSObject *createEventImp(Event *event, UDom::NativeWrapperList *dispatch)
{
    if (!event)
        return nullptr;
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    EventImp *imp;
    if (event->code & 0x80000380u) {
        imp = new MouseEventImp(event);
    } else if (event->code & 0x80000C00u) {
        imp = new KeyEventImp(event);
    } else if (CustomEventFactory factory = customFactoryFor(event)) {
        return factory(event);
    } else {
        imp = new EventImp(event);
    }
    imp->join(dispatch);
    return imp;
}

KJS::JSObject *createEventImp(Event *event)
{
    return createEventImp(event, nullptr);
}

const char *getEventType(const Event *event)
{
    const char *name = TIRN::XML::eventCodeName(event->code);
    return name ? name : "custom";
}
