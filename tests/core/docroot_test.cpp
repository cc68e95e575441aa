// Document roots, the file a URI names, and the root check.
#include "core/veskuri.h"

#include "capture.h"
#include "core/canonicalpaths.h"
#include "core/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test builds this tree in its own scratch directory (its working
// directory), then reads one of the configurations of tests/fixtures/docroot:
//
//   vesk/a.xml  vesk/dir/a.xml  vesk/escape -> ../outside
//   vesklink -> vesk        vesk2/x.xml      outside/o.xml
//   skins/blue/list.svg  skins/red/list.svg
//   skins/default/list.svg  skins/default/only_default.svg
//   user/u.xml  userlink -> user   card/c.xml
class DocRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *file : {"vesk/a.xml", "vesk/dir/a.xml", "vesk2/x.xml", "outside/o.xml",
                                 "skins/blue/list.svg", "skins/red/list.svg", "skins/default/list.svg",
                                 "skins/default/only_default.svg", "user/u.xml", "card/c.xml"})
            mScratch.write(QLatin1String(file), QByteArrayLiteral("<x/>"));
        link(QStringLiteral("vesk"), QStringLiteral("vesklink"));
        link(QStringLiteral("user"), QStringLiteral("userlink"));
        link(QStringLiteral("../outside"), QStringLiteral("vesk/escape"));
        VeskUri::mCurrentSkinName = QStringLiteral("blue");
    }

    void TearDown() override
    {
        // Leave no roots behind that point into a directory that is gone.
        SettingsFile none;
        VeskUri::init(none);
        VeskUri::mCurrentSkinName.clear();
    }

    void link(const QString &target, const QString &name)
    {
        ASSERT_TRUE(QFile::link(target, mScratch.path() + QLatin1Char('/') + name)) << qPrintable(name);
    }

    static void initFrom(const char *fixtureName)
    {
        SettingsFile settings(vesktest::fixture(QLatin1String("docroot/") + QLatin1String(fixtureName)));
        ASSERT_FALSE(settings.getSectionMap().isEmpty()) << fixtureName;
        VeskUri::init(settings);
    }

    // The canonical path of a file of the tree, worked out by Qt.
    QString canonical(const QString &relative) const
    {
        return QFileInfo(mScratch.path() + QLatin1Char('/') + relative).canonicalFilePath();
    }

    QString absolute(const QString &relative) const { return mScratch.path() + QLatin1Char('/') + relative; }

    vesktest::ScratchDir mScratch;
};

TEST_F(DocRootTest, RootsComeFromTheDocrootSection)
{
    initFrom("config.ini");
    // The vesk root is resolved; the others stay as written.
    EXPECT_EQ(VeskUri::mAuthorityVeskPath, canonical(QStringLiteral("vesk")));
    EXPECT_EQ(VeskUri::mAuthorityStylePath, QLatin1String("vesk/../skins"));
    EXPECT_EQ(VeskUri::mUserDocPath, QLatin1String("userlink"));
    EXPECT_EQ(VeskUri::mRemovableDocPath, QLatin1String("card"));
    EXPECT_EQ(VeskUri::mOldUriRootPath, QLatin1String("/data/old"));
    EXPECT_EQ(VeskUri::mDocRoots[0], &VeskUri::mAuthorityVeskPath);
    EXPECT_EQ(VeskUri::mDocRoots[1], &VeskUri::mAuthorityStylePath);
    EXPECT_EQ(VeskUri::mDocRoots[2], &VeskUri::mUserDocPath);
    EXPECT_EQ(VeskUri::mDocRoots[3], &VeskUri::mRemovableDocPath);
    EXPECT_EQ(VeskUri::mDocRoots[4], nullptr);
}

TEST_F(DocRootTest, WithoutADocrootSectionTheWorkingDirectoryIsTheOnlyRoot)
{
    initFrom("no_docroot.ini");
    EXPECT_EQ(VeskUri::mAuthorityVeskPath, QFileInfo(mScratch.path()).canonicalFilePath());
    EXPECT_TRUE(VeskUri::mAuthorityStylePath.isNull());
    EXPECT_TRUE(VeskUri::mUserDocPath.isNull());
    EXPECT_TRUE(VeskUri::mRemovableDocPath.isNull());
    EXPECT_EQ(VeskUri::mOldUriRootPath, VeskUri::mAuthorityVeskPath);
    EXPECT_EQ(VeskUri::mDocRoots[0], &VeskUri::mAuthorityVeskPath);
    EXPECT_EQ(VeskUri::mDocRoots[1], nullptr);

    // Documents of the working directory load; skins have no root.
    EXPECT_EQ(VeskUri(QStringLiteral("local://vesk/vesk/a.xml")).getRealLocalPath(),
              canonical(QStringLiteral("vesk/a.xml")));
    EXPECT_TRUE(VeskUri(QStringLiteral("local://style/list.svg")).getRealLocalPath().isNull());
}

