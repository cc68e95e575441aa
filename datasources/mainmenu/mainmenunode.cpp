#include "datasources/mainmenu/mainmenunode.h"

MainMenuNode::MainMenuNode(const QString &uid, const QString &appId, bool folder)
    : mUid(uid), mAppId(folder ? QString() : appId), mFolder(folder)
{
    mpMetaNode = &metaMainMenuNode();
}

MainMenuNode::MetaMainMenuNode &MainMenuNode::metaMainMenuNode()
{
    static MetaMainMenuNode table = [] {
        MetaMainMenuNode rows;
        rows.addProperty(QStringLiteral("uid"), VARIANT_TYPE_STRING, &MainMenuNode::uid);
        rows.addProperty(QStringLiteral("appId"), VARIANT_TYPE_STRING, &MainMenuNode::appId);
        rows.addProperty(QStringLiteral("folder"), VARIANT_TYPE_BOOL, &MainMenuNode::folder);
        return rows;
    }();
    return table;
}

QString MainMenuNode::getName()
{
    return mUid;
}

variant MainMenuNode::uid()
{
    return variant(mUid);
}

variant MainMenuNode::appId()
{
    return mAppId.isNull() ? VARIANT_NULL : variant(mAppId);
}

variant MainMenuNode::folder()
{
    return mFolder ? VARIANT_TRUE : VARIANT_FALSE;
}
