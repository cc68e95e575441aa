// Parsing and resolution of document URIs.
#include "core/veskuri.h"

#include <gtest/gtest.h>

namespace {

using S = VeskUri::Scheme;
using A = VeskUri::Authority;
using N = VeskUri::NavType;

struct ParseRow
{
    const char *text;
    int scheme;
    int authority;
    int navType;
    const char *path;
    bool relative;
    const char *getPath;
};

const ParseRow kParseRows[] = {
    {"local://vesk/dir/a.xml", S::SchemeLocal, A::AuthorityVesk, N::NavNone, "/dir/a.xml", false, "/vesk/dir/a.xml"},
    {"local://style/list.svg", S::SchemeLocal, A::AuthorityStyle, N::NavNone, "/list.svg", false, "/style/list.svg"},
    {"local://other/a.xml", S::SchemeLocal, A::AuthorityNone, N::NavNone, "//other/a.xml", false, "//other/a.xml"},
    {"local:a.xml", S::SchemeLocal, A::AuthorityNone, N::NavNone, "a.xml", false, "a.xml"},
    {"nav:back", S::SchemeNav, A::AuthorityNone, N::NavBack, "back", false, "back"},
    {"nav:endflow", S::SchemeNav, A::AuthorityNone, N::NavEndFlow, "endflow", false, "endflow"},
    {"nav:forward", S::SchemeNav, A::AuthorityNone, N::NavNone, "forward", false, "forward"},
    {"view:flows/main.xml", S::SchemeView, A::AuthorityNone, N::NavNone, "flows/main.xml", false, "flows/main.xml"},
    {"file:/tmp/a.xml", S::SchemeFile, A::AuthorityNone, N::NavNone, "/tmp/a.xml", false, "/tmp/a.xml"},
    {"native:uiproxy/launch", S::SchemeNative, A::AuthorityNone, N::NavNone, "uiproxy/launch", false, "uiproxy/launch"},
    {"exit:", S::SchemeExit, A::AuthorityNone, N::NavNone, "", false, ""},
    {"abc:xyz", S::SchemeNone, A::AuthorityNone, N::NavNone, "xyz", false, "xyz"},
    {"dir/a.xml", S::SchemeNone, A::AuthorityNone, N::NavNone, "dir/a.xml", true, "dir/a.xml"},
    // The first character is the ":": relative, the whole text its path.
    {":abc", S::SchemeNone, A::AuthorityNone, N::NavNone, ":abc", true, ":abc"},
    {"local://vesk/", S::SchemeLocal, A::AuthorityVesk, N::NavNone, "/", false, "/vesk/"},
    {"local:///", S::SchemeLocal, A::AuthorityNone, N::NavNone, "///", false, "///"},
    // Any number of slashes before the authority name.
    {"local:/vesk/c.xml", S::SchemeLocal, A::AuthorityVesk, N::NavNone, "/c.xml", false, "/vesk/c.xml"},
    {"local:////style/x/y.svg", S::SchemeLocal, A::AuthorityStyle, N::NavNone, "/x/y.svg", false, "/style/x/y.svg"},
    // An authority name at the very end (the base of a document directly under
    // a root) is recognised, with an empty path.
    {"local://vesk", S::SchemeLocal, A::AuthorityVesk, N::NavNone, "", false, "/vesk"},
    {"local:/style", S::SchemeLocal, A::AuthorityStyle, N::NavNone, "", false, "/style"},
    // Schemes and authorities are case-sensitive.
    {"LOCAL://vesk/a.xml", S::SchemeNone, A::AuthorityNone, N::NavNone, "//vesk/a.xml", false, "//vesk/a.xml"},
    {"local://Vesk/a.xml", S::SchemeLocal, A::AuthorityNone, N::NavNone, "//Vesk/a.xml", false, "//Vesk/a.xml"},
    {"nav:Back", S::SchemeNav, A::AuthorityNone, N::NavNone, "Back", false, "Back"},
    // Only the first ":" separates the scheme.
    {"file:/a:b.xml", S::SchemeFile, A::AuthorityNone, N::NavNone, "/a:b.xml", false, "/a:b.xml"},
};

TEST(VeskUriParse, EveryRowOfTheTable)
{
    for (const ParseRow &row : kParseRows) {
        SCOPED_TRACE(row.text);
        const VeskUri uri{QString::fromLatin1(row.text)};
        EXPECT_EQ(uri.mUri, QLatin1String(row.text));
        EXPECT_EQ(uri.mScheme, row.scheme);
        EXPECT_EQ(uri.mAuthority, row.authority);
        EXPECT_EQ(uri.mNavType, row.navType);
        EXPECT_EQ(uri.mPath, QLatin1String(row.path));
        EXPECT_EQ(uri.mRelative, row.relative);
        EXPECT_EQ(uri.getPath(), QLatin1String(row.getPath));
        EXPECT_TRUE(uri.mRealPath.isEmpty());
    }
}

TEST(VeskUriParse, BlanksAroundTheTextAreIgnored)
{
    const VeskUri uri(QStringLiteral(" \t local://vesk/dir/a.xml \n"));
    EXPECT_EQ(uri.mUri, QLatin1String("local://vesk/dir/a.xml"));
    EXPECT_EQ(uri.mScheme, S::SchemeLocal);
    EXPECT_EQ(uri.mAuthority, A::AuthorityVesk);
    EXPECT_EQ(uri.mPath, QLatin1String("/dir/a.xml"));
}

TEST(VeskUriParse, AnEmptyTextLeavesTheUriAsItWas)
{
    VeskUri uri(VeskUri(QStringLiteral("local://vesk/dir")), QStringLiteral("a.xml"));
    uri.set(QString());
    uri.set(QStringLiteral(""));
    EXPECT_EQ(uri.mUri, QLatin1String("local://vesk/dir/a.xml"));
    EXPECT_EQ(uri.mPath, QLatin1String("/dir/a.xml"));
    EXPECT_EQ(uri.getBase(), QLatin1String("local://vesk/dir"));
}

TEST(VeskUriParse, ANewTextLeavesNothingOfTheOldValue)
{
    VeskUri uri(VeskUri(QStringLiteral("local://vesk/dir")), QStringLiteral("a.xml"));
    ASSERT_EQ(uri.getBase(), QLatin1String("local://vesk/dir"));
    uri.set(QStringLiteral("nav:back"));
    EXPECT_EQ(uri.mScheme, S::SchemeNav);
    EXPECT_EQ(uri.mAuthority, A::AuthorityNone);
    EXPECT_EQ(uri.mNavType, N::NavBack);
    EXPECT_EQ(uri.getBase(), QLatin1String("nav:back"));

    uri.set(QStringLiteral("file:/x/y/z.xml"));
    EXPECT_EQ(uri.mNavType, N::NavNone);
    EXPECT_EQ(uri.getBase(), QLatin1String("file:/x/y"));
}

TEST(VeskUriParse, SchemeNamesBothWays)
{
    EXPECT_EQ(VeskUri::schemeToString[0], nullptr);
    EXPECT_EQ(VeskUri::schemeToString[7], nullptr);
    const char *const names[] = {"local", "nav", "native", "exit", "view", "file"};
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(VeskUri::schemeToString[code], names[code - 1]);
        EXPECT_EQ(VeskUri::schemeFromString(QLatin1String(names[code - 1])), code);
    }
    EXPECT_EQ(VeskUri::schemeFromString(QString()), 0);
    EXPECT_EQ(VeskUri::schemeFromString(QStringLiteral("http")), 0);
    EXPECT_EQ(VeskUri::authorityFromString(QStringLiteral("vesk")), 200);
    EXPECT_EQ(VeskUri::authorityFromString(QStringLiteral("style")), 201);
    EXPECT_EQ(VeskUri::authorityFromString(QStringLiteral("")), 0);
    EXPECT_EQ(VeskUri::navTypeFromString(QStringLiteral("back")), 300);
    EXPECT_EQ(VeskUri::navTypeFromString(QStringLiteral("endflow")), 301);
    EXPECT_EQ(VeskUri::navTypeFromString(QStringLiteral("back ")), 0);
}

