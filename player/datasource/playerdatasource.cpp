#include "player/datasource/playerdatasource.h"

#include "player/player.h"
#include "player/datasource/preload.h"
#include "player/document/tag.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"

Player *PlayerSource::mPlayer = nullptr;

PlayerSource::PlayerSource() = default;

PlayerSource::~PlayerSource()
{
    VLOG_ENTRY("PlayerSource destructor");
}

int PlayerSource::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    if (out)
        *out = nullptr;
    return DataSource::queryInterface(id, out);
}

variant PlayerSource::getRootNode(const QString &name)
{
    if (!mPlayer) {
        auto *player = new Player;
        player->ref();
        mPlayer = player;
        VLOG(8, "Player created by getRootNode\n");
    }
    Player *player = mPlayer;
    if (name.isEmpty())
        return variant(static_cast<Node *>(player));
    if (name == QLatin1String("view"))
        return player->getView() ? player->getView()->getNodeV() : VARIANT_NULL;
    if (name == QLatin1String("defaultEvents"))
        return variant(static_cast<Node *>(player->getDefaultEvents()));
    if (name == QLatin1String("systemEvents"))
        return variant(static_cast<Node *>(player->getSystemEvents()));
    if (name == QLatin1String("vc"))
        return variant(player->getViewContext());
    if (name == QLatin1String("fc"))
        return variant(player->getFlowContext());
    if (name == QLatin1String("doc")) {
        Node *viewContext = player->getViewContext();
        return viewContext ? viewContext->getNativeProperty(QStringLiteral("tags")) : VARIANT_NULL;
    }
    return VARIANT_NULL;
}

int PlayerSourceModule::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    if (!out)
        return ZQueryNoInterface;
    if (id == IID_ZUnknownInterface || id == IID_ZLibraryInterface) {
        *out = this;
        addRef();
        return ZQueryOk;
    }
    if (id == IID_DataSource) {
        preloadDataModels();
        auto *source = new PlayerSource;
        source->addRef();
        *out = source;
        return ZQueryOk;
    }
    return ZQueryNoInterface;
}

int PlayerSourceModule::addRef()
{
    return mRefCount++;
}

int PlayerSourceModule::release()
{
    const int count = --mRefCount;
    if (count == 0)
        delete this;
    return count;
}
