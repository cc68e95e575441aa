// The "statusbar" data source: its one shared root and what the root answers, to
// native callers and to scripts.
#include "datasources/statusbar/statusbardatasource.h"
#include "datasources/statusbar/statusbarrootnode.h"
#include "datasources/statusbar/systeminfonode.h"

#include "player_test_support.h"

#include <gtest/gtest.h>

namespace {

using StatusBarSource = playertest::PlayerTest;

TEST_F(StatusBarSource, EverySourceAndEveryPathShareOneRoot)
{
    auto *first = new StatusBarDataSource;
    auto *second = new StatusBarDataSource;
    first->addRef();
    second->addRef();
    const variant a = first->getRootNode(QStringLiteral("one"));
    const variant b = first->getRootNode(QStringLiteral("two"));
    const variant c = second->getRootNode(QString());
    ASSERT_NE(a.nodeValue(), nullptr);
    EXPECT_EQ(a.nodeValue(), b.nodeValue());
    EXPECT_EQ(a.nodeValue(), c.nodeValue());
    EXPECT_EQ(StatusBarDataSource::sharedRoot(), a.nodeValue());

    // Either source going releases the shared root; the second release finds none.
    first->release();
    EXPECT_EQ(StatusBarDataSource::sharedRoot(), nullptr);
    second->release();
    EXPECT_EQ(StatusBarDataSource::sharedRoot(), nullptr);
    // Held here, the old root lives on; a new request makes a fresh one.
    StatusBarDataSource third;
    const variant fresh = third.getRootNode(QString());
    EXPECT_NE(fresh.nodeValue(), a.nodeValue());
}

TEST_F(StatusBarSource, TheRootAnswersOnlySystemInfo)
{
    const int liveBefore = SystemInfoNode::liveCount();
    {
        variant holder(static_cast<Node *>(new StatusBarRootNode));
        auto *root = static_cast<StatusBarRootNode *>(holder.nodeValue());
        EXPECT_EQ(SystemInfoNode::liveCount(), liveBefore + 1);

        EXPECT_EQ(root->getChildCount(), 1);
        EXPECT_EQ(root->getChild(0).nodeValue(), static_cast<Node *>(root->systemInfo()));
        EXPECT_EQ(root->getChild(1).type(), VARIANT_TYPE_NULL);
        EXPECT_EQ(root->getChild(-1).type(), VARIANT_TYPE_NULL);

        EXPECT_EQ(root->getSupportedTypes(QStringLiteral("systeminfo")), unsigned(VARIANT_TYPE_NODE));
        EXPECT_EQ(root->getNativeProperty(QStringLiteral("systeminfo")).nodeValue(),
                  static_cast<Node *>(root->systemInfo()));
        for (const char *name : {"SystemInfo", "SYSTEMINFO", "battery", ""}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(root->getSupportedTypes(QString::fromLatin1(name)), unsigned(VARIANT_TYPE_INVALID));
            EXPECT_EQ(root->getNativeProperty(QString::fromLatin1(name)).type(), VARIANT_TYPE_NULL);
        }
        // Writes change nothing; methods answer null.
        root->setNativeProperty(QStringLiteral("systeminfo"), variant(3));
        EXPECT_EQ(root->getNativeProperty(QStringLiteral("systeminfo")).nodeValue(),
                  static_cast<Node *>(root->systemInfo()));
        EXPECT_EQ(root->callNative(QStringLiteral("systeminfo"), 0, nullptr).type(), VARIANT_TYPE_NULL);

        EXPECT_TRUE(root->getName().isNull());
        EXPECT_TRUE(root->getType().isNull());
        EXPECT_TRUE(root->isLeaf());
        EXPECT_TRUE(root->systemInfo()->getName().isNull());
    }
    EXPECT_EQ(SystemInfoNode::liveCount(), liveBefore);
}

TEST_F(StatusBarSource, ScriptsFindSystemInfoByItsExactName)
{
    EXPECT_EQ(playertest::eval(QStringLiteral("String(statusbar.systeminfo != null)")).toString(),
              QStringLiteral("true"));
    EXPECT_EQ(playertest::eval(QStringLiteral("typeof statusbar.SystemInfo")).toString(),
              QStringLiteral("undefined"));
    EXPECT_EQ(playertest::eval(QStringLiteral("String(statusbar.length)")).toString(), QStringLiteral("1"));
}

} // namespace