TEST_F(DocRootTest, RootsBeyondAsciiAreFound)
{
    // The settings file is UTF-8 text: "Dokumente für Ärzte" and a phone symbol.
    const QString root = QString::fromUtf8("Dokumente f\xc3\xbcr \xc3\x84rzte \xe2\x98\x8e");
    mScratch.write(root + QStringLiteral("/a.xml"), QByteArrayLiteral("<x/>"));
    const QString config = mScratch.write(QStringLiteral("utf8.ini"),
                                          "[docroot]\nvesk = " + root.toUtf8() + "\nuser = " + root.toUtf8() + "\n");
    SettingsFile settings(config);
    VeskUri::init(settings);
    EXPECT_EQ(VeskUri::mAuthorityVeskPath, canonical(root));
    EXPECT_EQ(VeskUri::mUserDocPath, root);
    EXPECT_EQ(VeskUri(QStringLiteral("local://vesk/a.xml")).getRealLocalPath(), canonical(root + QStringLiteral("/a.xml")));
    EXPECT_FALSE(canonical(root + QStringLiteral("/a.xml")).isEmpty());
}

TEST_F(DocRootTest, RootsThatAreNotConfiguredAreNotListed)
{
    initFrom("partial.ini");
    EXPECT_TRUE(VeskUri::mAuthorityStylePath.isNull());
    EXPECT_TRUE(VeskUri::mUserDocPath.isNull());
    EXPECT_EQ(VeskUri::mDocRoots[0], &VeskUri::mAuthorityVeskPath);
    EXPECT_EQ(VeskUri::mDocRoots[1], &VeskUri::mRemovableDocPath);
    EXPECT_EQ(VeskUri::mDocRoots[2], nullptr);
    EXPECT_EQ(VeskUri::mOldUriRootPath, canonical(QStringLiteral("vesk")));
}

TEST_F(DocRootTest, FilePathsOfUris)
{
    initFrom("config.ini");
    struct Row
    {
        QString uri;
        QString realPath; // null: the URI names no file
    };
    const Row rows[] = {
        {QStringLiteral("local://vesk/dir/a.xml"), canonical(QStringLiteral("vesk/dir/a.xml"))},
        {QStringLiteral("local://vesk/a.xml"), canonical(QStringLiteral("vesk/a.xml"))},
        // A skin file of the current skin, one only in the default skin, one in neither.
        {QStringLiteral("local://style/list.svg"), canonical(QStringLiteral("skins/blue/list.svg"))},
        {QStringLiteral("local://style/only_default.svg"), canonical(QStringLiteral("skins/default/only_default.svg"))},
        {QStringLiteral("local://style/missing.svg"), QString()},
        {QStringLiteral("local://vesk/missing.xml"), QString()},
        // A link inside a root is followed to where it leads.
        {QStringLiteral("local://vesk/escape/o.xml"), canonical(QStringLiteral("outside/o.xml"))},
        // File and view URIs name their path; a relative one from the working directory.
        {QStringLiteral("file:") + absolute(QStringLiteral("user/u.xml")), canonical(QStringLiteral("user/u.xml"))},
        {QStringLiteral("file:card/../card/c.xml"), canonical(QStringLiteral("card/c.xml"))},
        {QStringLiteral("view:") + absolute(QStringLiteral("vesk/a.xml")), canonical(QStringLiteral("vesk/a.xml"))},
        // No file: relative, no authority, navigation and commands.
        {QStringLiteral("vesk/a.xml"), QString()},
        {QStringLiteral("local:vesk/a.xml"), QString()},
        {QStringLiteral("local://other/a.xml"), QString()},
        {QStringLiteral("nav:back"), QString()},
        {QStringLiteral("native:player/x"), QString()},
        {QStringLiteral("exit:"), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.uri));
        ASSERT_TRUE(row.realPath.isNull() || !row.realPath.isEmpty()) << "fixture file missing";
        const VeskUri uri(row.uri);
        EXPECT_EQ(uri.getRealLocalPath(), row.realPath);
        EXPECT_EQ(uri.getRealLocalPath().isEmpty(), row.realPath.isNull());
    }
}

