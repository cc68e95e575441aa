#include "svg/udom/scripterrorplace.h"

namespace UDom {

namespace {

const size_t kMaxSources = 4096;

} // namespace

bool ScriptErrorPlace::sourceParsed(KJS::ExecState *, int sourceId, const KJS::UString &sourceURL,
                                    const KJS::UString &, int, int, const KJS::UString &)
{
    if (mSources.size() >= kMaxSources)
        mSources.clear();
    mSources[sourceId] = sourceURL;
    return true;
}

bool ScriptErrorPlace::exception(KJS::ExecState *, int sourceId, int lineno, KJS::JSValue *exception)
{
    mThrown = exception;
    mThrownSource = sourceId;
    mThrownLine = lineno;
    return true;
}

bool ScriptErrorPlace::placeOf(const KJS::JSValue *thrown, KJS::UString *sourceName, unsigned int *line) const
{
    if (!thrown || thrown != mThrown)
        return false;
    const auto source = mSources.find(mThrownSource);
    *sourceName = source == mSources.end() ? KJS::UString("") : source->second;
    *line = mThrownLine < 0 ? 0u : (unsigned int)mThrownLine;
    return true;
}

} // namespace UDom
