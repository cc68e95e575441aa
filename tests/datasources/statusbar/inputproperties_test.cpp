// The input-status node under "systeminfo": what the editor writes for the status
// bar, and the update a changed status posts.
#include "datasources/statusbar/inputproperties.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/statusbarrootnode.h"
#include "datasources/statusbar/systeminfonode.h"

#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "player_test_support.h"
#include "statusbar_support.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>

namespace {

using statusbartest::PostedUpdates;
using statusbartest::Update;

using InputStatus = playertest::PlayerTest;

TEST_F(InputStatus, AChangedStatusPostsUpdate502AndTextsAreStoredQuietly)
{
    variant holder(static_cast<Node *>(new StatusBarRootNode));
    auto *root = static_cast<StatusBarRootNode *>(holder.nodeValue());
    SystemInfoNode *info = root->systemInfo();
    EXPECT_EQ(info->getSupportedTypes(QStringLiteral("input")), unsigned(VARIANT_TYPE_NODE));
    Node *input = info->getNativeProperty(QStringLiteral("input")).nodeValue();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input, static_cast<Node *>(info->input()));

    EXPECT_EQ(input->getNativeProperty(QStringLiteral("status")), variant(-1));
    for (const char *text : {"newword", "charset", "language"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(input->getSupportedTypes(QString::fromLatin1(text)), unsigned(VARIANT_TYPE_STRING));
        EXPECT_TRUE(input->getNativeProperty(QString::fromLatin1(text)).toString().isNull());
    }
    EXPECT_EQ(input->getSupportedTypes(QStringLiteral("status")), unsigned(VARIANT_TYPE_INT));
    EXPECT_EQ(input->getSupportedTypes(QStringLiteral("other")), unsigned(VARIANT_TYPE_INVALID));

    PostedUpdates posted({input});
    input->setNativeProperty(QStringLiteral("status"), variant(4));
    input->setNativeProperty(QStringLiteral("status"), variant(4)); // unchanged: nothing
    input->setNativeProperty(QStringLiteral("newword"), variant(QStringLiteral("hello")));
    input->setNativeProperty(QStringLiteral("charset"), variant(QStringLiteral("abc")));
    input->setNativeProperty(QStringLiteral("language"), variant(QStringLiteral("de")));
    input->setNativeProperty(QStringLiteral("other"), variant(7));
    input->setNativeProperty(QStringLiteral("status"), variant(-1));
    playertest::drainEvents();

    const QList<Update> expected{{502, 4, ""}, {502, -1, ""}};
    EXPECT_EQ(posted.mUpdates, expected);
    EXPECT_EQ(posted.mNodes, (QList<Node *>{input, input}));
    EXPECT_EQ(input->getNativeProperty(QStringLiteral("newword")).toString(), QStringLiteral("hello"));
    EXPECT_EQ(input->getNativeProperty(QStringLiteral("charset")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(input->getNativeProperty(QStringLiteral("language")).toString(), QStringLiteral("de"));
    EXPECT_EQ(input->getNativeProperty(QStringLiteral("other")).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
}

TEST_F(InputStatus, ScriptsReachTheInputNodeThroughSystemInfo)
{
    PostedUpdates posted;
    playertest::eval(QStringLiteral("statusbar.systeminfo.input.status = 2;"));
    EXPECT_EQ(playertest::eval(QStringLiteral("statusbar.systeminfo.input.status")), variant(2));
    playertest::drainEvents();
    EXPECT_EQ(posted.mUpdates, (QList<Update>{{502, 2, ""}}));
    // Leave the shared node as it was found (natively: the script engine cannot
    // hold a negative small integer without a shift its sanitizer rejects).
    const variant input = playertest::eval(QStringLiteral("statusbar.systeminfo.input"));
    ASSERT_NE(input.nodeValue(), nullptr);
    input.nodeValue()->setNativeProperty(QStringLiteral("status"), variant(-1));
    playertest::drainEvents();
}

} // namespace
