// The "resourcemgr" root: installed skins, the skin at start and its fallbacks,
// the script methods, images by name, and following the platform theme; with the
// hosting's skin switches and cache clears it asks for.
#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include "resourcemgr_support.h"

#include "capture.h"
#include "utilresfilereader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <memory>

namespace {

using resourcemgrtest::EnvValue;
using resourcemgrtest::hostingCalls;
using ResourceManagerRoot = resourcemgrtest::ResourceManagerTest;

const QString kFixtureIcons = QStringLiteral(VESK_FIXTURE_ROOT "/icons");

// A skins folder of its own, named by $SARN_RESOURCE_PATH while it lives.
class SkinsFolder
{
public:
    explicit SkinsFolder(const QStringList &folders, const QStringList &files = {})
        : mEnv("SARN_RESOURCE_PATH", mDir.path().toLocal8Bit())
    {
        for (const QString &folder : folders)
            QDir(mDir.path()).mkpath(QStringLiteral("skins/") + folder);
        for (const QString &file : files)
            mDir.write(QStringLiteral("skins/") + file, "x");
    }
    QString path() const { return mDir.path() + QStringLiteral("/skins"); }

private:
    vesktest::ScratchDir mDir;
    EnvValue mEnv;
};

struct Root
{
    Root() : holder(static_cast<Node *>(new ResourceManagerRootNode)) {}
    ResourceManagerRootNode *operator->() const { return static_cast<ResourceManagerRootNode *>(holder.nodeValue()); }
    ResourceManagerRootNode *get() const { return operator->(); }
    QString currentSkin() const
    {
        Node *skin = get()->getNativeProperty(QStringLiteral("currentSkin")).nodeValue();
        return skin ? skin->getNativeProperty(QStringLiteral("name")).toString() : QString();
    }
    variant call(const char *method, std::initializer_list<variant> args = {}) const
    {
        QVector<variant> arguments(args);
        return get()->callNative(QString::fromLatin1(method), arguments.size(), arguments.data());
    }
    variant holder;
};

TEST_F(ResourceManagerRoot, EveryEntryButCvsIsASkinSortedIgnoringCase)
{
    SkinsFolder skins({"CVS", "blue", "Default"}, {"readme"});
    Root root;
    Node *skinsNode = root->getNativeProperty(QStringLiteral("skins")).nodeValue();
    ASSERT_NE(skinsNode, nullptr);
    auto *memSkins = static_cast<MemNode *>(skinsNode);
    EXPECT_EQ(memSkins->getProperties().keys(), (QList<QString>{"Default", "blue", "path", "readme"}));
    EXPECT_EQ(skinsNode->getNativeProperty(QStringLiteral("path")).toString(), skins.path());
    Node *blue = skinsNode->getNativeProperty(QStringLiteral("blue")).nodeValue();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getName(), QStringLiteral("blue"));
    EXPECT_EQ(blue->getNativeProperty(QStringLiteral("path")).toString(), skins.path() + QStringLiteral("/blue"));
    // "blue" is asked for by config.ini.
    EXPECT_EQ(root.currentSkin(), QStringLiteral("blue"));
    EXPECT_EQ(hostingCalls(), (QStringList{"updateSkin blue", "clearCache"}));
}

