// "uisounds": a played sound is recorded by name.
#include "datasources/uisounds/uisoundsrootnode.h"

#include "player_test_support.h"
#include "recorded_calls.h"

#include <gtest/gtest.h>

namespace {

using UISounds = playertest::PlayerTest;

TEST_F(UISounds, PlayRecordsTheSoundByName)
{
    RecordedCalls calls;
    variant holder(static_cast<Node *>(new UISoundsRootNode));
    Node *root = holder.nodeValue();
    EXPECT_EQ(root->getName(), QStringLiteral("uisounds"));
    EXPECT_EQ(root->getSupportedTypes(QStringLiteral("play")), unsigned(VARIANT_TYPE_METHOD));

    variant select(QStringLiteral("select"));
    EXPECT_EQ(root->callNative(QStringLiteral("play"), 1, &select).type(), VARIANT_TYPE_NULL);
    variant number(3);
    EXPECT_EQ(root->callNative(QStringLiteral("play"), 1, &number).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(root->callNative(QStringLiteral("play"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    // Scripts reach it by the data source's name.
    playertest::eval(QStringLiteral("uisounds.play('endlist');"));

    EXPECT_EQ(calls.lines(), (QList<QByteArray>{"UTIL_UI_Sound_Player::play select",
                                                "UTIL_UI_Sound_Player::play endlist"}));
}

} // namespace
