// The device-management tree over its text file: reads, atomic writes that keep the
// file's other bytes, the escapes, the paths it refuses, the Initialize count, and
// "vesk-phonectl dmt".
#include "dmt.h"

#include "capture.h"
#include "scoped_env.h"
#include "stored_file_faults.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const char kTree[] =
    "# the tree of a test phone\r\n"
    "./DevDetail/Ext/Conf/Theme/CurrTheme=Blue\r\n"
    "./DevDetail/Ext/Conf/Phone/BatSave=0\n"
    "not a node\n"
    "./DevDetail/Ext/Conf/Phone/BatSave=second line of the same path\n"
    "./DevDetail/Ext/Conf/Escaped=a\\\\b\\nc\\x\n"
    "./DevDetail/Ext/Empty=\n";

class DmtTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPath = mDir.write(QStringLiteral("dmt.txt"), kTree);
        mEnv = std::make_unique<vesktest::ScopedEnv>("VESK_DMT_FILE", qPrintable(mPath));
    }
    void TearDown() override { EXPECT_EQ(DmtTreeFactory::initializeCount(), 0); }

    std::string read(const char *path, DmtStatus expected = DMT_OK)
    {
        std::string value;
        EXPECT_EQ(dmt::readString(path, &value), expected) << path;
        return value;
    }

    vesktest::ScratchDir mDir;
    QString mPath;
    std::unique_ptr<vesktest::ScopedEnv> mEnv;
};

TEST_F(DmtTreeTest, ReadsTheFirstLineOfAPathWithItsEscapes)
{
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Theme/CurrTheme"), "Blue");
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Phone/BatSave"), "0");
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Escaped"), "a\\b\nc\\x");
    EXPECT_EQ(read("./DevDetail/Ext/Empty"), "");
    read("./DevDetail/Ext/Missing", DMT_NOT_FOUND);
    // Comments and lines without "=" name nothing.
    read("./not a node", DMT_NOT_FOUND);
}

TEST_F(DmtTreeTest, RefusesWhatIsNotAPath)
{
    const std::string huge = "./" + std::string(DmtTreeFactory::kMaxPathBytes, 'a');
    for (const std::string &path : {std::string(), std::string("DevDetail/Ext"), std::string("./"),
                                    std::string("./a//b"), std::string("./a/../b"), std::string("./a/./b"),
                                    std::string("./a/.."), std::string("./a=b"), std::string("./a\nb"),
                                    huge}) {
        std::string value;
        EXPECT_EQ(dmt::readString(path, &value), DMT_BAD_PATH) << path;
        EXPECT_EQ(dmt::writeString(path, "x"), DMT_BAD_PATH) << path;
    }
    EXPECT_EQ(vesktest::readFile(mPath), QByteArray(kTree));
}

TEST_F(DmtTreeTest, SetsOneValueAndKeepsEveryOtherByte)
{
    ASSERT_EQ(dmt::writeString("./DevDetail/Ext/Conf/Theme/CurrTheme", "Red"), DMT_OK);
    ASSERT_EQ(dmt::writeString("./DevDetail/Ext/Conf/Phone/BatSave", "1\r\n[x]\0y"), DMT_OK);
    QByteArray expected(kTree);
    expected.replace("CurrTheme=Blue", "CurrTheme=Red");
    expected.replace("BatSave=0\n", "BatSave=1\\r\\n[x]\n");
    EXPECT_EQ(vesktest::readFile(mPath), expected);
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Phone/BatSave"), "1\r\n[x]");

    // A NUL byte, a line break and a backslash come back as they went in.
    const std::string awkward("a\0b\r\nc\\n", 8);
    ASSERT_EQ(dmt::writeString("./DevDetail/Ext/Empty", awkward), DMT_OK);
    EXPECT_EQ(read("./DevDetail/Ext/Empty"), awkward);
    EXPECT_EQ(vesktest::readFile(mPath).count('\n'), QByteArray(kTree).count('\n'));

    // An unknown path is not added.
    EXPECT_EQ(dmt::writeString("./DevDetail/Ext/New", "x"), DMT_NOT_FOUND);
    read("./DevDetail/Ext/New", DMT_NOT_FOUND);
}

