#include "ui/core/script/customeventimp.h"

#include "svg/udom/elementimp.h"

#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/eventimp.h"
#include "svg/udom/svgnode.h"

#include <kjs/ExecState.h>
#include <kjs/JSLock.h>

#include <QSet>

using TIRN::MMS::Event;

namespace {

// The objects whose record is still being dispatched (touched under the interpreter
// lock only). Never destroyed: the collector finalises objects at exit, after the
// statics of this file may be gone.
QSet<CustomEventImp *> &liveObjects()
{
    static auto *objects = new QSet<CustomEventImp *>;
    return *objects;
}

} // namespace

const KJS::ClassInfo CustomEventImp::info = {"CustomEvent", &JSNode::info, nullptr, nullptr};

CustomEventImp::CustomEventImp(Event *event)
    : JSNode(event ? event->nativeObject : nullptr, nullptr), mEvent(event),
      mType(event ? getEventType(event) : nullptr)
{
    if (mEvent)
        liveObjects().insert(this);
}

CustomEventImp::~CustomEventImp()
{
    liveObjects().remove(this);
}

void CustomEventImp::endDispatch(const Event *event)
{
    KJS::JSLock lock;
    QSet<CustomEventImp *> &objects = liveObjects();
    for (auto it = objects.begin(); it != objects.end();) {
        if ((*it)->mEvent == event) {
            (*it)->mEvent = nullptr;
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

CustomEventDispatch::CustomEventDispatch(const Event *event)
    : mEvent(event && event->code == Event::HOST_CUSTOM ? event : nullptr)
{
}

CustomEventDispatch::~CustomEventDispatch()
{
    if (mEvent)
        CustomEventImp::endDispatch(mEvent);
}

KJS::JSValue *CustomEventImp::targetValue(void *target) const
{
    // Only element targets: a timer event's target is the timer.
    if (!mEvent || !target || mEvent->targetKind != Event::TARGET_ELEMENT)
        return KJS::jsNull();
    return ElementImp::wrap(NodeRef<>::of(static_cast<TIRN::XML::XMLElement *>(target)));
}

bool CustomEventImp::getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name, KJS::PropertySlot &slot)
{
    if (!mType) {
        slot.setUndefined(this);
        return true;
    }
    if (name == "type") {
        slot.setValue(this, KJS::jsString(mType));
        return true;
    }
    if (name == "target" || name == "currentTarget") {
        slot.setValue(this, targetValue(name == "target" ? (mEvent ? mEvent->target : nullptr)
                                                         : (mEvent ? mEvent->currentTarget : nullptr)));
        return true;
    }
    return JSNode::getOwnPropertySlot(exec, name, slot);
}

KJS::JSObject *createCustomEventImp(Event *event)
{
    KJS::JSLock lock;
    return new CustomEventImp(event);
}
