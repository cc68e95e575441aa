/* The data-model object "dm" of a document's scripts.
 *
 * A read asks the host through the engine's data-model word, which answers
 * the object's own property of that name when a script stored one, else the
 * root node of the data source of that name (the player's views and flows
 * under their names), or undefined. Writes are own properties. Without a
 * host word every name reads undefined. The object forgets its engine when
 * the engine goes, and then reads undefined too. */
#ifndef SVG_UDOM_DATAMODELIMP_H
#define SVG_UDOM_DATAMODELIMP_H

#include "svg/udom/nativewrappers.h"

struct JsEngine;

/* The host's data-model words, as the hosting installs them. */
typedef KJS::JSValue *(*DataModelGetFunction)(KJS::JSObject *object, KJS::ExecState *exec,
                                              const KJS::Identifier &name);
typedef bool (*DataModelHasPropertyFunction)(KJS::JSObject *object, KJS::ExecState *exec,
                                             const KJS::Identifier &name);

class DataModelImp : public UDom::NativeWrapper {
public:
    /* Joins the engine's list of objects that die with it. */
    explicit DataModelImp(JsEngine *engine);

    using KJS::JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name, KJS::PropertySlot &slot) override;

    /* The host's presence test of a name; false without one. The engine's own
     * presence tests ("in") see what reads answer. */
    virtual bool hostHasProperty(KJS::ExecState *exec, const KJS::Identifier &name);

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
    void nativeDied() override { mEngine = nullptr; }

private:
    JsEngine *mEngine;
};

#endif