// The skin at start: config.ini, else the theme's skin path, else "default"; an
// uninstalled one falls back to "default" without switching the hosting again.
TEST_F(ResourceManagerRoot, TheSkinAtStartAndItsFallbacks)
{
    struct Case
    {
        const char *configured; // null: no key
        const char *themePath;
        QStringList installed;
        const char *current;    // empty: none
        const char *hostingSkin;
    } cases[] = {
        {nullptr, "", {"default", "blue"}, "default", "default"},
        {nullptr, "/themes/blue", {"default", "blue"}, "blue", "blue"},
        {nullptr, "/themes/blue/", {"default", "blue"}, "default", "default"}, // ends in "/": none
        {"", "/themes/blue", {"default", "blue"}, "blue", "blue"},             // empty key: the theme's
        {"blue", "/themes/green", {"default", "blue"}, "blue", "blue"},        // config.ini first
        {"green", "", {"default", "blue"}, "default", "green"},                // not installed
        {"green", "", {"blue"}, "", "green"},                                  // no default either
        {nullptr, "", {}, "", "default"},                                      // no skins folder entries
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.configured ? c.configured : "(none)"),
                                                 QString::fromLatin1(c.themePath)).toStdString());
        setConfiguredSkin(c.configured ? QString::fromLatin1(c.configured) : QString());
        setTheme("theme.skinpath", QString::fromLatin1(c.themePath));
        SkinsFolder skins(c.installed);
        hostingCalls().clear();
        vesktest::CaptureFd out(1);
        Root root;
        EXPECT_EQ(root.currentSkin(), QString::fromLatin1(c.current));
        EXPECT_EQ(hostingCalls(), (QStringList{QStringLiteral("updateSkin ") + QLatin1String(c.hostingSkin),
                                               QStringLiteral("clearCache")}));
        EXPECT_EQ(out.text().contains("Couldn't get default skin!"), *c.current == 0);
        if (*c.current == 0) {
            EXPECT_EQ(root->getNativeProperty(QStringLiteral("currentSkin")).type(), VARIANT_TYPE_NULL);
        }
    }
}

TEST_F(ResourceManagerRoot, GetSkinAndSetSkinAnswerAsScriptsExpect)
{
    Root root;
    Node *current = root->getNativeProperty(QStringLiteral("currentSkin")).nodeValue();
    EXPECT_EQ(root.call("getSkin").nodeValue(), current);
    EXPECT_EQ(root.call("getSkin", {variant(QStringLiteral("default"))}).nodeValue()->getName(),
              QStringLiteral("default"));
    EXPECT_EQ(root.call("getSkin", {variant(QStringLiteral("absent"))}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(root.call("getSkin", {variant(3)}).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(root.call("getSkin", {variant(QStringLiteral("a")), variant(QStringLiteral("b"))}).type(),
              VARIANT_TYPE_INVALID);
    EXPECT_EQ(root.call("setSkin", {variant(3)}).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(root.call("setSkin").type(), VARIANT_TYPE_INVALID);
    for (const char *method : {"getSkin", "setSkin", "addListener", "removeListener", "getImage", "velmThemeChanged"})
        EXPECT_EQ(root->getSupportedTypes(QString::fromLatin1(method)), unsigned(VARIANT_TYPE_METHOD)) << method;

    // A listener of "currentSkin" hears a real change only.
    playertest::eval(QStringLiteral("var skinChanges = [];"
                                    "var skinListener = new Node();"
                                    "skinListener.propertyChanged = function(name) { skinChanges.push(name); };"));
    variant listener[] = {playertest::eval(QStringLiteral("skinListener")), variant(QStringLiteral("currentSkin"))};
    root->addPropertyListener(2, listener);
    hostingCalls().clear();
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(root.call("setSkin", {variant(QStringLiteral("absent"))}).type(), VARIANT_TYPE_NULL);
        EXPECT_TRUE(out.text().contains("setSkin: Unknown skin: absent")) << out.text().constData();
    }
    EXPECT_EQ(root.call("getSkin").nodeValue(), current);
    EXPECT_TRUE(hostingCalls().isEmpty());
    EXPECT_EQ(playertest::eval(QStringLiteral("skinChanges.join(',')")).toString(), QString());

    EXPECT_EQ(root.call("setSkin", {variant(QStringLiteral("default"))}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(root.currentSkin(), QStringLiteral("default"));
    EXPECT_EQ(playertest::eval(QStringLiteral("skinChanges.join(',')")).toString(), QStringLiteral("currentSkin"));
    EXPECT_EQ(hostingCalls(), (QStringList{"updateSkin default", "clearCache"}));
    root->removePropertyListener(2, listener);
    playertest::eval(QStringLiteral("skinListener = null; skinChanges = null;"));
}

TEST_F(ResourceManagerRoot, ThemeAndWallpaperNodesAreNamedByThePlatform)
{
    setTheme("theme.name", QStringLiteral("Ocean"));
    setTheme("theme.wallpaper", QStringLiteral("/pictures/beach.jpg"));
    Root root;
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("currentTheme")).nodeValue()->getName(), QStringLiteral("Ocean"));
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("wallpaper")).nodeValue()->getName(),
              QStringLiteral("/pictures/beach.jpg"));
}

// Images: none for an empty name or no argument (and no icon node made), the
// wallpaper's picture, platform icons through "velmSkin" made on first use.
TEST_F(ResourceManagerRoot, GetImageHandsOutNewPixmapsOrTheInteger0)
{
    const QString wallpaper = kFixtureIcons + QStringLiteral("/platform/mail.png");
    setTheme("theme.wallpaper", wallpaper);
    EnvValue platform("PYM_RES_ICON_PATH", (kFixtureIcons + QStringLiteral("/platform")).toLocal8Bit());
    EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", (kFixtureIcons + QStringLiteral("/download")).toLocal8Bit());
    Root root;
    EXPECT_EQ(root.call("getImage", {variant(QStringLiteral(""))}), variant(0));
    EXPECT_EQ(root.call("getImage"), variant(0));
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue(), nullptr)
        << "no icon node for an empty name";

    const variant paper = root.call("getImage", {variant(QStringLiteral(".WALLPAPER"))});
    ASSERT_EQ(paper.type(), VARIANT_TYPE_RAW);
    std::unique_ptr<QPixmap> paperPixmap(static_cast<QPixmap *>(paper.rawBytes()));
    EXPECT_EQ(paperPixmap->toImage().pixel(1, 1), qRgb(0, 0, 255));

    const variant phone = root.call("getImage", {variant(QStringLiteral("icons/phone.png"))});
    ASSERT_EQ(phone.type(), VARIANT_TYPE_RAW);
    std::unique_ptr<QPixmap> phonePixmap(static_cast<QPixmap *>(phone.rawBytes()));
    EXPECT_EQ(phonePixmap->toImage().pixel(1, 1), qRgb(255, 0, 0)) << "the downloaded icon hides the platform one";
    Node *icons = root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->getName(), QStringLiteral("velmSkin"));
    EXPECT_EQ(root.call("getImage", {variant(QStringLiteral("nosuchicon"))}), variant(0));
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue(), icons) << "made once";

    setTheme("theme.wallpaper", kFixtureIcons + QStringLiteral("/platform/broken.png"));
    root->handleVelmThemeChange();
    EXPECT_EQ(root.call("getImage", {variant(QStringLiteral(".WALLPAPER"))}), variant(0));
}

