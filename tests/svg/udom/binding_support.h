// A script interpreter for the binding tests, the fuzz target and the
// benchmarks: the factories of the geometry values as globals (the root
// object's factories come later), and evaluation with the outcome as text.
//
//   SVGRect(x, y, width, height)   SVGPoint(x, y)   SVGMatrix(a, b, c, d, e, f)
//   SVGPath()                      SVGRGBColor(red, green, blue)  (ToUint32 each)
//   PlainObject()                  an ordinary object with "x" = 1
//
// Numbers are converted to 16.16 as the bindings convert them.
#pragma once

#include <kjs/interpreter.h>
#include <kjs/object.h>

#include <string>

// Zeroes the stack below the caller's frame (the script bridge's).
void clearStackBelowCaller();

namespace udomtest {

struct Outcome {
    bool threw = false;
    // The thrown error's message, or the value's string form.
    std::string text;
    KJS::JSValue *value = nullptr;
    double number() const;
};

class BindingHarness
{
public:
    BindingHarness();
    ~BindingHarness();
    BindingHarness(const BindingHarness &) = delete;
    BindingHarness &operator=(const BindingHarness &) = delete;

    Outcome run(const std::string &code);
    // Puts value on the global object under name.
    void defineGlobal(const char *name, KJS::JSValue *value);
    KJS::ExecState *exec() const;
    KJS::Interpreter *interpreter() const { return mInterpreter; }

private:
    KJS::Interpreter *mInterpreter;
};

// Garbage collection from a cleared stack; inlined into the caller so that no
// frame of its own lies between the caller and the cleared area.
void collectNow();
__attribute__((always_inline)) inline void collectGarbage()
{
    ::clearStackBelowCaller();
    collectNow();
}

} // namespace udomtest
