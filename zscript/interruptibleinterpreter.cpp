#include "zscript/interruptibleinterpreter.h"

#include "zscript/boundednatives.h"
#include "zscript/scriptinterrupt.h"

#include "core/alarmsignal.h"

#include <atomic>
#include <csignal>

#include <sys/resource.h>

namespace {

std::atomic<unsigned long> gLateAlarmSetups{0};

// The engine's check runs on the alarm signal, whose handler it installs while the
// check runs and takes away after, giving back the handling it found. An alarm that
// arrives late must not end the process as the default handling would: it is
// ignored instead, from the first interpreter on (the engine's check then always
// finds and gives back this handling).
void ignoreLateAlarms()
{
    static const bool ignored = [] {
        gLateAlarmSetups.fetch_add(1, std::memory_order_relaxed);
        struct sigaction current;
        if (::sigaction(SIGALRM, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGALRM, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// The most memory the process held at once so far, in bytes. Memory a script
// takes beyond what the process ever held shows here, whether the engine took it
// in a script's loop or in one of its own (a join, a concatenation).
std::atomic<unsigned long> gMemoryProbes{0};

std::uint64_t peakResidentBytes()
{
    gMemoryProbes.fetch_add(1, std::memory_order_relaxed);
    struct rusage usage;
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return std::uint64_t(usage.ru_maxrss) * 1024;
}

std::atomic<unsigned long> gArmings{0};

} // namespace

unsigned long InterruptibleInterpreter::lateAlarmSetups()
{
    return gLateAlarmSetups.load(std::memory_order_relaxed);
}

InterruptibleInterpreter::InterruptibleInterpreter()
{
    ignoreLateAlarms();
    setTimeoutTime(ScriptInterrupt::kCheckPeriodMs);
}

InterruptibleInterpreter::InterruptibleInterpreter(KJS::JSGlobalObject *global) : KJS::Interpreter(global)
{
    ignoreLateAlarms();
    setTimeoutTime(ScriptInterrupt::kCheckPeriodMs);
}

InterruptibleInterpreter::~InterruptibleInterpreter()
{
    if (mHeldAlarm)
        disarm();
}

unsigned long InterruptibleInterpreter::checkArmings()
{
    return gArmings.load(std::memory_order_relaxed);
}

void InterruptibleInterpreter::arm()
{
    gArmings.fetch_add(1, std::memory_order_relaxed);
    startTimeoutCheck();
}

void InterruptibleInterpreter::disarm()
{
    stopTimeoutCheck();
}

void InterruptibleInterpreter::holdCheck()
{
    ++mHolds;
}

void InterruptibleInterpreter::releaseCheck()
{
    if (mHolds == 0 || --mHolds > 0 || !mHeldAlarm)
        return;
    disarm();
    mHeldAlarm.reset();
}

bool InterruptibleInterpreter::armForEntry()
{
    if (mHolds == 0)
        return false;
    if (!mHeldAlarm) {
        // The alarm is taken before the check arms it (a late one is ignored).
        mHeldAlarm = std::make_unique<AlarmSignalTaken>();
        arm();
    }
    return true;
}

void InterruptibleInterpreter::setBudgets(unsigned int entrySeconds, std::uint64_t memoryBytes)
{
    mEntrySeconds = entrySeconds;
    mMemoryBytes = memoryBytes;
    // The engine's own loops never look at the budgets: the unbounded ones are
    // guarded once, by the first memory budget.
    if (memoryBytes && !mNativesGuarded) {
        guardUnboundedNatives(this, memoryBytes);
        mNativesGuarded = true;
    }
}

bool InterruptibleInterpreter::memoryBudgetSpent(bool *first)
{
    const bool spent = mMemoryBytes && mMemorySpent >= mMemoryBytes;
    if (first)
        *first = spent && !mRefusalLogged;
    mRefusalLogged = mRefusalLogged || spent;
    return spent;
}

std::uint64_t InterruptibleInterpreter::memorySpent() const
{
    const std::uint64_t peak = peakResidentBytes();
    return mMemorySpent + (peak > mPeakAtEntry ? peak - mPeakAtEntry : 0);
}

void InterruptibleInterpreter::beginEntry()
{
    ScriptInterrupt::entryBegins();
    if (mEntryDepth++ > 0)
        return;
    mExceeded = nullptr;
    mEntryStart = std::chrono::steady_clock::now();
    if (mMemoryBytes)
        mPeakAtEntry = peakResidentBytes();
}

void InterruptibleInterpreter::endEntry()
{
    ScriptInterrupt::entryEnds();
    if (mEntryDepth == 0 || --mEntryDepth > 0)
        return;
    if (mMemoryBytes)
        mMemorySpent = memorySpent();
}

bool InterruptibleInterpreter::entryPastBudget() const
{
    if (mEntryDepth == 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (!mExceeded && mEntrySeconds && now - mEntryStart >= std::chrono::seconds(mEntrySeconds))
        mExceeded = "the script ran past its time budget and was given up";
    // The memory is asked of the kernel once a check period at most: the guarded
    // functions ask on every call, and a script may call them in a loop. The
    // engine's own check looks no more often either.
    const bool memoryDue = now - mMemoryCheckedAt >= std::chrono::milliseconds(ScriptInterrupt::kCheckPeriodMs);
    if (!mExceeded && mMemoryBytes && memoryDue) {
        mMemoryCheckedAt = now;
        if (memorySpent() >= mMemoryBytes)
            mExceeded = "the document's scripts ran past their memory budget; the script was given up";
    }
    return mExceeded != nullptr;
}

unsigned long InterruptibleInterpreter::memoryProbes()
{
    return gMemoryProbes.load(std::memory_order_relaxed);
}

bool InterruptibleInterpreter::shouldInterruptScript() const
{
    if (!ScriptInterrupt::isRequested() && !entryPastBudget())
        return false;
    ++mInterruptions;
    return true;
}

InterruptCheck::InterruptCheck(KJS::Interpreter *interpreter)
    : mInterpreter(dynamic_cast<InterruptibleInterpreter *>(interpreter)),
      mInterruptionsBefore(mInterpreter ? mInterpreter->interruptions() : 0)
{
    if (!mInterpreter)
        return;
    // The alarm is taken before the check arms it, and given back after it is
    // disarmed (a late one is ignored, see above).
    if (!mInterpreter->armForEntry()) {
        mAlarmTaken = std::make_unique<AlarmSignalTaken>();
        mArmed = true;
    }
    mInterpreter->beginEntry();
    if (mArmed)
        mInterpreter->arm();
}

InterruptCheck::~InterruptCheck()
{
    if (mInterpreter) {
        if (mArmed)
            mInterpreter->disarm();
        mInterpreter->endEntry();
    }
    mAlarmTaken.reset();
}

bool InterruptCheck::interrupted() const
{
    return mInterpreter && mInterpreter->interruptions() != mInterruptionsBefore;
}