// Counts the picture files the icon readers open, one per pixmap made, while it lives.
class OpenedPictures
{
public:
    OpenedPictures() { UTIL_ResFileReader::sOpenObserver = [](const QString &) { ++sCount; }; sCount = 0; }
    ~OpenedPictures() { UTIL_ResFileReader::sOpenObserver = nullptr; }
    int count() const { return sCount; }

private:
    static int sCount;
};
int OpenedPictures::sCount = 0;

// A script gets from getImage and from the pictures of "velmSkin" what it got before
// (null for a picture, 0 for none) yet no pixmap is made for it: no script value
// carries one back, so each would be lost. Native callers still get theirs to own.
TEST_F(ResourceManagerRoot, ScriptsAskingForImagesMakeNoPixmaps)
{
    setTheme("theme.wallpaper", kFixtureIcons + QStringLiteral("/platform/mail.png"));
    EnvValue platform("PYM_RES_ICON_PATH", (kFixtureIcons + QStringLiteral("/platform")).toLocal8Bit());
    EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", (kFixtureIcons + QStringLiteral("/download")).toLocal8Bit());
    Root root;
    const variant holder = playertest::eval(QStringLiteral("var imageHolder = new Node(); imageHolder"));
    ASSERT_NE(holder.nodeValue(), nullptr);
    holder.nodeValue()->setNativeProperty(QStringLiteral("rm"), root.holder);
    const OpenedPictures opened;
    const struct {
        const char *expression;
        const char *answer;
    } cases[] = {
        {"rm.getImage('phone')", "null"},        {"rm.velmSkin.phone", "null"},
        {"rm.velmSkin['icons/mail.png']", "null"}, {"rm.getImage('.WALLPAPER')", "null"},
        {"rm.getImage('nosuchicon')", "0"},      {"rm.velmSkin.nosuchicon", "0"},
        {"rm.getImage('')", "0"},                {"rm.getImage()", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const QString loop = QStringLiteral("var rm = imageHolder.rm, answer;"
                                            "for (var i = 0; i < 100; ++i) answer = %1; String(answer)");
        EXPECT_EQ(playertest::eval(loop.arg(QLatin1String(c.expression))), variant(QLatin1String(c.answer)));
    }
    EXPECT_EQ(opened.count(), 0) << "pixmaps made for scripts";

    const variant phone = root.call("getImage", {variant(QStringLiteral("phone"))});
    ASSERT_EQ(phone.type(), VARIANT_TYPE_RAW);
    std::unique_ptr<QPixmap> owned(static_cast<QPixmap *>(phone.rawBytes()));
    EXPECT_FALSE(owned->isNull()) << "a native caller gets the picture to own";
    EXPECT_EQ(opened.count(), 1);
    playertest::eval(QStringLiteral("imageHolder = null; rm = null;"));
}

// The platform theme changed (or did not): the skin follows its skin path, the icon
// node is renewed and the hosting's cache cleared only when something changed.
TEST_F(ResourceManagerRoot, VelmThemeChangedFollowsThePlatformTheme)
{
    setConfiguredSkin(QString());
    setTheme("theme.skinpath", QStringLiteral("/themes/default"));
    Root root;
    EXPECT_EQ(root.call("getImage", {variant(QStringLiteral("phone"))}), variant(0));
    Node *icons = root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue();
    ASSERT_NE(icons, nullptr);

    hostingCalls().clear();
    EXPECT_EQ(root.call("velmThemeChanged").type(), VARIANT_TYPE_NULL);
    EXPECT_TRUE(hostingCalls().isEmpty()) << "nothing changed";
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue(), icons);

    setTheme("theme.skinpath", QStringLiteral("/themes/blue"));
    root->handleVelmThemeChange();
    EXPECT_EQ(root.currentSkin(), QStringLiteral("blue"));
    EXPECT_NE(root->getNativeProperty(QStringLiteral("velmSkin")).nodeValue(), icons) << "renewed";
    EXPECT_EQ(hostingCalls(), (QStringList{"updateSkin blue", "clearCache", "clearCache", "clearCache"}));

    hostingCalls().clear();
    setTheme("theme.wallpaper", QStringLiteral("/pictures/beach.jpg"));
    root->handleVelmThemeChange();
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("wallpaper")).nodeValue()->getName(),
              QStringLiteral("/pictures/beach.jpg"));
    EXPECT_EQ(hostingCalls(), QStringList{"clearCache"});

    // A theme skin that is not installed: nothing is switched, the cache still cleared.
    hostingCalls().clear();
    setTheme("theme.skinpath", QStringLiteral("/themes/green"));
    root->handleVelmThemeChange();
    EXPECT_EQ(root.currentSkin(), QStringLiteral("blue"));
    EXPECT_EQ(hostingCalls(), (QStringList{"clearCache", "clearCache"})) << "the icon node renewed all the same";
}

TEST_F(ResourceManagerRoot, WithoutACurrentSkinTheThemeComparesWithTheEmptyName)
{
    setConfiguredSkin(QStringLiteral("green"));
    SkinsFolder skins({"blue"});
    Root root;
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("currentSkin")).type(), VARIANT_TYPE_NULL);
    setTheme("theme.skinpath", QStringLiteral("/themes/blue"));
    hostingCalls().clear();
    root->handleVelmThemeChange();
    EXPECT_EQ(root.currentSkin(), QStringLiteral("blue"));
    EXPECT_EQ(hostingCalls(), (QStringList{"updateSkin blue", "clearCache", "clearCache"}));
}

TEST_F(ResourceManagerRoot, WithoutTheHostingNothingIsCalled)
{
    HostingHooks::get() = HostingHooks();
    Root root;
    EXPECT_TRUE(root->setSkin(QStringLiteral("default")));
    EXPECT_TRUE(hostingCalls().isEmpty());
}

} // namespace
