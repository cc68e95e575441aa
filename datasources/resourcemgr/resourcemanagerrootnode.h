#pragma once
// The root node of the data source "resourcemgr": the installed skins and the
// current skin, observable so that the player follows skin changes.
//
// What scripts and the player see:
//   resourcemgr.skins                 a node: "path" = the skins folder, and one
//                                     skin node per installed skin, by name
//   resourcemgr.currentSkin           the current skin node ("name", "path"), or
//                                     null when no skin could be found
//   resourcemgr.getSkin()             the current skin node
//   resourcemgr.getSkin("blue")       that skin's node, null when not installed
//   resourcemgr.setSkin("blue")       makes it current and tells every listener of
//                                     "currentSkin" (its "propertyChanged")
//   resourcemgr.getImage("test/red")  a new QPixmap that the caller owns and
//                                     deletes, as a raw value (a test image for
//                                     now: 16 x 16 of the colour named); the
//                                     integer 0 for any other name
//   resourcemgr.addListener(node), removeListener(node)
//
// The SVG hosting follows the current skin: when the root is made and whenever
// setSkin changes the skin, the hosting is switched to the skin's name and its
// cache of skin files is cleared (core/hostinghooks.h).
//
// The skins folder is "skins" under $SARN_RESOURCE_PATH (the working directory when
// that is not set); every entry there but "CVS" is a skin. The skin at start is the
// key "skin" of section "skinning" of "config.ini", else "default"; when that is not
// installed, "default"; when that is missing too, none.
//
// This first cut holds the skins; theme, wallpaper and images join it with the
// system data sources.
#include "core/memnode.h"
#include "core/observable.h"

class ResourceManagerRootNode : public MemNode, public Observable
{
public:
    ResourceManagerRootNode();
    ~ResourceManagerRootNode() override;

    // 512 for the script methods, 256 for "currentSkin" and "skins"; otherwise as
    // a memory node answers.
    unsigned int getSupportedTypes(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    // Makes the installed skin of that name current and calls the property
    // listeners of "currentSkin"; false (logged) for a skin that is not installed.
    bool setSkin(const QString &name);
    // The current skin node for a null name, else the skin node of that name (null
    // when not installed).
    variant getSkin(const QString &name);

    // A new pixmap of a named image (see above), or the integer 0.
    static variant getImage(const QString &name);

    // The folder that holds the skins.
    static QString skinsFolder();

private:
    // The skins node: "path" and one node per installed skin.
    static variant makeSkinsNode();
    // The skin that "config.ini" asks for, or "default".
    static QString configuredSkinName();
    // The current skin node's "name"; empty without one.
    QString currentSkinName();
    // Switches the hosting to the current skin (when there is one) and clears its cache.
    void reskinHosting();

    variant mSkinsNode;
};
