/* Event objects: the script face of an engine event during its dispatch.
 *
 * The record belongs to the dispatcher and lives for the dispatch only: the
 * object joins the dispatch's list, which clears its pointer when the call
 * ends, so an object a script keeps raises 15 afterwards. "type" reads the
 * event's type name; the other reads come with the event objects' own
 * properties: "target" and "currentTarget" (an element object, a timer
 * object, or undefined by the target's kind); a mouse event's coordinates and
 * "button" (always 0); a key event's "keyIdentifier" (the host's key code as
 * a signed number). Other names raise 9. */
#ifndef SVG_UDOM_EVENTOBJECTS_H
#define SVG_UDOM_EVENTOBJECTS_H

#include "svg/udom/nativewrappers.h"

namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

class EventImp : public UDom::NativeWrapper {
public:
    explicit EventImp(TIRN::MMS::Event *event) : mEvent(event) {}

    const KJS::ClassInfo *classInfo() const override;
    TIRN::MMS::Event *event() const { return mEvent; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
    void nativeDied() override { mEvent = nullptr; }

private:
    TIRN::MMS::Event *mEvent;
};

class MouseEventImp : public EventImp {
public:
    explicit MouseEventImp(TIRN::MMS::Event *event) : EventImp(event) {}
    const KJS::ClassInfo *classInfo() const override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
};

class KeyEventImp : public EventImp {
public:
    explicit KeyEventImp(TIRN::MMS::Event *event) : EventImp(event) {}
    const KJS::ClassInfo *classInfo() const override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
};

/* The event object of a script connection: its error code and received
 * data. Connections only send and raise no events, so nothing makes one. */
class ConnectionEventImp : public EventImp {
public:
    explicit ConnectionEventImp(TIRN::MMS::Event *event) : EventImp(event) {}
    const KJS::ClassInfo *classInfo() const override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
};

#endif
