// The global context: its first values, the skin and resource directories from the
// environment, finding skin files in them, switching skins, and the system language.
#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"

#include "capture.h"
#include "load_support.h"
#include "svg/namespaces/core/document/document.h"
#include "utillanguage.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Sets or unsets an environment variable while it lives, and reads the directories
// again both ways.
class EnvValue
{
public:
    EnvValue(const char *name, const QByteArray &value) : mName(name), mOld(qgetenv(name)), mWasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
        reread();
    }
    ~EnvValue()
    {
        if (mWasSet)
            qputenv(mName, mOld);
        else
            qunsetenv(mName);
        reread();
    }
    static void reread()
    {
        GlobalContext::getContext()->initSkinPath();
        GlobalContext::getContext()->initExtResourcePath();
    }

private:
    const char *mName;
    QByteArray mOld;
    bool mWasSet;
};

QByteArray cwd()
{
    return QDir::currentPath().toLocal8Bit();
}

TEST(GlobalContext, StartsWithItsTabledValues)
{
    GlobalContext *context = GlobalContext::getContext();
    EXPECT_EQ(GlobalContext::mContext, context);
    EXPECT_EQ(GlobalContext::getContext(), context);
    EXPECT_EQ(context->mFontRatio, 0x10000);
    EXPECT_TRUE(context->mAnimationOptimization);
    EXPECT_EQ(context->mListenerFields[0], &context->mCurrentTime);
    for (int i = 1; i < GlobalContext::kListenerLists; ++i)
        EXPECT_EQ(context->mListenerFields[i], nullptr);
    EXPECT_EQ(context->getAttributeListeners(&context->mCurrentTime), &context->mListeners[0]);
    EXPECT_EQ(context->getAttributeListeners(&context->mFps), nullptr);
    EXPECT_EQ(context->getAttributeListeners(nullptr), nullptr);
}

TEST(GlobalContext, TheObjectDomWrapsWithTheHostingsWrappers)
{
    GlobalContext::getContext();
    vesktest::Loader loader;
    ASSERT_EQ(loader.load("<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' width='5' height='5'/></svg>"), 0);
    SVGNode *element = SVGNode::addRef(loader.byId("r"));
    SVGNode *document = SVGNode::addRef(static_cast<TIRN::XML::XMLElement *>(loader.doc()));
    EXPECT_NE(dynamic_cast<DOMElement *>(element), nullptr);
    auto *domDocument = dynamic_cast<DOMDocument *>(document);
    ASSERT_NE(domDocument, nullptr);
    EXPECT_EQ(domDocument->mWidget, nullptr);
    SVGNode::deleteRef(element);
    SVGNode::deleteRef(document);
}

TEST(GlobalContext, DirectoriesComeFromTheEnvironmentOrTheWorkingDirectory)
{
    const QByteArray long499 = "/" + QByteArray(498, 'r');
    const QByteArray long500 = "/" + QByteArray(499, 'r');
    const struct {
        QByteArray resource; // null: unset
        QByteArray skin;
    } resources[] = {
        {QByteArray(), cwd() + "/skins/default"},
        {QByteArray(""), cwd() + "/skins/default"},
        {QByteArray("/res"), "/res/skins/default"},
        {long499, long499 + "/skins/default"},
        {long500, cwd() + "/skins/default"},
    };
    for (const auto &c : resources) {
        EnvValue env("SARN_RESOURCE_PATH", c.resource);
        EXPECT_EQ(GlobalContext::getContext()->skinPath(), c.skin) << c.resource.size();
        EXPECT_EQ(GlobalContext::getContext()->defaultSkinPath(), c.skin) << c.resource.size();
    }

    const QByteArray ext493 = "/" + QByteArray(492, 'e');
    const QByteArray ext494 = "/" + QByteArray(493, 'e');
    const struct {
        QByteArray external;
        QByteArray icon; // null: no icon and external skin directory
        QByteArray extSkin;
    } externals[] = {
        {QByteArray(), cwd() + "/icon", cwd() + "/skin"},
        {QByteArray("/ext"), "/ext/icon", "/ext/skin"},
        {ext493, ext493 + "/icon", ext493 + "/skin"},
        {ext494, QByteArray(), QByteArray()},
    };
    for (const auto &c : externals) {
        EnvValue env("SARN_EXT_RESOURCE_PATH", c.external);
        EXPECT_EQ(GlobalContext::getContext()->iconPath(), c.icon) << c.external.size();
        EXPECT_EQ(GlobalContext::getContext()->extSkinPath(), c.extSkin) << c.external.size();
    }
}