struct ResolveRow
{
    const char *base;
    const char *text;
    const char *uri;
    int scheme;
    int authority;
    const char *path;
    bool relative;
    const char *getBase; // null: a relative URI has none
};

const ResolveRow kResolveRows[] = {
    {"local://vesk/dir", "a.xml", "local://vesk/dir/a.xml", S::SchemeLocal, A::AuthorityVesk, "/dir/a.xml", false, "local://vesk/dir"},
    {"local://vesk/dir", "sub/b.xml", "local://vesk/dir/sub/b.xml", S::SchemeLocal, A::AuthorityVesk, "/dir/sub/b.xml", false, "local://vesk/dir"},
    // The getPath form reads back as the same file.
    {"local://vesk/dir", "/vesk/c.xml", "local:/vesk/c.xml", S::SchemeLocal, A::AuthorityVesk, "/c.xml", false, "local:/vesk"},
    {"local://vesk/dir", "/style/x.svg", "local:/style/x.svg", S::SchemeLocal, A::AuthorityStyle, "/x.svg", false, "local:/style"},
    {"local://style", "list.svg", "local://style/list.svg", S::SchemeLocal, A::AuthorityStyle, "/list.svg", false, "local://style"},
    // The base of a document directly under a root.
    {"local://vesk", "b.xml", "local://vesk/b.xml", S::SchemeLocal, A::AuthorityVesk, "/b.xml", false, "local://vesk"},
    {"local:/vesk", "b.xml", "local:/vesk/b.xml", S::SchemeLocal, A::AuthorityVesk, "/b.xml", false, "local:/vesk"},
    // The base of file:/a.xml is file:.
    {"file:", "b.xml", "file:/b.xml", S::SchemeFile, A::AuthorityNone, "/b.xml", false, "file:"},
    {"file:/data/docs", "../x.xml", "file:/data/docs/../x.xml", S::SchemeFile, A::AuthorityNone, "/data/docs/../x.xml", false, "file:/data/docs"},
    {"file:/data/docs", "/etc/x.xml", "file:/etc/x.xml", S::SchemeFile, A::AuthorityNone, "/etc/x.xml", false, "file:/etc"},
    // Blanks around the relative text go before it is joined.
    {"local://vesk/dir", "  a.xml ", "local://vesk/dir/a.xml", S::SchemeLocal, A::AuthorityVesk, "/dir/a.xml", false, "local://vesk/dir"},
    // A relative or unknown-scheme base changes nothing.
    {"dir", "a.xml", "a.xml", S::SchemeNone, A::AuthorityNone, "a.xml", true, nullptr},
    {"abc:xyz", "a.xml", "a.xml", S::SchemeNone, A::AuthorityNone, "a.xml", true, nullptr},
    // Against a view base the old URI root takes the place of the base's directory.
    {"view:flows/main/Main.xml", "x.xml", "/data/old/x.xml", S::SchemeView, A::AuthorityNone, "/data/old/x.xml", false, "/data/old"},
    {"view:flows/main/Main.xml", "sub/y.xml", "/data/old/sub/y.xml", S::SchemeView, A::AuthorityNone, "/data/old/sub/y.xml", false, "/data/old"},
    // An absolute text ignores the base.
    {"local://vesk/dir", "file:/tmp/a.xml", "file:/tmp/a.xml", S::SchemeFile, A::AuthorityNone, "/tmp/a.xml", false, "file:/tmp"},
    {"local://vesk/dir", "nav:back", "nav:back", S::SchemeNav, A::AuthorityNone, "back", false, "nav:back"},
};

