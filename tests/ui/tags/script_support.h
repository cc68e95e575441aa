#pragma once
// Scripts of the player's interpreter in the UI tag tests: a node put on the global
// object under a name, and a script text evaluated to its value.
#include "core/node.h"
#include "core/variant.h"
#include "zscript/jsnode_kjs.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

namespace scripttest {

inline KJS::Interpreter *interpreter()
{
    return Scripting::getScripting()->getContext()->mInterpreter;
}

// The node's script object as the global "name" (null: the name holds null).
inline void expose(const char *name, Node *node)
{
    KJS::JSLock lock;
    KJS::JSValue *value = node ? static_cast<KJS::JSValue *>(new JSNode(node, interpreter())) : KJS::jsNull();
    interpreter()->globalObject()->put(interpreter()->globalExec(), KJS::Identifier(name), value);
}

inline variant eval(const char *text)
{
    variant result = VARIANT_INVALID;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(
        scripting->loadAndEvalScript(QString::fromLatin1(text), -1, result, QStringLiteral("test"), 1));
    return result;
}

} // namespace scripttest
