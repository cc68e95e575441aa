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

#include <chrono>
#include <cstdint>
#include <memory>

class AlarmSignalTaken;

class InterruptibleInterpreter : public KJS::Interpreter
{
public:
    // With the engine's default global object.
    InterruptibleInterpreter();
    explicit InterruptibleInterpreter(KJS::JSGlobalObject *global);
    ~InterruptibleInterpreter() override;

    // How many times a script was given up so far.
    unsigned int interruptions() const { return mInterruptions; }

    // Budgets for untrusted scripts (skins); without them (screens) only an
    // interruption request gives a script up. Each entry into the scripts (the
    // outermost InterruptCheck: a load, a handler, a timer firing) is given up
    // past entrySeconds, and every entry past memoryBytes of memory that the
    // interpreter's entries together made the process take. With a memory
    // budget, the engine's functions that loop as long as a script asks refuse
    // work past it (boundednatives.h). Called with the interpreter locked.
    void setBudgets(unsigned int entrySeconds, std::uint64_t memoryBytes);
    // Why the current (or, after it, the last) entry was given up past a
    // budget, as a script error's message; null when it was not.
    const char *budgetExceeded() const { return mExceeded; }
    // Holds the check across several entries (the scripts of one tick): it is armed
    // at the first entry inside and stays armed until the last hold is released, so
    // that a tick arms the interval alarm once, and not at all when it runs no
    // script. Each entry keeps its own budgets. Called with the interpreter locked.
    void holdCheck();
    void releaseCheck();
    // How many times the check (the interval alarm) was armed in this process.
    static unsigned long checkArmings();
    // How many times this process asked the kernel for its peak memory.
    static unsigned long memoryProbes();
    // How many times the process's handling of a late alarm was looked at and set.
    static unsigned long lateAlarmSetups();

    // Whether the scripts already took their whole memory budget: a new entry
    // would be given up at once, so it is better not begun. *first is set for the
    // first such answer only, so that the refusals are logged once.
    bool memoryBudgetSpent(bool *first = nullptr);
    // Whether the current entry already ran past its time or memory budget, as
    // budgetExceeded() then says; false outside an entry. The engine's own
    // functions guarded for the budgets ask this before they begin, since the
    // engine's check never runs inside them.
    bool entryPastBudget() const;
    static constexpr const char *kNotRunPastMemoryBudget =
        "the document's scripts ran past their memory budget; the script was not run";

protected:
    bool shouldInterruptScript() const override;

private:
    friend class InterruptCheck;
    void beginEntry();
    void endEntry();
    // Arms the check for an entry; false when a hold armed it already.
    bool armForEntry();
    void arm();
    void disarm();
    // The memory the entries took so far, the current one included.
    std::uint64_t memorySpent() const;

    mutable unsigned int mInterruptions = 0;
    unsigned int mEntrySeconds = 0;
    std::uint64_t mMemoryBytes = 0;
    unsigned int mEntryDepth = 0;
    std::chrono::steady_clock::time_point mEntryStart;
    mutable std::chrono::steady_clock::time_point mMemoryCheckedAt;
    std::uint64_t mPeakAtEntry = 0;
    std::uint64_t mMemorySpent = 0;
    mutable const char *mExceeded = nullptr;
    bool mRefusalLogged = false;
    bool mNativesGuarded = false;
    unsigned int mHolds = 0;
    // The alarm taken and the check armed for the holds, from their first entry.
    std::unique_ptr<AlarmSignalTaken> mHeldAlarm;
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
    // The GUI thread takes the engine's alarm only while the check runs; an entry
    // inside a hold arms nothing of its own.
    std::unique_ptr<AlarmSignalTaken> mAlarmTaken;
    bool mArmed = false;
};
