// The platform icons node: which icon file answers, the readers it makes, shares
// and deletes, the key of a requested name, and "skinpath".
#include "datasources/resourcemgr/velmskinnode.h"

#include "resourcemgr_support.h"

#include "capture.h"
#include "utilresfilereader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <memory>

namespace {

using resourcemgrtest::EnvValue;

const QString kIcons = QStringLiteral(VESK_FIXTURE_ROOT "/icons");
const QByteArray kPlatform = (kIcons + QStringLiteral("/platform")).toLocal8Bit();
const QByteArray kDownload = (kIcons + QStringLiteral("/download")).toLocal8Bit();

using VelmSkin = playertest::PlayerTest;

// The colour of the icon a lookup answers; 0 for the integer 0, -1 for anything else.
qint64 iconColour(Node *node, const QString &name)
{
    const variant answer = node->getNativeProperty(name);
    if (answer == variant(0))
        return 0;
    if (answer.type() != VARIANT_TYPE_RAW)
        return -1;
    std::unique_ptr<QPixmap> pixmap(static_cast<QPixmap *>(answer.rawBytes()));
    return qint64(pixmap->toImage().pixel(1, 1) & 0xFFFFFF);
}

constexpr qint64 kGreen = 0x008000, kBlue = 0x0000FF, kRed = 0xFF0000, kYellow = 0xFFFF00;

TEST_F(VelmSkin, KeysOfRequestedNames)
{
    const struct
    {
        const char *name;
        const char *key;
    } cases[] = {{"phone", "phone"},   {"phone.png", "phone"}, {"dir/phone.gif", "phone"},
                 {".x", ".x"},         {"a.b/c", "a"},         {"a/b/c.d.e", "c.d"},
                 {"dir/", ""},         {"x.", "x"},            {"/abs/icon.png", "icon"}};
    for (const auto &c : cases)
        EXPECT_EQ(VELMSkinNode::keyOf(QString::fromLatin1(c.name)), QString::fromLatin1(c.key)) << c.name;
}

TEST_F(VelmSkin, TheDirectoriesDecideWhichFilesAnswer)
{
    const struct Case
    {
        const char *label;
        QByteArray platform; // null: unset
        QByteArray download;
        qint64 phone, mail, game;
        int readers;
    } cases[] = {
        {"neither", QByteArray(), QByteArray(), 0, 0, 0, 0},
        {"platform only", kPlatform, QByteArray(), kGreen, kBlue, 0, 1},
        {"downloaded only", QByteArray(), kDownload, kRed, 0, kYellow, 1},
        {"both: downloaded first", kPlatform, kDownload, kRed, kBlue, kYellow, 2},
        {"both the same: one reader", kPlatform, kPlatform, kGreen, kBlue, 0, 1},
        {"directories without an index", "/nonexistent", "/nonexistent2", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EnvValue platform("PYM_RES_ICON_PATH", c.platform);
        EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", c.download);
        const int live = UTIL_ResFileReader::liveCount();
        {
            vesktest::CaptureFd err(2);
            variant holder(static_cast<Node *>(new VELMSkinNode(QStringLiteral("velmSkin"))));
            Node *node = holder.nodeValue();
            EXPECT_EQ(UTIL_ResFileReader::liveCount(), live + c.readers);
            EXPECT_EQ(iconColour(node, QStringLiteral("phone")), c.phone);
            EXPECT_EQ(iconColour(node, QStringLiteral("icons/mail.png")), c.mail);
            EXPECT_EQ(iconColour(node, QStringLiteral("game.gif")), c.game);
            EXPECT_EQ(iconColour(node, QStringLiteral("broken")), 0) << "a corrupt picture is no image";
            EXPECT_EQ(node->getNativeProperty(QString()).type(), VARIANT_TYPE_NULL);
            EXPECT_EQ(node->getNativeProperty(QStringLiteral("")).type(), VARIANT_TYPE_NULL);
        }
        EXPECT_EQ(UTIL_ResFileReader::liveCount(), live) << "every reader deleted, once";
    }
}

TEST_F(VelmSkin, SkinPathMovesTheDownloadedIcons)
{
    vesktest::CaptureFd err(2);
    EnvValue platform("PYM_RES_ICON_PATH", kPlatform);
    EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", kDownload);
    const int live = UTIL_ResFileReader::liveCount();
    {
        auto *skin = new VELMSkinNode(QStringLiteral("velmSkin"));
        variant holder(static_cast<Node *>(skin));
        const UTIL_ResFileReader *platformReader = skin->resReader();
        ASSERT_NE(skin->downloadReader(), platformReader);

        // The platform directory: the separate reader goes, the platform one is shared.
        skin->setAttribute(QStringLiteral("skinpath"), QString::fromLocal8Bit(kPlatform));
        EXPECT_EQ(skin->downloadReader(), platformReader);
        EXPECT_EQ(UTIL_ResFileReader::liveCount(), live + 1);
        EXPECT_EQ(iconColour(skin, QStringLiteral("phone")), kGreen);
        // A null value drops the downloaded reader and keeps the platform one.
        skin->setNativeProperty(QStringLiteral("skinpath"), VARIANT_NULL);
        EXPECT_EQ(skin->downloadReader(), nullptr);
        EXPECT_EQ(skin->resReader(), platformReader);
        EXPECT_EQ(iconColour(skin, QStringLiteral("mail")), kBlue);
        // A third directory replaces only the downloaded reader.
        skin->setAttribute(QStringLiteral("skinpath"), QString::fromLocal8Bit(kDownload));
        EXPECT_NE(skin->downloadReader(), nullptr);
        EXPECT_EQ(skin->resReader(), platformReader);
        EXPECT_EQ(iconColour(skin, QStringLiteral("phone")), kRed);
        EXPECT_EQ(iconColour(skin, QStringLiteral("mail")), kBlue);
        // A directory without an index keeps the reader it had.
        const UTIL_ResFileReader *before = skin->downloadReader();
        skin->setAttribute(QStringLiteral("skinpath"), QStringLiteral("/nonexistent"));
        EXPECT_EQ(skin->downloadReader(), before);
        EXPECT_EQ(UTIL_ResFileReader::liveCount(), live + 2);

        // What the node answers besides icons.
        EXPECT_EQ(skin->getSupportedTypes(QStringLiteral("skinpath")), unsigned(VARIANT_TYPE_NODE));
        EXPECT_EQ(skin->getSupportedTypes(QStringLiteral("anything")), unsigned(VARIANT_TYPE_NODE));
        EXPECT_EQ(skin->callNative(QStringLiteral("phone"), 0, nullptr).type(), VARIANT_TYPE_NULL);
        EXPECT_TRUE(skin->isLeaf());
        EXPECT_EQ(skin->getType(), QStringLiteral("STRING"));
        EXPECT_EQ(skin->getName(), QStringLiteral("velmSkin"));
        EXPECT_EQ(skin->getChildCount(), 0);
        EXPECT_TRUE(skin->getAttribute(QStringLiteral("phone")).isNull());
        EXPECT_FALSE(skin->setNativeProperty(QStringLiteral("other"), variant(QStringLiteral("x"))));
    }
    EXPECT_EQ(UTIL_ResFileReader::liveCount(), live);
}

// A script's string for "skinpath" stays on its own object (the node announces only
// nodes); a null reaches the node.
TEST_F(VelmSkin, ScriptsCannotMoveTheIconsWithAString)
{
    vesktest::CaptureFd err(2);
    EnvValue platform("PYM_RES_ICON_PATH", kPlatform);
    EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", kDownload);
    auto *skin = new VELMSkinNode(QStringLiteral("velmSkin"));
    const UTIL_ResFileReader *downloadReader = skin->downloadReader();
    const variant holder = playertest::eval(QStringLiteral("var iconHolder = new Node(); iconHolder"));
    ASSERT_NE(holder.nodeValue(), nullptr);
    holder.nodeValue()->setNativeProperty(QStringLiteral("icons"), variant(static_cast<Node *>(skin)));
    playertest::eval(QStringLiteral("iconHolder.icons.skinpath = '") + QString::fromLocal8Bit(kPlatform) + "';");
    EXPECT_EQ(skin->downloadReader(), downloadReader);
    playertest::eval(QStringLiteral("iconHolder.icons.skinpath = null;"));
    EXPECT_EQ(skin->downloadReader(), nullptr);
    playertest::eval(QStringLiteral("iconHolder = null;"));
}

} // namespace