// The rows against a view base read the old URI root, which the document roots set.
class VeskUriResolveTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedOldRoot = VeskUri::mOldUriRootPath;
        VeskUri::mOldUriRootPath = QStringLiteral("/data/old");
    }
    void TearDown() override { VeskUri::mOldUriRootPath = mSavedOldRoot; }

private:
    QString mSavedOldRoot;
};

TEST_F(VeskUriResolveTable, EveryRowOfTheTable)
{
    for (const ResolveRow &row : kResolveRows) {
        SCOPED_TRACE(std::string(row.base) + " + " + row.text);
        const VeskUri base{QString::fromLatin1(row.base)};
        // All four ways of resolving give the same URI.
        VeskUri built(base, QString::fromLatin1(row.text));
        VeskUri set;
        set.set(base, QString::fromLatin1(row.text));
        VeskUri byBase{QString::fromLatin1(row.text)};
        byBase.setBase(base);
        VeskUri byBaseText{QString::fromLatin1(row.text)};
        byBaseText.setBase(QString::fromLatin1(row.base));
        for (VeskUri *uri : {&built, &set, &byBase, &byBaseText}) {
            EXPECT_EQ(uri->mUri, QLatin1String(row.uri));
            EXPECT_EQ(uri->mScheme, row.scheme);
            EXPECT_EQ(uri->mAuthority, row.authority);
            EXPECT_EQ(uri->mPath, QLatin1String(row.path));
            EXPECT_EQ(uri->mRelative, row.relative);
            if (row.getBase) {
                EXPECT_EQ(uri->getBase(), QLatin1String(row.getBase));
            } else {
                EXPECT_TRUE(uri->getBase().isNull());
            }
        }
    }
}

TEST(VeskUriResolve, AResolvedUriAnswersItsBaseNotItsOwnDirectory)
{
    VeskUri uri(VeskUri(QStringLiteral("local://vesk/dir")), QStringLiteral("sub/deeper/b.xml"));
    EXPECT_EQ(uri.getBase(), QLatin1String("local://vesk/dir"));
    // A URI made from its text alone answers its own directory.
    VeskUri fromText(uri.mUri);
    EXPECT_EQ(fromText.getBase(), QLatin1String("local://vesk/dir/sub/deeper"));
}

