#pragma once
// One entry of the phone's application registry, an application or a folder, as the
// main-menu documents' scripts see it. The node has no property map of its own: it
// answers every member from its member table.
//
//   entry.uid      the entry's registry uid
//   entry.appId    the application's identifier in braced text; null for a folder
//   entry.folder   whether the entry is a folder
// All are read-only: every write is refused.
//
// This first cut holds the rows that name an entry; the entry's names, icons,
// children and actions join it with the main menu's registry nodes.
#include "core/node.h"

#include <QString>

class MainMenuNode : public Node
{
public:
    // An application with its identifier, or a folder (identifier null).
    MainMenuNode(const QString &uid, const QString &appId, bool folder);

    // The registry uid of the entry.
    QString getName() override;
    QString dmGetUid() const { return mUid; }

    // Set by the root's folder marking when the registry changed this folder.
    void markDirty() { mDirty = true; }
    bool isDirty() const { return mDirty; }

    // The member table of the main menu's entries.
    using MetaMainMenuNode = MetaBase::MetaNode;
    static MetaMainMenuNode &metaMainMenuNode();

private:
    variant uid();
    variant appId();
    variant folder();

    QString mUid;
    QString mAppId;
    bool mFolder;
    bool mDirty = false;
};