TEST_F(DocRootTest, RootCheck)
{
    initFrom("config.ini");
    struct Row
    {
        QString uri;
        bool passes;
    };
    const Row rows[] = {
        {QStringLiteral("local://vesk/dir/a.xml"), true},
        // A skin root written with ".." admits its own skins.
        {QStringLiteral("local://style/list.svg"), true},
        {QStringLiteral("local://style/only_default.svg"), true},
        // Out of the root through "..", or through a link that leads outside.
        {QStringLiteral("local://vesk/../vesk2/x.xml"), false},
        {QStringLiteral("local://vesk/escape/o.xml"), false},
        {QStringLiteral("local://vesk/missing.xml"), false},
        {QStringLiteral("local:vesk/a.xml"), false},
        {QStringLiteral("local://other/a.xml"), false},
        // File URIs pass under any root, written as links or not.
        {QStringLiteral("file:") + absolute(QStringLiteral("user/u.xml")), true},
        {QStringLiteral("file:") + absolute(QStringLiteral("userlink/u.xml")), true},
        {QStringLiteral("file:card/c.xml"), true},
        {QStringLiteral("file:") + absolute(QStringLiteral("skins/red/list.svg")), true},
        {QStringLiteral("file:") + absolute(QStringLiteral("vesk/dir/a.xml")), true},
        // A sibling whose name begins with a root's name is outside it.
        {QStringLiteral("file:") + absolute(QStringLiteral("vesk2/x.xml")), false},
        {QStringLiteral("file:") + absolute(QStringLiteral("outside/o.xml")), false},
        {QStringLiteral("file:") + absolute(QStringLiteral("user/missing.xml")), false},
        // A root itself is inside itself.
        {QStringLiteral("file:") + absolute(QStringLiteral("card")), true},
        // No file looked at.
        {QStringLiteral("view:") + absolute(QStringLiteral("outside/o.xml")), true},
        {QStringLiteral("view:/no/such/file.xml"), true},
        {QStringLiteral("nav:back"), true},
        {QStringLiteral("native:player/x"), true},
        {QStringLiteral("exit:"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.uri));
        const VeskUri uri(row.uri);
        EXPECT_EQ(VeskUri::checkDocRoot(uri), row.passes);
        // Asked twice (the second time perhaps from the cache), the same answer.
        EXPECT_EQ(VeskUri::checkDocRoot(VeskUri(row.uri)), row.passes);
    }
}

TEST_F(DocRootTest, TheCheckFillsTheRealPath)
{
    initFrom("config.ini");
    const VeskUri uri(QStringLiteral("local://vesk/dir/a.xml"));
    ASSERT_TRUE(VeskUri::checkDocRoot(uri));
    EXPECT_EQ(uri.mRealPath, canonical(QStringLiteral("vesk/dir/a.xml")));
}

TEST_F(DocRootTest, RootsThatAdmitNothing)
{
    // No skin root: no skin file passes.
    initFrom("partial.ini");
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("local://style/list.svg"))));
    // An empty skin root, as a skin data source might report it, admits nothing either.
    VeskUri::mAuthorityStylePath = QStringLiteral("");
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("local://style/list.svg"))));

    // A vesk root that does not exist: logged, and no local document loads.
    vesktest::CaptureFd out(1);
    initFrom("missing_root.ini");
    EXPECT_TRUE(out.text().contains("no/such/directory does not exist")) << out.text().constData();
    EXPECT_TRUE(VeskUri::mAuthorityVeskPath.isEmpty());
    EXPECT_TRUE(VeskUri(QStringLiteral("local://vesk/a.xml")).getRealLocalPath().isEmpty());
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("local://vesk/a.xml"))));
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("vesk/a.xml")))));
    // The skin root still admits its skins.
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("skins/blue/list.svg")))));
}

TEST_F(DocRootTest, TheFileSystemRootAdmitsEveryFile)
{
    initFrom("file_root.ini");
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("outside/o.xml")))));
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("outside/none.xml")))));
}

TEST_F(DocRootTest, PassedChecksAreRememberedByText)
{
    initFrom("config.ini");
    const QString text = QStringLiteral("local://vesk/dir/a.xml");
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(text)));
    ASSERT_TRUE(QFile::remove(absolute(QStringLiteral("vesk/dir/a.xml"))));
    // A fresh URI object of the same text has no file, yet passes from memory.
    const VeskUri again(text);
    EXPECT_TRUE(VeskUri::checkDocRoot(again));
    EXPECT_TRUE(again.mRealPath.isEmpty());

    // Failed checks are not remembered: the file may appear later.
    const QString late = QStringLiteral("file:") + absolute(QStringLiteral("user/late.xml"));
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(late)));
    mScratch.write(QStringLiteral("user/late.xml"), "<x/>");
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(late)));

    // Reading the roots again forgets every answer.
    initFrom("config.ini");
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(text)));
}