TEST_F(DmtTreeTest, ANodeSetsWhatTheFileHoldsNowAndTheSubtreeKeepsItsView)
{
    ASSERT_TRUE(DmtTreeFactory::Initialize());
    {
        PDmtTree tree;
        ASSERT_EQ(DmtTreeFactory::GetSubtree(DmtPrincipal(DMString(DmtPrincipal::cLocal)),
                                             "./DevDetail/Ext/Conf", tree),
                  DMT_NOT_FOUND); // only nodes are subtrees here
        ASSERT_EQ(DmtTreeFactory::GetSubtree(DmtPrincipal(DMString(DmtPrincipal::cLocal)),
                                             "./DevDetail/Ext/Conf/Phone/BatSave", tree),
                  DMT_OK);
        // Another program changes a node after the subtree was taken: both changes stay.
        ASSERT_EQ(dmt::writeString("./DevDetail/Ext/Conf/Theme/CurrTheme", "Green"), DMT_OK);
        PDmtNode node;
        ASSERT_EQ(tree->GetNode("", node), DMT_OK);
        EXPECT_EQ(tree->GetNode("child", node), DMT_NOT_FOUND);
        ASSERT_EQ(tree->GetNode("", node), DMT_OK);
        EXPECT_EQ(node->SetValue(DmtData("2")), DMT_OK);
        EXPECT_EQ(node->SetValue(DmtData()), DMT_NO_VALUE);
        DmtData data;
        DMString text;
        ASSERT_EQ(node->GetValue(data), DMT_OK);
        ASSERT_EQ(data.GetString(text), DMT_OK);
        EXPECT_STREQ(text.c_str(), "2");
        EXPECT_EQ(DmtData().GetString(text), DMT_NO_VALUE);
    }
    EXPECT_TRUE(DmtTreeFactory::Uninitialize());
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Theme/CurrTheme"), "Green");
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Phone/BatSave"), "2");
}

TEST_F(DmtTreeTest, CountsInitializations)
{
    EXPECT_FALSE(DmtTreeFactory::Uninitialize());
    PDmtTree tree;
    EXPECT_EQ(DmtTreeFactory::GetSubtree(DmtPrincipal(DMString(DmtPrincipal::cLocal)),
                                         "./DevDetail/Ext/Empty", tree),
              DMT_NOT_INITIALIZED);
    ASSERT_TRUE(DmtTreeFactory::Initialize());
    ASSERT_TRUE(DmtTreeFactory::Initialize());
    EXPECT_EQ(DmtTreeFactory::initializeCount(), 2);
    EXPECT_TRUE(DmtTreeFactory::Uninitialize());
    EXPECT_TRUE(DmtTreeFactory::Uninitialize());
    EXPECT_FALSE(DmtTreeFactory::Uninitialize());
    {
        vesktest::ScopedEnv unset("VESK_DMT_FILE", "");
        EXPECT_FALSE(DmtTreeFactory::Initialize());
        read("./DevDetail/Ext/Empty", DMT_NOT_INITIALIZED);
    }
    EXPECT_EQ(DmtTreeFactory::initializeCount(), 0);
}

TEST_F(DmtTreeTest, AMissingOrOversizedFileFails)
{
    {
        vesktest::ScopedEnv missing("VESK_DMT_FILE", qPrintable(mDir.path() + "/none/dmt.txt"));
        read("./DevDetail/Ext/Empty", DMT_IO_ERROR);
        EXPECT_EQ(dmt::writeString("./DevDetail/Ext/Empty", "x"), DMT_IO_ERROR);
    }
    QByteArray big(kTree);
    big.append(QByteArray(int(DmtTreeFactory::kMaxFileBytes), '#'));
    mDir.write(QStringLiteral("dmt.txt"), big);
    read("./DevDetail/Ext/Empty", DMT_IO_ERROR);
}

TEST_F(DmtTreeTest, ThePhoneToolGetsAndSets)
{
    auto run = [](const QStringList &args, QByteArray *out = nullptr) {
        QProcess tool;
        tool.start(QStringLiteral(VESK_PHONECTL), QStringList{QStringLiteral("dmt")} + args);
        EXPECT_TRUE(tool.waitForFinished(30000));
        if (out)
            *out = tool.readAllStandardOutput();
        return tool.exitCode();
    };
    QByteArray out;
    EXPECT_EQ(run({"get", "./DevDetail/Ext/Conf/Theme/CurrTheme"}, &out), 0);
    EXPECT_EQ(out, "Blue\n");
    EXPECT_EQ(run({"set", "./DevDetail/Ext/Conf/Theme/CurrTheme", "Night"}), 0);
    EXPECT_EQ(read("./DevDetail/Ext/Conf/Theme/CurrTheme"), "Night");
    EXPECT_EQ(run({"get", "./DevDetail/Ext/Nothing"}), 1);
    EXPECT_EQ(run({"set", "./DevDetail/../Ext", "x"}), 1);
    EXPECT_EQ(run({"get"}), 2);
    EXPECT_EQ(run({"remove", "./DevDetail/Ext/Empty"}), 2);
}

// A phone's tree file is writable in a folder that takes no new file: the value is
// written in place, where a replace through a temporary file would fail.
TEST_F(DmtTreeTest, AWritableTreeInAReadOnlyFolderIsWrittenInPlace)
{
    const QString folder = mDir.path() + QStringLiteral("/ro");
    const QString file = folder + QStringLiteral("/dmt.txt");
    vesktest::makeReadOnlyFolderWithWritableFile(mDir.path(), folder, file, kTree);
    vesktest::ScopedEnv env("VESK_DMT_FILE", qPrintable(file));
    {
        vesktest::ScopedOtherUser other;
        EXPECT_EQ(dmt::writeString("./DevDetail/Ext/Conf/Theme/CurrTheme", "Green"), DMT_OK);
    }
    QByteArray expected(kTree);
    expected.replace("CurrTheme=Blue", "CurrTheme=Green");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
