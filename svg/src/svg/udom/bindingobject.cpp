#include "svg/udom/bindingobject.h"

#include <kjs/property_slot.h>

namespace UDom {

bool BindingObject::getOwnPropertySlot(KJS::ExecState *, const KJS::Identifier &, KJS::PropertySlot &slot)
{
    /* Every name is found here; its value, or the error, comes from read. */
    slot.setCustom(this, readSlot);
    return true;
}

KJS::JSValue *BindingObject::readSlot(KJS::ExecState *exec, KJS::JSObject *, const KJS::Identifier &name,
                                      const KJS::PropertySlot &slot)
{
    return static_cast<BindingObject *>(slot.slotBase())->read(exec, name);
}

} // namespace UDom
