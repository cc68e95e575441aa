#include "zscript/global_kjs.h"

#include "zscript/datamodel_kjs.h"
#include "zscript/valueconversion_kjs.h"

namespace {

// Whether the slot, filled by a lookup that succeeded, holds a defined value.
bool definedIn(KJS::ExecState *exec, KJS::JSObject *base, const KJS::Identifier &name,
               const KJS::PropertySlot &slot)
{
    return !KJS::JSValue::isUndefined(slot.getValue(exec, base, name));
}

} // namespace

bool Global::getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                                KJS::PropertySlot &slot)
{
    const bool own = KJS::JSObject::getOwnPropertySlot(exec, name, slot);
    if (own && definedIn(exec, this, name, slot))
        return true;
    // The engine's constant "undefined" holds undefined by definition: it is no
    // data-source name, and every "x === undefined" would otherwise try to load
    // a module and log its failure.
    static const KJS::Identifier undefinedName("undefined");
    if (own && name == undefinedName)
        return true;

    // What the prototype chain answers comes before the data sources too; the
    // engine reads it there itself.
    if (KJS::JSObject *prototypeObject = KJS::JSValue::getObject(prototype())) {
        KJS::PropertySlot inherited;
        if (prototypeObject->getPropertySlot(exec, name, inherited)
            && definedIn(exec, prototypeObject, name, inherited))
            return false;
    }

    if (KJS::JSValue *root = dataModelRootValue(exec, rootOfGlobalName(identifierText(name)))) {
        slot.setValue(this, root);
        return true;
    }
    // A global variable that holds undefined is still a variable.
    return own;
}
