#include "player/player.h"

#include "player/datasource/playerdatasource.h"
#include "player/navigation/playerevent.h"
#include "player/document/playerlink.h"
#include "player/app/playerzapplication.h"
#include "player/datasource/preload.h"
#include "player/datasource/skinchangelistenernode.h"
#include "player/document/tag.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/alarmsignal.h"
#include "core/datasourcemanager.h"
#include "core/exception.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "platform/aplog/aplog.h"
#include "platform/zapplication/zapplication.h"
#include "zscript/scripting.h"

#include <QCoreApplication>

namespace {

char zargv0[] = "";

const QString kPlayerNodeName = QStringLiteral("player");
const QString kDefaultEvents = QStringLiteral("defaultEvents");
const QString kFlowHistory = QStringLiteral("flowHistory");
const QString kViewHistory = QStringLiteral("viewHistory");
const QString kSystemEvents = QStringLiteral("systemEvents");
const QString kFc = QStringLiteral("fc");
const QString kView = QStringLiteral("view");
const QString kPlayerId = QStringLiteral("playerid");
const QString kUri = QStringLiteral("uri");
const QString kBatch = QStringLiteral("batch");

// Set while the script engine is being torn down on the player's behalf: a player
// that dies inside that teardown (its last holder was a script object) must not
// start it again.
bool &scriptTeardownRunning()
{
    static bool running = false;
    return running;
}

// Ends the script engine; the player's destructor, running inside, leaves it alone.
void tearDownScripts()
{
    if (scriptTeardownRunning())
        return;
    scriptTeardownRunning() = true;
    Scripting::getScripting()->destroyContext();
    scriptTeardownRunning() = false;
}

// How the document model reaches the player: the current view context, posting to
// zPlayer, the href gate, loading script files.
class PlayerBackedLink : public PlayerLink
{
public:
    explicit PlayerBackedLink(Player *player) : mPlayer(player) {}

    Node *currentViewContext() override { return mPlayer->getViewContext(); }
    void postToPlayer(QEvent *event) override { postToZPlayer(event); }
    void requestHref(const VeskUri &uri, bool startFlow) override
    {
        mPlayer->hrefUri(uri, startFlow);
    }
    void *loadScriptUri(const VeskUri &uri, unsigned long *fileId) override
    {
        return mPlayer->loadScriptUri(uri, fileId);
    }

private:
    Player *mPlayer;
};

// A new memory node stored under the name in the parent (which then holds it).
MemNode *newChildNode(Node *parent, const QString &property, const QString &name)
{
    auto *node = new MemNode(name);
    parent->setNativeProperty(property, variant(node));
    return node;
}

} // namespace

int zargc = 1;
char *zargv[] = {zargv0, nullptr};

variant Player::mPlayerId;

MetaBase::MetaNode &Player::metaPlayer()
{
    static MetaNode table = [] {
        MetaNode rows;
        rows.addMethod(QStringLiteral("href"), VARIANT_TYPE_NULL, &Player::href, 2, 2,
                       {VARIANT_TYPE_STRING, VARIANT_TYPE_BOOL}, true);
        rows.addMethod(QStringLiteral("postEvent"), VARIANT_TYPE_NULL, &Player::postEvent_, 1, 1,
                       {VARIANT_TYPE_STRING}, true);
        rows.addMethod(QStringLiteral("postRepeatableEvent"), VARIANT_TYPE_NULL,
                       &Player::postRepeatableEvent, 1, 1, {VARIANT_TYPE_STRING}, true);
        rows.addMethod(QStringLiteral("rewind"), VARIANT_TYPE_NULL, &Player::rewindPlayer, 0, 0);
        return rows;
    }();
    return table;
}