TEST(VeskUriResolve, TheBaseOfADocumentResolvesItsSiblings)
{
    // What a view does: its base is built from its document's URI.
    for (const char *document : {"local://vesk/dir/a.xml", "local://vesk/a.xml", "local://style/x/y.svg",
                                 "file:/a.xml", "file:/data/docs/a.xml"}) {
        SCOPED_TRACE(document);
        VeskUri doc{QString::fromLatin1(document)};
        const VeskUri sibling(VeskUri(doc.getBase()), QStringLiteral("b.xml"));
        const QString expected = QString::fromLatin1(document).replace(QLatin1String("a.xml"), QLatin1String("b.xml"))
                                     .replace(QLatin1String("y.svg"), QLatin1String("b.xml"));
        EXPECT_EQ(sibling.mUri, expected);
        EXPECT_EQ(sibling.mScheme, doc.mScheme);
        EXPECT_EQ(sibling.mAuthority, doc.mAuthority);
        EXPECT_EQ(VeskUri(sibling.mUri).mPath, sibling.mPath);
    }
}

TEST(VeskUriResolve, ThePathFormReadsBackAsTheSameFile)
{
    const VeskUri base(QStringLiteral("local://vesk/elsewhere"));
    for (const char *text : {"local://vesk/dir/a.xml", "local://style/list.svg", "local://vesk//double.xml",
                             "local:/vesk/c.xml", "local://vesk/"}) {
        SCOPED_TRACE(text);
        const VeskUri uri{QString::fromLatin1(text)};
        const VeskUri back(base, uri.getPath());
        EXPECT_EQ(back.mScheme, uri.mScheme);
        EXPECT_EQ(back.mAuthority, uri.mAuthority);
        EXPECT_EQ(back.mPath, uri.mPath);
    }
}

TEST(VeskUriValue, AssignmentCopiesTheValueAndItsBase)
{
    VeskUri resolved(VeskUri(QStringLiteral("local://vesk/dir")), QStringLiteral("sub/a.xml"));
    VeskUri target(QStringLiteral("nav:endflow"));
    target = resolved;
    EXPECT_EQ(target.mUri, resolved.mUri);
    EXPECT_EQ(target.mScheme, resolved.mScheme);
    EXPECT_EQ(target.mAuthority, resolved.mAuthority);
    EXPECT_EQ(target.mNavType, N::NavNone);
    EXPECT_EQ(target.mPath, resolved.mPath);
    EXPECT_EQ(target.mBase, QLatin1String("local://vesk/dir"));

    // The base of an absolute URI is recorded in the copy even when the
    // original never worked it out.
    const VeskUri plain(QStringLiteral("file:/x/y.xml"));
    const VeskUri copy(plain);
    EXPECT_TRUE(plain.mBase.isEmpty());
    EXPECT_EQ(copy.mBase, QLatin1String("file:/x"));

    const VeskUri relativeCopy(VeskUri(QStringLiteral("a/b.xml")));
    EXPECT_TRUE(relativeCopy.mRelative);
    EXPECT_TRUE(relativeCopy.mBase.isNull());
}

TEST(VeskUriValue, ResetClearsEveryField)
{
    VeskUri uri(VeskUri(QStringLiteral("local://vesk/dir")), QStringLiteral("a.xml"));
    uri.getBase();
    uri.reset();
    EXPECT_TRUE(uri.mUri.isEmpty());
    EXPECT_EQ(uri.mScheme, 0);
    EXPECT_EQ(uri.mAuthority, 0);
    EXPECT_EQ(uri.mNavType, 0);
    EXPECT_TRUE(uri.mPath.isEmpty());
    EXPECT_FALSE(uri.mRelative);
    EXPECT_TRUE(uri.mBase.isEmpty());
    EXPECT_TRUE(uri.mRealPath.isEmpty());
}

TEST(VeskUriValue, VeskAuthorityUriFromAPath)
{
    VeskUri uri(VeskUri(QStringLiteral("file:/x")), QStringLiteral("y.xml"));
    uri.setVeskAuthorityUri(QStringLiteral("/flows/main.xml"));
    EXPECT_EQ(uri.mUri, QLatin1String("local://vesk/flows/main.xml"));
    EXPECT_EQ(uri.mScheme, S::SchemeLocal);
    EXPECT_EQ(uri.mAuthority, A::AuthorityVesk);
    EXPECT_EQ(uri.mPath, QLatin1String("/flows/main.xml"));
    EXPECT_FALSE(uri.mRelative);
    EXPECT_EQ(uri.getBase(), QLatin1String("local://vesk/flows"));
    // Parsing the text gives the same URI.
    const VeskUri parsed(uri.mUri);
    EXPECT_EQ(parsed.mAuthority, uri.mAuthority);
    EXPECT_EQ(parsed.mPath, uri.mPath);
}

} // namespace
