#pragma once
// The interpreter's global object.
//
// A name is first looked up as usual: the script's own globals, the engine's
// built-ins, "println", "dm", "Node". A name that is not found that way, or
// whose value is undefined, is resolved through the data sources (see
// datamodel_kjs.h): "view", "flow", the player's other roots, and every data
// source by its name. A name that none of this answers is not a property of
// the global object, so scripts get a ReferenceError for it.
#include "zscript/collectedcell_kjs.h"

#include <kjs/JSVariableObject.h>

class Global : public KJS::JSGlobalObject
{
public:
    KJS_COLLECTED_CELL
    using KJS::JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                            KJS::PropertySlot &slot) override;
};