Player::Player()
{
    _aplog_init_orig("GRENDAVOS");
    VLOG(8, "Player constructor.  Number of args: %d\n", zargc);
    mpMetaNode = &metaPlayer();

    // Qt allows one application object per process; a second one would take over
    // the first one's state.
    if (QCoreApplication::instance()) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "An application object exists already";
        throw e;
    }
    // Mend: the threads started from the GUI thread (the application object's own,
    // the display's event queue among them, and any Qt starts later) must not take
    // the script interpreter's alarm: its handler expects the GUI thread and crashed
    // on the display's thread. Blocked only while the application object started,
    // the alarm still reached threads started after. The GUI thread now keeps it
    // blocked and takes it only while a script runs (InterruptCheck), so every
    // thread started from it meanwhile inherits the block.
    blockAlarmSignalInThisThread();
    // The canvas hands finished pixels to the window system and nothing draws
    // through OpenGL. Without this, every window was made GL-capable and X loaded
    // its GL driver (with a software renderer about 50 MB resident, half the
    // player's size).
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    mApp = new PlayerZApplication(this, zargc, zargv);
    zPlayer = new ZPlayer(this);
    VeskUri::init();

    try {
        Scripting *scripting = Scripting::getScripting();
        mScript = scripting->getZScript();
        mScriptContext = scripting->getContext();
    } catch (const Exception &) {
        mScriptContext = nullptr;
    }
    if (!mScriptContext) {
        abandonConstruction();
        Exception e(__FILE_NAME__, __LINE__);
        e << "Invalid script context";
        throw e;
    }

    mHrefType = HrefNone;
    mPlayerNode = new MemNode(kPlayerNodeName);
    mPlayerNode->ref();
    mDefaultEvents = newChildNode(mPlayerNode, kDefaultEvents, QStringLiteral("root"));
    mFlowHistory = newChildNode(mPlayerNode, kFlowHistory, kFlowHistory);
    mFc = variant(new MemNode(kFc));
    mFlowHistory->setNativeProperty(kFc, mFc);
    mViewHistory = newChildNode(mPlayerNode, kViewHistory, kViewHistory);
    mSystemEvents = newChildNode(mPlayerNode, kSystemEvents, kSystemEvents);

    mLink = std::make_unique<PlayerBackedLink>(this);
    PlayerLink::install(mLink.get());

    mSkinListener = new SkinChangeListenerNode;
    mSkinListener->ref();
    clearHrefTime();
}

void Player::abandonConstruction()
{
    delete zPlayer;
    zPlayer = nullptr;
    delete mApp;
    mApp = nullptr;
}

Player::~Player()
{
    VLOG_ENTRY("Player destructor");
    releaseScriptHolders();
    if (PlayerLink::get() == mLink.get())
        PlayerLink::install(nullptr);
    if (zPlayer && zPlayer->getPlayer() == this)
        zPlayer->playerGone();
    if (PlayerSource::mPlayer == this)
        PlayerSource::mPlayer = nullptr;

    delete mApp;
    mApp = nullptr;
    // The thread takes the alarm again as before the player (tests make several).
    unblockAlarmSignalInThisThread();

    // The script engine ends with the player.
    tearDownScripts();
    mScriptContext = nullptr;
    mScript = nullptr;

    _aplog_exit_orig();
}

void Player::releaseScriptHolders()
{
    mPostedEvents.clear();
    if (mSkinListener) {
        // The resource root and the listener hold each other; untie them first.
        mSkinListener->detach();
        mSkinListener->deref();
        mSkinListener = nullptr;
    }
    releaseViews();
    if (mPlayerNode) {
        releaseNavigationLinks();
        mPlayerNode->deref();
        mPlayerNode = nullptr;
        mDefaultEvents = mFlowHistory = mViewHistory = mSystemEvents = nullptr;
    }
    mVc = nullptr;
    mView = nullptr;
    // The flow context goes before the script engine: while the player still held it,
    // its script object (with the functions that flows hang on it, and through them
    // every script object) would stay protected and outlive the engine.
    mFc = VARIANT_NULL;
}

