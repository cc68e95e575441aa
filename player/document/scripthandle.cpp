#include "player/document/scripthandle.h"

#include "zscript/scripting.h"

ScriptHandle::~ScriptHandle()
{
    reset();
}

ScriptHandle &ScriptHandle::operator=(ScriptHandle &&other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

ScriptHandle ScriptHandle::load(const QString &text, const QString &sourceUrl, int firstLine)
{
    return ScriptHandle(Scripting::getScripting()->loadScript(text, sourceUrl, firstLine));
}

void ScriptHandle::eval(variant &result) const
{
    if (mHandle)
        Scripting::getScripting()->evalScript(mHandle, result);
}

void ScriptHandle::reset(void *handle)
{
    void *old = mHandle;
    mHandle = handle;
    if (old)
        Scripting::getScripting()->unloadScript(old);
}
