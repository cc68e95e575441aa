// Building and tearing down the player, each in a process of its own (death tests):
// what the program's exit path leaves behind, and a construction that cannot go on.
#include "player_test_support.h"

#include "player/datasource/playerdatasource.h"
#include "player/document/playerlink.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/datasourcemanager.h"
#include "core/exception.h"
#include "core/memnode.h"
#include "platform/aplog/aplog.h"
#include "zscript/scripting.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace playertest;

namespace {

// In the child process: reports a broken expectation and remembers it.
int gChildFailures = 0;
#define CHILD_EXPECT(condition)                                                              \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "expectation failed: %s (line %d)\n", #condition, __LINE__); \
            ++gChildFailures;                                                                \
        }                                                                                    \
    } while (0)

// Ends the child: status 0 when every expectation held. The exit handlers and the
// leak check run as in the program.
[[noreturn]] void endChild()
{
    std::fflush(stderr);
    std::exit(gChildFailures == 0 ? 0 : 1);
}

// A node that tells when it is deleted.
class WatchedNode : public MemNode
{
public:
    explicit WatchedNode(std::shared_ptr<bool> deleted)
        : MemNode(QStringLiteral("watched")), mDeleted(std::move(deleted))
    {
    }
    ~WatchedNode() override { *mDeleted = true; }

private:
    std::shared_ptr<bool> mDeleted;
};

// A tag that tells when it is deleted.
class WatchedTag : public Tag
{
public:
    explicit WatchedTag(std::shared_ptr<bool> deleted) : mDeleted(std::move(deleted)) {}
    ~WatchedTag() override { *mDeleted = true; }

private:
    std::shared_ptr<bool> mDeleted;
};

// Puts a watched node into the player's own node tree.
std::shared_ptr<bool> watchPlayerTree(Player *player)
{
    auto deleted = std::make_shared<bool>(false);
    player->getDefaultEvents()->setNativeProperty(QStringLiteral("watched"),
                                                  variant(new WatchedNode(deleted)));
    return deleted;
}

void checkEverythingIsGone(const std::shared_ptr<bool> &treeDeleted)
{
    CHILD_EXPECT(*treeDeleted);
    CHILD_EXPECT(Player::instance() == nullptr);
    CHILD_EXPECT(QCoreApplication::instance() == nullptr);
    CHILD_EXPECT(Scripting::getScripting()->getContext() == nullptr);
    CHILD_EXPECT(libaplog_to_module_ptr == nullptr);
    CHILD_EXPECT(PlayerLink::get()->currentViewContext() == nullptr);
    // The event target stays until the process ends, and no longer reaches the player.
    CHILD_EXPECT(zPlayer != nullptr);
    if (zPlayer) {
        CHILD_EXPECT(zPlayer->getPlayer() == nullptr);
        ZPlayerEvent late(PostedEventType, QStringLiteral("anything"));
        CHILD_EXPECT(zPlayer->event(&late));
        // A tag handed over for disposal is still freed.
        auto tagDeleted = std::make_shared<bool>(false);
        ZPlayerEvent disposal(DisposeTagEventType);
        disposal.mData = static_cast<Tag *>(new WatchedTag(tagDeleted));
        CHILD_EXPECT(zPlayer->event(&disposal));
        CHILD_EXPECT(*tagDeleted);
    }
}

void tearDownInOrder()
{
    Player *player = playertest::player();
    CHILD_EXPECT(player != nullptr);
    const std::shared_ptr<bool> deleted = watchPlayerTree(player);
    tearDownPlayer();
    checkEverythingIsGone(deleted);
    endChild();
}

void tearDownWhileScriptsHoldThePlayer()
{
    Player *player = playertest::player();
    const std::shared_ptr<bool> deleted = watchPlayerTree(player);
    eval("var kept = player; var keptFlow = flow; kept.pause();");
    CHILD_EXPECT(player->getRefCount() > 1);
    tearDownPlayer();
    checkEverythingIsGone(deleted);
    endChild();
}

// Scripts hang functions on the current flow context (as flows do with their key
// methods), and a function reaches every global of the scripts. When the engine ends
// with the player, what the scripts held goes with it: a flow context still held by
// the player at that moment would keep its script object protected, and with it
// everything the scripts reach, to the end of the process.
void tearDownWithFunctionsOnTheFlow()
{
    Player *player = playertest::player();
    const std::shared_ptr<bool> treeDeleted = watchPlayerTree(player);
    auto scriptHeld = std::make_shared<bool>(false);
    player->getSystemEvents()->setNativeProperty(QStringLiteral("held"),
                                                 variant(new WatchedNode(scriptHeld)));
    eval("this.heldByScript = systemEvents.held;"
         "flow.endKey = function() { return heldByScript; };"
         "0");
    player->getSystemEvents()->setNativeProperty(QStringLiteral("held"), VARIANT_NULL);
    CHILD_EXPECT(!*scriptHeld);
    tearDownPlayer();
    checkEverythingIsGone(treeDeleted);
    CHILD_EXPECT(*scriptHeld);
    endChild();
}

void buildWithoutScriptEngine()
{
    Scripting::getScripting()->destroyContext();
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString message;
        try {
            Player::getPlayer();
        } catch (const Exception &e) {
            message = e.getErrMsg();
        }
        CHILD_EXPECT(message == QLatin1String("Invalid script context"));
        CHILD_EXPECT(Player::instance() == nullptr);
        CHILD_EXPECT(PlayerSource::mPlayer == nullptr);
        CHILD_EXPECT(zPlayer == nullptr);
        CHILD_EXPECT(QCoreApplication::instance() == nullptr);
    }
    DataSourceManager::clean();
    endChild();
}

void buildBesideAnotherApplication()
{
    {
        int argc = 1;
        char arg0[] = "other";
        char *argv[] = {arg0, nullptr};
        QCoreApplication other(argc, argv);
        QString message;
        try {
            Player::getPlayer();
        } catch (const Exception &e) {
            message = e.getErrMsg();
        }
        CHILD_EXPECT(message == QLatin1String("An application object exists already"));
        CHILD_EXPECT(Player::instance() == nullptr);
        CHILD_EXPECT(zPlayer == nullptr);
        CHILD_EXPECT(QCoreApplication::instance() == &other);
    }
    DataSourceManager::clean();
    endChild();
}

} // namespace

TEST(PlayerLifecycleTest, TheExitPathTearsThePlayerDownInOrder)
{
    EXPECT_EXIT(tearDownInOrder(), ::testing::ExitedWithCode(0), "");
}

TEST(PlayerLifecycleTest, ScriptObjectsThatHoldThePlayerDoNotKeepItAlive)
{
    EXPECT_EXIT(tearDownWhileScriptsHoldThePlayer(), ::testing::ExitedWithCode(0), "");
}

TEST(PlayerLifecycleTest, FunctionsThatScriptsHangOnTheFlowGoWithTheScriptEngine)
{
    EXPECT_EXIT(tearDownWithFunctionsOnTheFlow(), ::testing::ExitedWithCode(0), "");
}

TEST(PlayerLifecycleTest, WithoutAScriptEngineThePlayerIsNotBuilt)
{
    EXPECT_EXIT(buildWithoutScriptEngine(), ::testing::ExitedWithCode(0), "");
}

TEST(PlayerLifecycleTest, ASecondApplicationObjectIsRefused)
{
    EXPECT_EXIT(buildBesideAnotherApplication(), ::testing::ExitedWithCode(0), "");
}
