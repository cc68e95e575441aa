#pragma once
// The global functions "println" and "print", in the VESK documents'
// interpreter and in every SVG document's: each writes the text of each
// argument (the engine's string conversion, as 8-bit text) to standard output
// with no separator and answers undefined; "println" then ends the line.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

class PrintMethod : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                 const KJS::List &args) override;

protected:
    // What follows the arguments.
    virtual const char *ending() const { return ""; }
};

class PrintlnMethod : public PrintMethod
{
protected:
    const char *ending() const override { return "\n"; }
};
