#pragma once
// The data source "player": how scripts find the player and its navigation nodes.
//
// Roots, by path (exact names):
//   ""               the player
//   "view"           the current view's node (null before the first view)
//   "vc", "fc"       the current view / flow context (null when there is none)
//   "defaultEvents"  the default-events node, "systemEvents" the system-events node
//   "doc"            the current view's tags ("tags" of the view context; null
//                    before the first view)
//   anything else    null
// The script bridge maps the global names "view", "flow", "defaultEvents",
// "systemEvents" and "doc..." onto these roots.
//
// The first request for a root builds the player. Every PlayerSource shares the one
// player, so a source handed out through the module entry (PlayerSourceModule) finds
// the same one.
#include "core/datasource.h"
#include "core/zinterface.h"

class Player;

class PlayerSource : public DataSource
{
public:
    PlayerSource();
    ~PlayerSource() override;

    // DataSource and ZUnknownInterface: this source, one reference added; anything
    // else: 2, with the out pointer cleared.
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override;
    // Builds the player on first use (its Exception passes to the caller).
    variant getRootNode(const QString &name) override;

    // The one player, holding one reference; null until built and after teardown.
    static Player *mPlayer;
};

// The module object of the "player" module, handed out by the program's own
// ucm_instantiate.
class PlayerSourceModule : public ZLibraryInterface
{
public:
    PlayerSourceModule() = default;
    virtual ~PlayerSourceModule() = default;

    // ZUnknownInterface, ZLibraryInterface: this object. DataSource: a new
    // PlayerSource, after the early data sources are registered. Both with one
    // reference added; 2 for anything else (the out pointer left as it was) and
    // for a null out pointer.
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override;
    int addRef() override;
    int release() override;
    int init() override { return 1; }
    int cleanup() override { return 1; }
    bool canUnload() const override { return true; }

    int refCount() const { return mRefCount; }

private:
    int mRefCount = 0;
};

// The program's entry point for the "player" module (exported, unmangled; defined in
// playermodule.cpp, which the program links).
extern "C" ZLibraryInterface *ucm_instantiate();
