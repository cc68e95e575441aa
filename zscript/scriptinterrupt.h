#pragma once
// Asking the script engine to give up the scripts that it runs, from outside them:
// a shutdown signal's handler, or native code that a script called. A script that
// never returns would otherwise keep the GUI thread, and the player's event loop
// with it, for ever.
//
// The engine looks at the request while a script runs: the binding (ZScript) keeps
// the interpreter's own timeout check running during every evaluation and call,
// with a short period, and answers the check with the request. A script that is
// still running a period after the request ends with the engine's timeout error
// ("Execution timeout. Aborting."), which the binding logs as a script error; so
// does every script that runs that long while the request stands. Scripts that
// finish sooner are not touched.
//
//   ScriptInterrupt::request();   // in a signal handler: async-signal-safe
//
// The request stands until it is withdrawn; a process that shuts down never
// withdraws it.
namespace ScriptInterrupt {

// How often the engine looks at the request while a script runs.
constexpr unsigned int kCheckPeriodMs = 50;

// Async-signal-safe and thread-safe.
void request();
bool isRequested();
void withdraw();

// The entry into scripts that runs now (numbered from 1, each outermost
// InterruptCheck a new one), or 0 when no script runs. Any thread may read it:
// a watchdog that sees the same entry still running long after a request knows
// that the engine is in a loop of its own that never looks at the request.
unsigned long runningEntry();
void entryBegins();
void entryEnds();

} // namespace ScriptInterrupt