// A passed URI is remembered with the file it passed with: a link inside the root
// repointed outside after one check fails the next, as it would have the first.
TEST_F(DocRootTest, ALinkRepointedOutsideTheRootAfterPassingFailsTheNextCheck)
{
    initFrom("config.ini");
    link(QStringLiteral("a.xml"), QStringLiteral("vesk/moving.xml"));
    const QString text = QStringLiteral("local://vesk/moving.xml");
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(text)));
    ASSERT_TRUE(QFile::remove(absolute(QStringLiteral("vesk/moving.xml"))));
    link(QStringLiteral("../outside/o.xml"), QStringLiteral("vesk/moving.xml"));
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(text)));
    // Pointed back inside, it passes again.
    ASSERT_TRUE(QFile::remove(absolute(QStringLiteral("vesk/moving.xml"))));
    link(QStringLiteral("dir/a.xml"), QStringLiteral("vesk/moving.xml"));
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(text)));
}

TEST_F(DocRootTest, TheMemoryHoldsTheHundredMostRecentlyUsed)
{
    initFrom("config.ini");
    auto uriOf = [](int i) { return QStringLiteral("local://vesk/many/%1.xml").arg(i); };
    for (int i = 0; i <= 100; ++i)
        mScratch.write(QStringLiteral("vesk/many/%1.xml").arg(i), "<x/>");
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(i))));
    // Using 0 again makes 1 the least recently used, which the 101st drops.
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(0))));
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(100))));
    ASSERT_TRUE(QDir(absolute(QStringLiteral("vesk/many"))).removeRecursively());

    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(0))));
    EXPECT_FALSE(VeskUri::checkDocRoot(VeskUri(uriOf(1))));
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(2))));
    EXPECT_TRUE(VeskUri::checkDocRoot(VeskUri(uriOf(100))));
}

TEST_F(DocRootTest, AUriWorksItsFileOutOnce)
{
    initFrom("config.ini");
    const VeskUri uri(QStringLiteral("local://vesk/a.xml"));
    const QString path = uri.getRealLocalPath();
    ASSERT_EQ(path, canonical(QStringLiteral("vesk/a.xml")));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(uri.getRealLocalPath(), path);

    // A copy starts without the cached answer and looks again.
    const VeskUri copy(uri);
    EXPECT_TRUE(copy.mRealPath.isEmpty());
    EXPECT_TRUE(copy.getRealLocalPath().isEmpty());
    VeskUri assigned;
    assigned = uri;
    EXPECT_TRUE(assigned.getRealLocalPath().isEmpty());
}

TEST_F(DocRootTest, TheSkinIsReadAtTheFirstLookOnly)
{
    initFrom("config.ini");
    const VeskUri before(QStringLiteral("local://style/list.svg"));
    ASSERT_EQ(before.getRealLocalPath(), canonical(QStringLiteral("skins/blue/list.svg")));

    VeskUri::mCurrentSkinName = QStringLiteral("red");
    EXPECT_EQ(before.getRealLocalPath(), canonical(QStringLiteral("skins/blue/list.svg")));
    EXPECT_EQ(VeskUri(QStringLiteral("local://style/list.svg")).getRealLocalPath(),
              canonical(QStringLiteral("skins/red/list.svg")));
    // A skin without the file falls back to the default skin.
    VeskUri::mCurrentSkinName = QStringLiteral("green");
    EXPECT_EQ(VeskUri(QStringLiteral("local://style/list.svg")).getRealLocalPath(),
              canonical(QStringLiteral("skins/default/list.svg")));
}

