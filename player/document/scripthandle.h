#pragma once
// One compiled script of the process's script context, owned: unloaded exactly once,
// when its owner lets it go.
//
// Attribute values share their compiled expression between copies through a
// std::shared_ptr<ScriptHandle>, so however often a value is copied, its script is
// unloaded once, when the last copy goes.
#include "core/variant.h"

#include <QString>

class ScriptHandle
{
public:
    ScriptHandle() = default;
    // Takes over a handle answered by Scripting (0 for none).
    explicit ScriptHandle(void *handle) : mHandle(handle) {}
    ~ScriptHandle();

    ScriptHandle(ScriptHandle &&other) noexcept : mHandle(other.release()) {}
    ScriptHandle &operator=(ScriptHandle &&other) noexcept;
    ScriptHandle(const ScriptHandle &) = delete;
    ScriptHandle &operator=(const ScriptHandle &) = delete;

    // Compiles the text (nothing is evaluated); an empty holder when the script
    // context refuses it.
    static ScriptHandle load(const QString &text, const QString &sourceUrl, int firstLine);

    void *get() const { return mHandle; }
    explicit operator bool() const { return mHandle != nullptr; }

    // Runs the script; its completion value goes into result. Without a script the
    // result is left alone.
    void eval(variant &result) const;

    // Unloads the script now (if any) and takes over another handle.
    void reset(void *handle = nullptr);
    // Gives up ownership without unloading.
    void *release() noexcept
    {
        void *handle = mHandle;
        mHandle = nullptr;
        return handle;
    }

private:
    void *mHandle = nullptr;
};
