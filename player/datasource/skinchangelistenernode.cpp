#include "player/datasource/skinchangelistenernode.h"

#include "player/player.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/observable.h"
#include "core/veskuri.h"

namespace {

const QString kCurrentSkin = QStringLiteral("currentSkin");

// A string-valued native property of the node, or a null string.
QString textProperty(Node *node, const QString &name)
{
    if (!node)
        return QString();
    const variant value = node->getNativeProperty(name);
    return value.type() == VARIANT_TYPE_STRING ? value.text() : QString();
}

} // namespace

SkinChangeListenerNode::SkinChangeListenerNode()
    : ListenerNode(Observable::propertyChangedMethodName())
{
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("resourcemgr"));
    if (!source) {
        VLOG(4, "No \"resourcemgr\" data source: the skin stays as configured\n");
        return;
    }
    mResourceRoot = source->getRootNode(QString()).nodeValue();
    if (!mResourceRoot) {
        VLOG(4, "The \"resourcemgr\" data source has no root: the skin stays as configured\n");
        return;
    }
    mResourceRoot->ref();

    // Keep the root alive while reading: a node variant holds each part read.
    const variant skins = mResourceRoot->getNativeProperty(QStringLiteral("skins"));
    const QString skinsPath = textProperty(skins.nodeValue(), QStringLiteral("path"));
    if (!skinsPath.isEmpty() && skinsPath != VeskUri::mAuthorityStylePath) {
        VeskUri::mAuthorityStylePath = skinsPath;
        VeskUri::forgetResolvedPaths();
    }

    const QString skinName = currentSkinName(mResourceRoot);
    if (!skinName.isNull())
        VeskUri::mCurrentSkinName = skinName;

    if (auto *observable = dynamic_cast<Observable *>(mResourceRoot)) {
        variant arguments[2] = {variant(static_cast<Node *>(this)), variant(kCurrentSkin)};
        observable->addPropertyListener(2, arguments);
    } else {
        VLOG(4, "The \"resourcemgr\" root cannot be listened to: skin changes are not followed\n");
    }
}

SkinChangeListenerNode::~SkinChangeListenerNode()
{
    if (mResourceRoot)
        mResourceRoot->deref();
}

QString SkinChangeListenerNode::currentSkinName(Node *resourceRoot)
{
    const variant currentSkin =
        resourceRoot ? resourceRoot->getNativeProperty(kCurrentSkin) : VARIANT_NULL;
    return textProperty(currentSkin.nodeValue(), QStringLiteral("name"));
}

variant SkinChangeListenerNode::handle(int, variant *)
{
    const QString skinName = currentSkinName(mResourceRoot);
    if (skinName.isNull()) {
        VLOG(4, "The current skin changed to none; the skin stays\n");
        return VARIANT_NULL;
    }
    Player *player = Player::instance();
    postToZPlayer(new ZPlayerEvent(SkinChangeEventType, skinName,
                                   player ? player->getContextId() : 0));
    return VARIANT_NULL;
}

void SkinChangeListenerNode::detach()
{
    Node *root = mResourceRoot;
    if (!root)
        return;
    mResourceRoot = nullptr;
    if (auto *observable = dynamic_cast<Observable *>(root)) {
        // The list's reference to this node goes here: keep this node alive until
        // the call returns.
        ref();
        variant arguments[2] = {variant(static_cast<Node *>(this)), variant(kCurrentSkin)};
        observable->removePropertyListener(2, arguments);
        arguments[0] = VARIANT_NULL;
        root->deref();
        deref();
        return;
    }
    root->deref();
}