// Every show of a view asks for the paths of its document and scripts again: an
// unchanged file is answered without resolving its path again, while a link
// repointed, a file replaced or removed gives what a fresh resolve gives.
TEST_F(DocRootTest, APathIsResolvedAgainOnlyOnceWhatItLeadsToChanged)
{
    initFrom("config.ini");
    mScratch.write(QStringLiteral("vesk/other/a.xml"), "<y/>");
    link(QStringLiteral("dir"), QStringLiteral("vesk/moving"));
    link(QStringLiteral("dir/a.xml"), QStringLiteral("vesk/alias.xml"));
    const auto repoint = [this](const QString &target, const QString &name) {
        ASSERT_TRUE(QFile::remove(absolute(name)));
        link(target, name);
    };
    // The answer for a fresh URI object of the text, as a new show makes one, and
    // the number of paths resolved for it.
    const auto show = [](const char *text) {
        const unsigned long before = CanonicalPaths::resolved();
        const std::string path = VeskUri(QLatin1String(text)).getRealLocalPath().toStdString();
        return std::make_pair(path, CanonicalPaths::resolved() - before);
    };
    const auto resolvedAgain = [](const QString &path) { return std::make_pair(path.toStdString(), 1ul); };
    const auto fromMemory = [](const QString &path) { return std::make_pair(path.toStdString(), 0ul); };

    EXPECT_EQ(show("local://vesk/moving/a.xml"), resolvedAgain(canonical(QStringLiteral("vesk/dir/a.xml"))));
    EXPECT_EQ(show("local://vesk/moving/a.xml"), fromMemory(canonical(QStringLiteral("vesk/dir/a.xml"))));
    EXPECT_EQ(show("local://vesk/alias.xml"), resolvedAgain(canonical(QStringLiteral("vesk/dir/a.xml"))));
    EXPECT_EQ(show("local://vesk/alias.xml"), fromMemory(canonical(QStringLiteral("vesk/dir/a.xml"))));

    repoint(QStringLiteral("other"), QStringLiteral("vesk/moving"));
    EXPECT_EQ(show("local://vesk/moving/a.xml"), resolvedAgain(canonical(QStringLiteral("vesk/other/a.xml"))));
    repoint(QStringLiteral("a.xml"), QStringLiteral("vesk/alias.xml"));
    EXPECT_EQ(show("local://vesk/alias.xml"), resolvedAgain(canonical(QStringLiteral("vesk/a.xml"))));

    // A file written anew under its name is another file, found under the same path.
    ASSERT_TRUE(QFile::remove(absolute(QStringLiteral("vesk/other/a.xml"))));
    mScratch.write(QStringLiteral("vesk/other/a.xml"), "<z/>");
    EXPECT_EQ(show("local://vesk/moving/a.xml").first, canonical(QStringLiteral("vesk/other/a.xml")).toStdString());
    // Gone: nothing, and nothing remembered.
    ASSERT_TRUE(QFile::remove(absolute(QStringLiteral("vesk/other/a.xml"))));
    EXPECT_TRUE(show("local://vesk/moving/a.xml").first.empty());
    mScratch.write(QStringLiteral("vesk/other/a.xml"), "<z/>");
    EXPECT_EQ(show("local://vesk/moving/a.xml").first, canonical(QStringLiteral("vesk/other/a.xml")).toStdString());
}

// The roots' canonical forms are worked out once after they are set: checking
// another file under a root resolves that file's path only.
TEST_F(DocRootTest, TheRootsAreResolvedOnceAfterTheyAreSet)
{
    initFrom("config.ini");
    mScratch.write(QStringLiteral("card/d.xml"), "<x/>");
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("card/c.xml")))));
    const unsigned long before = CanonicalPaths::resolved();
    ASSERT_TRUE(VeskUri::checkDocRoot(VeskUri(QStringLiteral("file:") + absolute(QStringLiteral("card/d.xml")))));
    EXPECT_EQ(CanonicalPaths::resolved() - before, 1ul);
}

TEST_F(DocRootTest, PathsOfTheAuthorities)
{
    initFrom("config.ini");
    const VeskUri uri(QStringLiteral("nav:back"));
    EXPECT_EQ(uri.getPathForAuthority(VeskUri::AuthorityVesk), canonical(QStringLiteral("vesk")));
    EXPECT_EQ(uri.getPathForAuthority(VeskUri::AuthorityStyle), QLatin1String("vesk/../skins/blue"));
    EXPECT_TRUE(uri.getPathForAuthority(VeskUri::AuthorityNone).isNull());
}

TEST(RealPath, CanonicalFormsOfPaths)
{
    vesktest::ScratchDir scratch;
    scratch.write(QStringLiteral("d/f.txt"), "x");
    ASSERT_TRUE(QFile::link(QStringLiteral("d"), scratch.path() + QStringLiteral("/l")));
    const QString file = QFileInfo(scratch.path() + QStringLiteral("/d/f.txt")).canonicalFilePath();

    EXPECT_EQ(getRealPath(QStringLiteral("d/f.txt")), file);
    EXPECT_EQ(getRealPath(QStringLiteral("./l/../d/./f.txt")), file);
    EXPECT_EQ(getRealPath(scratch.path() + QStringLiteral("/l/f.txt")), file);
    // The empty path unchanged; a path that does not resolve gives nothing, not its own text.
    EXPECT_TRUE(getRealPath(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(getRealPath(QString()).isNull());
    EXPECT_TRUE(getRealPath(QStringLiteral("d/missing.txt")).isEmpty());
    EXPECT_TRUE(getRealPath(QStringLiteral("d/f.txt") + QChar(0) + QStringLiteral("x")).isEmpty());
}

} // namespace
