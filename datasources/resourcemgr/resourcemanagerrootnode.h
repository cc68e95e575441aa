#pragma once
// The root node of the data source "resourcemgr": the installed skins and the
// current skin (observable, so that the player follows skin changes), the platform
// theme and wallpaper, and images by name for the SVG hosting.
//
// What scripts and the player see:
//   resourcemgr.skins                 a node: "path" = the skins folder, and one
//                                     skin node ("name", "path") per entry there
//   resourcemgr.currentSkin           the current skin node, or null when none
//   resourcemgr.currentTheme          a node named after the platform theme
//   resourcemgr.wallpaper             a node named after the wallpaper's file
//   resourcemgr.velmSkin              the platform icons (velmskinnode.h), made on
//                                     the first icon request
//   resourcemgr.getSkin()             the current skin node
//   resourcemgr.getSkin("blue")       that skin's node, null when not installed
//   resourcemgr.setSkin("blue")       makes it current, tells every listener of
//                                     "currentSkin" (its "propertyChanged") and
//                                     switches the SVG hosting to it
//   resourcemgr.getImage(name)        ".WALLPAPER": the wallpaper; another name: a
//                                     platform icon; a new QPixmap that the caller
//                                     owns, as a raw value; the integer 0 when
//                                     there is none, for an empty name and without
//                                     an argument. A script, which could not carry
//                                     the pixmap, gets null instead and none is
//                                     made: the picture is only looked up (its
//                                     file's header for the wallpaper, the index
//                                     for an icon)
//   resourcemgr.velmThemeChanged()    follows the platform theme's skin and
//                                     wallpaper; clears the hosting's cache when
//                                     either changed
//   resourcemgr.addListener(node), removeListener(node)
//
// The skins folder is "skins" under $SARN_RESOURCE_PATH (the working directory when
// that is not set); every entry there, file or folder, but "CVS" is a skin. The
// skin at start is the key "skin" of section "skinning" of "config.ini", else the
// platform theme's (the last component of its skin path), else "default"; when it
// is not installed, "default" (the hosting is still switched to the name asked
// for and draws it from its default skin); when "default" is missing too, none.
//
// The SVG hosting is reached through the hooks it installs (core/hostinghooks.h):
// a skin switch, then a clear of its cache of skin files.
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
    // "getImage" answers without making a picture (see above); the rest as natively.
    variant callFromScript(const QString &name, int argc, variant *argv) override;

    // Makes the installed skin of that name current, calls the property listeners
    // of "currentSkin" and switches the hosting; false (logged) for a skin that is
    // not installed.
    bool setSkin(const QString &name);
    // The current skin node for a null name, else the skin node of that name (null
    // when not installed).
    variant getSkin(const QString &name);
    // See above.
    variant getImage(const QString &name);
    // What a script's getImage answers: a raw value without a picture (null to the
    // script) where getImage would make one, else what getImage answers.
    variant hasImage(const QString &name);
    // Follows the platform theme (see above).
    void handleVelmThemeChange();
    // A new wallpaper node named after the file.
    bool setWallpaper(const QString &fileName);

    // The folder that holds the skins.
    static QString skinsFolder();

private:
    // The skins node: "path" and one node per installed skin; stored as "skins".
    variant initSkinsNode();
    // The name of the node held by a property; empty without one.
    QString nodeNameOf(const QString &property);
    // The icons node "velmSkin", made on the first request.
    Node *icons();
    // getImage's argument: the first one as text, none without one.
    static QString imageNameOf(int argc, const variant *argv);

    variant mSkinsNode;
};

// The skin the platform theme asks for: the last component of the theme's skin
// path (none when the path ends in "/"), else "skin" of section "skinning" of
// "config.ini", else "default".
QString GetSARNSkinName();