Player *Player::instance()
{
    return PlayerSource::mPlayer;
}

Player *Player::getPlayer()
{
    if (Player *player = instance())
        return player;

    bool registeredHere = false;
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("player"));
    if (!source) {
        source = new PlayerSource;
        preloadDataModels();
        DataSourceManager::setDataSource(QStringLiteral("player"), source);
        registeredHere = true;
    }
    const variant root = source->getRootNode(QString());
    if (registeredHere) {
        preloadLateDataModels();
        dynamicallyPreloadDataModels();
    }
    return dynamic_cast<Player *>(VARIANT_TO_NODE(root));
}

void Player::destroyPlayer()
{
    VLOG(8, "Stopping zplayer..\n");
    if (zPlayer)
        zPlayer->stopfromdifferentthread();
    VLOG(8, "zplayer stopped.\n");
    VLOG(8, "dereffing player.\n");

    Player *player = PlayerSource::mPlayer;
    if (!player)
        return;
    PlayerSource::mPlayer = nullptr;
    if (player->getRefCount() == 1) {
        player->deref();
        return;
    }
    // Script objects that still hold the player would keep it, and with it the
    // script engine, alive for good: end the engine now, and with it those holders.
    // The player lets go of its views and flow context first, as its destructor
    // would, and this reference keeps it alive through the engine's end: had the
    // collector released its last holder, the destructor would have run inside
    // the collection and destroyed the skins' script engines there, starting a
    // second collection inside the first.
    player->releaseScriptHolders();
    tearDownScripts();
    player->deref();
}

unsigned int Player::getSupportedTypes(const QString &name)
{
    if (metaPlayer().lookup(name))
        return VARIANT_TYPE_METHOD;
    if (name == kPlayerId)
        return VARIANT_TYPE_INT;
    if (name == kUri)
        return VARIANT_TYPE_STRING;
    return VARIANT_TYPE_METHOD;
}

variant Player::getNativeProperty(const QString &name)
{
    if (name == kView)
        return mView ? mView->getNodeV() : VARIANT_NULL;
    if (name == kPlayerId)
        return mPlayerId;
    if (name == kUri)
        return variant(mUri);
    return mPlayerNode ? mPlayerNode->getNativeProperty(name) : VARIANT_NULL;
}

variant Player::callNative(const QString &name, int argc, variant *argv)
{
    const MemberDescriptor *row = metaPlayer().lookup(name);
    if (row && row->isMethod()) {
        variant result = metaPlayer().invokeCallNative(this, name, argc, argv);
        if (!(result.type() & VARIANT_TYPE_INVALID))
            return result;
    }
    return callNativeCommand(name, argc);
}

QString Player::getName()
{
    return mPlayerId.type() == VARIANT_TYPE_STRING ? mPlayerId.text() : QString();
}

int Player::getChildCount()
{
    return 1;
}

variant Player::getChild(int index)
{
    if (index == 0 && mView)
        return mView->getNodeV();
    return VARIANT_NULL;
}

int Player::batch()
{
    Node *flowContext = getFlowContext();
    if (!flowContext)
        return 0;
    const variant value = flowContext->getNativeProperty(kBatch);
    if (value.type() == VARIANT_TYPE_BOOL)
        return value.boolValue() ? 1 : 0;
    return value.intValue();
}

void Player::append(Node *parent, Node *child)
{
    append(parent, variant(child));
}

void Player::append(Node *parent, const variant &child)
{
    if (!parent)
        return;
    variant argument = child;
    parent->callNative(QStringLiteral("append"), 1, &argument);
}

void Player::remove(Node *parent, Node *child)
{
    if (!parent)
        return;
    variant argument(child);
    parent->callNative(QStringLiteral("remove"), 1, &argument);
}

void Player::postOwnEvent(int type, const QString &name)
{
    postToZPlayer(new ZPlayerEvent(type, name, mContextId));
}
