#pragma once
// The root of "mainmenu": the registry's root folder as the main-menu documents see
// it. Its children are one MainMenuNode per entry of the root folder, in the
// registry's order, made at construction and again by "refresh".
//
//   mainmenu.ALL                  the root itself (populates an empty root again)
//   mainmenu.length, [i]          the top-level entries
//   mainmenu.ui                   a new action node at every read
//   mainmenu.allDataConnections   the network access profiles: a node with "count"
//                                 and children connection0... with "connectionName";
//                                 null when there are none
//   mainmenu.uid                  the root folder's uid
//   mainmenu.cardPresent          a memory card is inserted
//   mainmenu.msimPresent          the MSIM storage is mounted
//   mainmenu.view                 "list", "grid" or "spinner": how the top level is
//                                 shown, kept in the main-menu settings file
//                                 (flex_file, group flex_mainmenu_group, key
//                                 flex_view_key: 1 list, 0 grid, 2 spinner)
//   mainmenu.dirty                the registry changed the root folder: refresh
//   mainmenu.getDefaultFocusItem  the entry focused first ("DefaultMenuFocus" of
//                                 "VELM-Mainmenu" in /usr/setup/velm_grendavos.cfg)
//   mainmenu.reorder(node)        the top level's order from the node's children's
//                                 "uid"; new children when the registry took it; null
//   mainmenu.refresh()            new children; dirty becomes false
//
// Changes of the registry reach it through its AMClient. GUI thread only.
#include "core/node.h"
#include "core/variant.h"

#include <QList>
#include <QString>

class AM_AppRegistry;
class AMClient;
class MainMenuNode;
class ZConfig;

// The main-menu settings file, its group and the key of the view mode. Writable:
// another configuration may point them elsewhere.
extern const char *flex_file;
extern const char *flex_mainmenu_group;
extern const char *flex_view_key;

class MainMenuRootNode : public Node
{
public:
    MainMenuRootNode();
    ~MainMenuRootNode() override;

    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;

    // Reads the view mode from the settings file.
    void initViewType();
    // Makes a node for each entry of the registry's root folder.
    void populate();
    // Marks the folder of that uid dirty: the root itself, or the first made node
    // that has it.
    void markFolderDirty(const QString &uid);
    bool markFolderDirty(MainMenuNode *node, const QString &uid);

    // The view mode: 0 list, 1 grid, 2 spinner.
    int viewMode() const { return mView; }
    // The carrier configuration; null when neither carrier file exists.
    ZConfig *carrierConfig() const { return mCarrierConfig; }
    AM_AppRegistry *registry() const { return mRegistry; }

    class MetaMainMenuRootNode : public MetaBase::MetaNode
    {
    public:
        MetaMainMenuRootNode();
    };
    static MetaMainMenuRootNode metaMainMenuRootNode;

private:
    variant getAll();
    variant getUiServices();
    variant getAllDataConnections();
    variant getUid();
    variant isCardPresent();
    variant isMSIMPresent();
    variant getView();
    void setView(variant view);
    variant isDirty();
    variant getDefaultFocusItem();
    variant reorder(int argc, variant *argv);
    variant refresh(int argc, variant *argv);

    void connectClient();
    void dropChildren();
    void disconnectClient();

    bool mDirty = false;
    ZConfig *mCarrierConfig = nullptr; // owned
    QString mUid;
    int mView = 1;
    AM_AppRegistry *mRegistry = nullptr; // not owned
    int mChildCount = 0;
    QList<variant> mChildren;
    AMClient *mClient = nullptr; // owned
};
