#pragma once
// The script constructor "Node" and the installation of the node globals.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

namespace KJS {
class Interpreter;
}

// `new Node()`: a memory node with the empty name, wrapped for the calling
// interpreter; the arguments are ignored. "Node" cannot be called as a plain
// function.
class JSNodeConstructor : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    bool implementsConstruct() const override { return true; }
    using KJS::JSObject::construct;
    KJS::JSObject *construct(KJS::ExecState *exec, const KJS::List &args) override;
};

// Puts a JSDataModel under "dm" and a JSNodeConstructor under "Node" on the
// interpreter's global object. Call under the interpreter lock.
void initJSNodeClass(KJS::Interpreter *interpreter);
