#include "core/scriptbridge.h"

#include <atomic>

namespace {

// Stands in until the script binding installs itself: no peer can be reached.
class InertScriptPeerBridge final : public ScriptPeerBridge
{
public:
    void protect(void *) override {}
    void unprotect(void *) override {}
    variant callScriptMethod(void *, const QString &, int, variant *) override
    {
        return VARIANT_INVALID;
    }
    variant getScriptProperty(void *, const QString &) override { return VARIANT_INVALID; }
    void setScriptProperty(void *, const QString &, const variant &) override {}
};

std::atomic<ScriptPeerBridge *> installedBridge{nullptr};

ScriptPeerBridge *inertBridge()
{
    // Never destroyed: nodes held by statics may still be released during exit.
    static ScriptPeerBridge *const inert = new InertScriptPeerBridge;
    return inert;
}

} // namespace

ScriptPeerBridge::~ScriptPeerBridge() = default;

void ScriptPeerBridge::install(ScriptPeerBridge *bridge)
{
    installedBridge.store(bridge);
}

ScriptPeerBridge *ScriptPeerBridge::get()
{
    ScriptPeerBridge *bridge = installedBridge.load();
    return bridge ? bridge : inertBridge();
}
