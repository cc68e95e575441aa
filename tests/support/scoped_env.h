#pragma once
// An environment variable set (or, for a null value, unset) while a scope lives, and
// given back its former value (or its absence) when the scope ends.
#include <cstdlib>
#include <string>

namespace vesktest {

class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value) : mName(name)
    {
        const char *old = std::getenv(name);
        mHad = old != nullptr;
        mOld = old ? old : "";
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mHad)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string mName, mOld;
    bool mHad = false;
};

} // namespace vesktest
