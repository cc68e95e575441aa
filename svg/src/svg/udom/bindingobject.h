/* The base of the micro-DOM's script objects that read through a name chain.
 *
 * Every name is the object's own: a read runs the class's chain (read),
 * which answers a value or raises, and nothing falls back to the library's
 * property storage or to Object's built-in properties. A script cannot read
 * back what it wrote onto such an object. */
#ifndef SVG_UDOM_BINDINGOBJECT_H
#define SVG_UDOM_BINDINGOBJECT_H

#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

namespace UDom {

class BindingObject : public KJS::JSObject {
public:
    KJS_COLLECTED_CELL

    using KJS::JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name, KJS::PropertySlot &slot) override;

protected:
    /* The class's read chain: a value, or reportErrorAndReturn. */
    virtual KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) = 0;

private:
    static KJS::JSValue *readSlot(KJS::ExecState *exec, KJS::JSObject *original, const KJS::Identifier &name,
                                  const KJS::PropertySlot &slot);
};

/* The receiver of a method call as a T when its record is exactly info's
 * (by name), else null. */
template <class T> T *receiverOf(KJS::JSObject *object, const KJS::ClassInfo &info)
{
    if (!object || !object->classInfo() || object->classInfo()->className != info.className)
        return nullptr;
    return static_cast<T *>(object);
}

} // namespace UDom

#endif