TEST(GlobalContext, AnUnreadableWorkingDirectoryGivesTheCurrentOne)
{
    const QByteArray home = cwd();
    const QByteArray gone = QDir::tempPath().toLocal8Bit() + "/vesk-gone-" + QByteArray::number(getpid());
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(gone)));
    ASSERT_EQ(::chdir(gone.constData()), 0);
    ASSERT_TRUE(QDir().rmdir(QString::fromLocal8Bit(gone)));
    {
        EnvValue env("SARN_RESOURCE_PATH", QByteArray());
        EXPECT_EQ(GlobalContext::getContext()->skinPath(), QByteArray("./skins/default"));
        ASSERT_EQ(::chdir(home.constData()), 0);
    }
}

// A resource tree in a scratch directory, named by the environment while it lives:
// res/skins/{default,blue} with "blue" the current skin, ext/skin, ext/icon.
class SkinTree
{
public:
    SkinTree()
        : mRes("SARN_RESOURCE_PATH", (mDir.path() + "/res").toLocal8Bit()),
          mExt("SARN_EXT_RESOURCE_PATH", (mDir.path() + "/ext").toLocal8Bit())
    {
        GlobalContext::getContext()->updateSkin("blue");
    }

    // Writes a file; a name ending in "=" makes it empty.
    QByteArray put(QString name, const QByteArray &content = "x")
    {
        if (name.endsWith('='))
            return mDir.write(name.chopped(1), QByteArray()).toLocal8Bit();
        return mDir.write(name, content).toLocal8Bit();
    }
    QByteArray at(const char *relative) const { return (mDir.path() + '/' + relative).toLocal8Bit(); }

    // The path found and its size; "null" for none.
    static QByteArray find(const char *name, qint64 *size)
    {
        char *found = GlobalContext::getContext()->getFullFileName(name, size);
        const QByteArray path = found ? QByteArray(found) : QByteArray("null");
        if (found && found != name)
            std::free(found);
        return path;
    }

private:
    vesktest::ScratchDir mDir;
    EnvValue mRes;
    EnvValue mExt;
};

class SkinFiles : public ::testing::Test
{
protected:
    SkinTree mTree;
};

TEST(SkinFileNames, ResolveInTheirDirectoriesInTurn)
{
    const struct {
        const char *name;
        QStringList files;
        const char *result; // relative to the tree, or null for none
    } cases[] = {
        {nullptr, {QStringLiteral("res/skins/default/x")}, nullptr},
        {"view/root.svg", {QStringLiteral("res/skins/default/view/root.svg")}, "res/skins/default/view/root.svg"},
        {"view/root.svg",
         {QStringLiteral("res/skins/blue/view/root.svg"), QStringLiteral("res/skins/default/view/root.svg")},
         "res/skins/blue/view/root.svg"},
        {"view/root.svg",
         {QStringLiteral("res/skins/blue/view/root.svg="), QStringLiteral("res/skins/default/view/root.svg")},
         "res/skins/default/view/root.svg"},
        {"colors.css", {QStringLiteral("ext/skin/blue/colors.css"), QStringLiteral("res/skins/blue/colors.css")},
         "ext/skin/blue/colors.css"},
        {"mycolors.css", {QStringLiteral("ext/icon/mycolors.css")}, "ext/icon/mycolors.css"},
        {"colors.css", {QStringLiteral("res/skins/default/colors.css")}, "res/skins/default/colors.css"},
        {"colors.css", {}, nullptr},
        {"../default/view/root.svg", {QStringLiteral("res/skins/default/view/root.svg")}, nullptr},
        {"a/../../blue/x", {QStringLiteral("res/skins/blue/x")}, nullptr},
        {"view", {QStringLiteral("res/skins/blue/view/root.svg")}, nullptr}, // a directory is no file
        {"", {QStringLiteral("res/skins/blue/x")}, nullptr},
    };
    for (const auto &c : cases) {
        SkinTree tree;
        for (const QString &file : c.files)
            tree.put(file);
        qint64 size = -1;
        const QByteArray expected = c.result ? tree.at(c.result) : QByteArray("null");
        const QByteArray label = QByteArray(c.name ? c.name : "(null)") + " with " + c.files.join(',').toLocal8Bit();
        EXPECT_EQ(SkinTree::find(c.name, &size), expected) << label.constData();
        EXPECT_EQ(size, c.result ? 1 : 0) << label.constData();
    }
}

