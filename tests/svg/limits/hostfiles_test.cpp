// What the tools' hosts read for a document: regular files only, opened
// without blocking, up to a size limit, and only inside the document's
// folder unless a folder is allowed.
#include "hostfiles.h"
#include "svgraster.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// The picture's green (premultiplied, nearly opaque at its edges).
bool isGreen(QRgb p)
{
    return qAlpha(p) > 240 && qGreen(p) > 240 && qRed(p) < 16 && qBlue(p) < 16;
}

class HostFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        root = mDir.path().toStdString();
        ASSERT_EQ(0, mkdir((root + "/skin").c_str(), 0700));
        ASSERT_EQ(0, mkdir((root + "/skin/pictures").c_str(), 0700));
        ASSERT_EQ(0, mkdir((root + "/other").c_str(), 0700));
    }

    void write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(root + "/" + path, std::ios::binary) << bytes;
    }

    // A 4x4 green PNG at path.
    void picture(const std::string &path)
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(0xFF00FF00u);
        ASSERT_TRUE(image.save(QString::fromStdString(root + "/" + path), "PNG"));
    }

    QTemporaryDir mDir;
    std::string root;
};

TEST_F(HostFiles, OnlyRegularFilesUpToTheLimitAreRead)
{
    write("skin/small.svg", "<svg/>");
    ASSERT_EQ(0, mkfifo((root + "/skin/fifo").c_str(), 0600));
    // A file one byte over the limit, sparse: it costs no disk.
    const std::string big = root + "/skin/big.svg";
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, (off_t)MaxOutsideFileBytes + 1));
    close(fd);
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {root + "/skin/small.svg", ""},
        {"/dev/zero", "not a regular file (a device)"},
        {root + "/skin/fifo", "not a regular file (a FIFO)"}, // a read would wait for a writer for ever
        {root + "/skin", "not a regular file (a folder)"},
        {big, "larger than 33554432 bytes"},
        {root + "/skin/none.svg", "No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(c.why, readOutsideFile(c.path.c_str(), &bytes));
        EXPECT_EQ(c.why.empty() ? 6u : 0u, bytes.size());
    }
}

TEST_F(HostFiles, ADocumentNamesOnlyFilesInItsFolderOrAnAllowedOne)
{
    write("skin/pictures/a.png", "a");
    write("other/b.png", "b");
    write("secret", "s");
    ASSERT_EQ(0, symlink((root + "/secret").c_str(), (root + "/skin/link").c_str()));
    const ReadRoots own(root + "/skin/doc.svg", {});
    const ReadRoots allowed(root + "/skin/doc.svg", {root + "/other"});
    struct Case {
        std::string path;
        bool own;
        bool allowed;
    } cases[] = {
        {root + "/skin/pictures/a.png", true, true},
        {root + "/skin/pictures/../pictures/a.png", true, true},
        {root + "/other/b.png", false, true},
        {root + "/skin/../other/b.png", false, true},
        {root + "/skin/../secret", false, false},
        {root + "/skin/link", false, false}, // a link inside pointing outside
        {"/etc/passwd", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        const std::string why = own.read(c.path, &bytes);
        EXPECT_EQ(c.own, why.empty()) << why;
        if (!c.own) {
            EXPECT_EQ("outside the document's folder", why);
        }
        EXPECT_EQ(c.allowed, allowed.read(c.path, &bytes).empty());
    }
}

TEST_F(HostFiles, TheRendererDrawsPicturesOfItsFolderAndListsTheOthersRefused)
{
    picture("skin/pictures/in.png");
    picture("other/out.png");
    ASSERT_EQ(0, mkfifo((root + "/skin/pictures/fifo.png").c_str(), 0600));
    const std::string document =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='10'>"
        "<image xlink:href='pictures/in.png' width='10' height='10'/>"
        "<image x='10' xlink:href='../other/out.png' width='10' height='10'/>"
        "<image x='20' xlink:href='" + root + "/other/out.png' width='10' height='10'/>"
        "<image x='30' xlink:href='pictures/fifo.png' width='10' height='10'/></svg>";
    write("skin/doc.svg", document);
    const std::string path = root + "/skin/doc.svg";
    RenderInput input;
    QImage image;
    std::string error;
    ASSERT_EQ(0, renderSvgFile(path.c_str(), 40, 10, &image, &error, &input)) << error;
    EXPECT_TRUE(isGreen(image.pixel(5, 5)));
    EXPECT_FALSE(isGreen(image.pixel(15, 5)));
    EXPECT_FALSE(isGreen(image.pixel(25, 5)));
    // The two references to out.png are one request.
    const std::vector<std::string> refused = {
        "refused " + root + "/other/out.png: outside the document's folder",
        "refused " + root + "/skin/pictures/fifo.png: not a regular file (a FIFO)",
    };
    EXPECT_EQ(refused, input.refused);

    // With the other folder allowed, its picture is drawn.
    RenderInput allowing;
    allowing.readRoots.push_back(root + "/other");
    ASSERT_EQ(0, renderSvgFile(path.c_str(), 40, 10, &image, &error, &allowing)) << error;
    EXPECT_TRUE(isGreen(image.pixel(15, 5)));
    EXPECT_TRUE(isGreen(image.pixel(25, 5)));
    EXPECT_EQ(1u, allowing.refused.size());
}

} // namespace
