#pragma once
// The script object of an event the user interface raised with a native node
// attached (a host custom event): "type" is the event's type name, "target" and
// "currentTarget" the script objects of its elements, and every other name the
// carried node's property.
//
// The object refers to the sender's event record, which lives only while the event
// is dispatched, yet a script may keep the object. The sender therefore calls
// endDispatch when the dispatch returns: from then on the objects made for that
// record answer null for "target" and "currentTarget" and never read the record
// again (the type name is kept). The widgets do it for every sender
// (CustomEventDispatch below).
#include "zscript/jsnode_kjs.h"

namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

class CustomEventImp : public JSNode
{
public:
    KJS_COLLECTED_CELL
    static const KJS::ClassInfo info;

    // Over the node the event carries; `event` may be null (then every property
    // reads as undefined).
    explicit CustomEventImp(TIRN::MMS::Event *event);
    ~CustomEventImp() override;

    const KJS::ClassInfo *classInfo() const override { return &info; }

    using JSNode::getOwnPropertySlot;
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name, KJS::PropertySlot &slot) override;

    // The dispatch of `event` is over: every object made for it forgets the record.
    // Called by the sender, in the GUI thread.
    static void endDispatch(const TIRN::MMS::Event *event);

private:
    // The script object of an event target: an ElementImp, or null.
    KJS::JSValue *targetValue(void *target) const;

    TIRN::MMS::Event *mEvent;
    const char *mType;
};

// Ends the dispatch of a host custom event when the sender's call that dispatches it
// returns (any other event passes through untouched). Every widget call that hands
// an event to its document holds one, so that no sender can forget it.
class CustomEventDispatch
{
public:
    explicit CustomEventDispatch(const TIRN::MMS::Event *event);
    ~CustomEventDispatch();
    CustomEventDispatch(const CustomEventDispatch &) = delete;
    CustomEventDispatch &operator=(const CustomEventDispatch &) = delete;

private:
    const TIRN::MMS::Event *mEvent;
};

// The host's custom-event factory (the global context's mCreateCustomEventImp):
// the new object, made under the interpreter lock and owned by the collector.
KJS::JSObject *createCustomEventImp(TIRN::MMS::Event *event);
