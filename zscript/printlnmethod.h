#pragma once
// The global function "println": writes the text of each argument (the
// engine's string conversion, as 8-bit text) to standard output with no
// separator, then a line break, and answers undefined.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

class PrintlnMethod : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                 const KJS::List &args) override;
};
