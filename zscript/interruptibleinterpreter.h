#pragma once
// Interpreters that give up a running script when an interruption is requested
// (ScriptInterrupt), and only then: the VESK documents' interpreter and every SVG
// document's use the same one, so that Ctrl+C or SIGTERM ends whichever script
// keeps the GUI thread.
//
//   InterruptCheck check(interpreter);      // around evaluate() or a call
//   completion = interpreter->evaluate(...);
//   if (check.interrupted()) ...            // the engine gave the script up
#include <kjs/interpreter.h>

#include <memory>

class AlarmSignalTaken;

class InterruptibleInterpreter : public KJS::Interpreter
{
public:
    // With the engine's default global object.
    InterruptibleInterpreter();
    explicit InterruptibleInterpreter(KJS::JSGlobalObject *global);

    // How many times a script was given up so far.
    unsigned int interruptions() const { return mInterruptions; }

protected:
    bool shouldInterruptScript() const override;

private:
    mutable unsigned int mInterruptions = 0;
};

// Keeps the interpreter's timeout check running while native code runs a script,
// and tells whether the script was given up. (The engine ends a function that is
// given up as if it returned nothing, without an exception.) Nested uses only
// count: the outermost one starts and stops the check. An interpreter of another
// kind is left alone.
class InterruptCheck
{
public:
    explicit InterruptCheck(KJS::Interpreter *interpreter);
    ~InterruptCheck();
    InterruptCheck(const InterruptCheck &) = delete;
    InterruptCheck &operator=(const InterruptCheck &) = delete;

    bool interrupted() const;

private:
    InterruptibleInterpreter *mInterpreter;
    unsigned int mInterruptionsBefore;
    // The GUI thread takes the engine's alarm only while the check runs.
    std::unique_ptr<AlarmSignalTaken> mAlarmTaken;
};