TEST_F(SkinFiles, AnAbsoluteNameIsTheAnswerItself)
{
    const QByteArray absolute = mTree.put(QStringLiteral("abs/x.svg"), "12345");
    const QByteArray sheet = mTree.put(QStringLiteral("abs/colors.css"), "123");
    const QByteArray missing = mTree.at("abs/missing.svg");
    qint64 size = 0;
    EXPECT_EQ(GlobalContext::getContext()->getFullFileName(absolute.constData(), &size), absolute.constData());
    EXPECT_EQ(size, 5);
    EXPECT_EQ(GlobalContext::getContext()->getFullFileName(sheet.constData(), &size), sheet.constData());
    EXPECT_EQ(size, 3);
    EXPECT_EQ(GlobalContext::getContext()->getFullFileName(missing.constData(), &size), missing.constData());
    EXPECT_EQ(size, 0);
}

TEST_F(SkinFiles, AFolderIsAnsweredWithoutLookingAtTheFileSystem)
{
    mTree.put(QStringLiteral("res/skins/blue/view/root.svg"));
    const QByteArray folder = mTree.at("res/skins/blue/view/");
    const struct {
        const char *name;
        const char *answer;
    } cases[] = {{"view/", nullptr}, {"", nullptr}, {folder.constData(), folder.constData()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned long looks = GlobalContext::filesLookedAt();
        qint64 size = -1;
        EXPECT_EQ(GlobalContext::getContext()->getFullFileName(c.name, &size), c.answer);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(GlobalContext::filesLookedAt(), looks);
    }
}

TEST_F(SkinFiles, SwitchingSkinsChangesTheDirectoriesAndClearsTheCache)
{
    GlobalContext *context = GlobalContext::getContext();
    ResourceManager *manager = ResourceManager::getResourceManager();
    const auto cacheSomething = [manager] {
        auto *entry = new ResourceEntry("x", ResourceImage, manager);
        manager->addCacheEntry(entry);
        manager->deleteResource(manager);
    };
    cacheSomething();
    EXPECT_EQ(context->skinName(), QByteArray("blue"));
    EXPECT_EQ(context->skinPath(), mTree.at("res/skins/blue"));
    EXPECT_EQ(context->extSkinPath(), mTree.at("ext/skin/blue"));
    EXPECT_EQ(context->defaultSkinPath(), mTree.at("res/skins/default"));

    context->updateSkin("blue");
    EXPECT_EQ(context->skinPath(), mTree.at("res/skins/blue"));
    EXPECT_EQ(manager->cacheEntryCount(), 0) << "the same skin still clears the cache";
    cacheSomething();

    context->updateSkin("green");
    EXPECT_EQ(context->skinName(), QByteArray("green"));
    EXPECT_EQ(context->skinPath(), mTree.at("res/skins/green"));
    EXPECT_EQ(context->extSkinPath(), mTree.at("ext/skin/green"));
    EXPECT_EQ(manager->cacheEntryCount(), 0);

    for (const char *bad : {"", ".", "..", "../x", "a/b"}) {
        context->updateSkin(bad);
        EXPECT_EQ(context->skinPath(), mTree.at("res/skins/green")) << bad;
    }
    cacheSomething();
    context->updateSkin(nullptr);
    EXPECT_EQ(context->skinName(), QByteArray("green"));
    EXPECT_EQ(manager->cacheEntryCount(), 0) << "a refused name still clears the cache";
}

TEST(GlobalContext, LanguageIsReadOnceUntilItChanges)
{
    GlobalContext *context = GlobalContext::getContext();
    UTIL_Language::setSystemLanguageCode(QStringLiteral("ar_eg"));
    context->updateLanguage(nullptr);
    const char *const *languages = context->getSystemLanguages();
    EXPECT_STREQ(languages[0], "ar_eg");
    EXPECT_EQ(languages[1], nullptr);
    EXPECT_TRUE(context->isRTLLanguage());

    UTIL_Language::setSystemLanguageCode(QStringLiteral("en_us"));
    EXPECT_STREQ(context->getSystemLanguages()[0], "ar_eg");
    context->updateLanguage("English");
    EXPECT_STREQ(context->getSystemLanguages()[0], "en_us");
    EXPECT_EQ(context->getSystemLanguages()[1], nullptr);
    EXPECT_FALSE(context->isRTLLanguage());

    UTIL_Language::setSystemLanguageCode(QString());
    context->updateLanguage(nullptr);
}

} // namespace
