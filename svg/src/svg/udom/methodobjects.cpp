#include "svg/udom/methodobjects.h"

#include <kjs/JSLock.h>
#include <kjs/protect.h>

namespace UDom {

namespace {

struct MethodRow {
    const char *className;
    const char *scriptName;
};

const MethodRow kMethods[MethodCount] = {
#define UDOM_METHOD_ROW(cls, name, where) {#cls, name},
    UDOM_METHOD_TABLE(UDOM_METHOD_ROW)
#undef UDOM_METHOD_ROW
};

KJS::JSObject *gMethodObjects[MethodCount];
bool gMethodObjectsMade = false;

} // namespace

void initMethodObjects()
{
    if (gMethodObjectsMade)
        return;
    KJS::JSLock lock;
    int at = 0;
#define UDOM_MAKE_METHOD(cls, name, where) gMethodObjects[at++] = new cls();
    UDOM_METHOD_TABLE(UDOM_MAKE_METHOD)
#undef UDOM_MAKE_METHOD
    for (KJS::JSObject *method : gMethodObjects)
        KJS::gcProtect(method);
    gMethodObjectsMade = true;
}

KJS::JSObject *methodObject(MethodId id)
{
    initMethodObjects();
    return gMethodObjects[id];
}

const char *methodClassName(MethodId id)
{
    return kMethods[id].className;
}

const char *methodScriptName(MethodId id)
{
    return kMethods[id].scriptName;
}

KJS::JSObject *findMethod(const KJS::Identifier &name, MethodId first, MethodId last)
{
    for (int id = first; id <= last; ++id)
        if (name == kMethods[id].scriptName)
            return methodObject((MethodId)id);
    return nullptr;
}

} // namespace UDom

/* Bodies of the owners built later: the method exists and answers undefined. */
#define UDOM_BODY_HERE(cls)                                                                                  \
    KJS::JSValue *cls::callAsFunction(KJS::ExecState *, KJS::JSObject *, const KJS::List &)                  \
    {                                                                                                          \
        return KJS::jsUndefined();                                                                             \
    }
#define UDOM_BODY_OWN(cls)
#define UDOM_DEFINE_BODY(cls, name, where) UDOM_BODY_##where(cls)
UDOM_METHOD_TABLE(UDOM_DEFINE_BODY)
