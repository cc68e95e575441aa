#include "svg/udom/datamodelimp.h"

#include "svg/udom/jsengine.h"

#include <kjs/property_slot.h>

DataModelImp::DataModelImp(JsEngine *engine) : mEngine(engine)
{
    join(engine ? engine->mWrappers : nullptr);
}

KJS::JSValue *DataModelImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    DataModelGetFunction get = mEngine ? reinterpret_cast<DataModelGetFunction>(mEngine->mDataModelGet) : nullptr;
    KJS::JSValue *value = get ? get(this, exec, name) : nullptr;
    return value ? value : KJS::jsUndefined();
}

bool DataModelImp::getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name, KJS::PropertySlot &slot)
{
    KJS::JSValue *value = read(exec, name);
    /* A name nothing answers is not the object's: presence tests say so, and
     * reads of it answer undefined all the same. */
    if (KJS::JSValue::isUndefined(value))
        return false;
    slot.setValue(this, value);
    return true;
}

bool DataModelImp::hostHasProperty(KJS::ExecState *exec, const KJS::Identifier &name)
{
    DataModelHasPropertyFunction has =
        mEngine ? reinterpret_cast<DataModelHasPropertyFunction>(mEngine->mDataModelHasProperty) : nullptr;
    return has && has(this, exec, name);
}
