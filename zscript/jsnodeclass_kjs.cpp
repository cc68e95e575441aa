#include "zscript/jsnodeclass_kjs.h"

#include "core/memnode.h"
#include "zscript/datamodel_kjs.h"
#include "zscript/jsnode_kjs.h"

#include <kjs/interpreter.h>
#include <kjs/JSVariableObject.h>

KJS::JSObject *JSNodeConstructor::construct(KJS::ExecState *exec, const KJS::List &)
{
    return new JSNode(new MemNode(QStringLiteral("")), exec->dynamicInterpreter());
}

void initJSNodeClass(KJS::Interpreter *interpreter)
{
    KJS::ExecState *exec = interpreter->globalExec();
    KJS::JSGlobalObject *global = interpreter->globalObject();
    global->put(exec, "dm", new JSDataModel);
    global->put(exec, "Node", new JSNodeConstructor);
}
