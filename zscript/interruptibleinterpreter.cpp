#include "zscript/interruptibleinterpreter.h"

#include "zscript/scriptinterrupt.h"

#include "core/alarmsignal.h"

#include <csignal>

namespace {

// The engine's check runs on the alarm signal, whose handler it installs while the
// check runs and takes away after. An alarm that arrives late must not end the
// process as the default handling would: it is ignored instead.
void ignoreLateAlarms()
{
    struct sigaction current;
    if (::sigaction(SIGALRM, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGALRM, SIG_IGN);
}

} // namespace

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

bool InterruptibleInterpreter::shouldInterruptScript() const
{
    if (!ScriptInterrupt::isRequested())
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
    mAlarmTaken = std::make_unique<AlarmSignalTaken>();
    mInterpreter->startTimeoutCheck();
}

InterruptCheck::~InterruptCheck()
{
    if (mInterpreter)
        mInterpreter->stopTimeoutCheck();
    mAlarmTaken.reset();
}

bool InterruptCheck::interrupted() const
{
    return mInterpreter && mInterpreter->interruptions() != mInterruptionsBefore;
}
