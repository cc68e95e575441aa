#pragma once
// The engine's own functions whose loops run as long as a script asks (a join
// over an array of length 4294967295, an apply with such an argument array, a
// split into one string per character) run inside the engine, where the
// interruption check never runs: neither the time nor the memory budget of a
// script reaches them. In an interpreter with a memory budget they are replaced
// on their prototypes by guards that first measure the least memory the call
// needs (a slot per array index, two bytes per character of a string it
// builds) and refuse a call past the budget with a RangeError, which ends the
// script as any other uncaught error; a call within it runs the engine's own
// function unchanged. A call begun once the script's entry is past its time or
// memory budget is refused too: guarded functions that call each other (a join of
// nested arrays calls toString for each element) each begin anew. The guards
// cannot be deleted, so the engine's functions stay out of a script's reach.
#include <cstdint>

namespace KJS {
class Interpreter;
}

void guardUnboundedNatives(KJS::Interpreter *interpreter, std::uint64_t memoryBytes);
