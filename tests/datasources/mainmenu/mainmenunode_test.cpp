// The main menu's nodes over the fixture registry: their member table, names,
// icons, children, predicates, the carrier link, the Java services and the copy to
// the card; the registry's change signals through the root's client; reordering
// and moves.
#include "mainmenu_fixture.h"

#include "datasources/i18n/i18ntranslationnode.h"
#include "datasources/mainmenu/amclient.h"

#include "platform/files/outsidefile.h"

#include "notafile.h"

#include <QFileInfo>

#include <functional>
#include <iterator>

namespace {

QStringList uidsOf(const QList<AM_RegistryObject *> &objects)
{
    QStringList uids;
    for (AM_RegistryObject *object : objects)
        uids << object->getUid();
    return uids;
}

class MainMenuNodes : public mainmenutest::MainMenuFixture
{
protected:
    // The top-level node of that uid (the root made by holder).
    static MainMenuNode *top(const variant &holder, const char *uid)
    {
        MainMenuRootNode *node = root(holder);
        for (int i = 0; i < node->getChildCount(); ++i) {
            auto *child = static_cast<MainMenuNode *>(node->getChild(i).nodeValue());
            if (child->dmGetUid() == QLatin1String(uid))
                return child;
        }
        return nullptr;
    }
    // The child of that uid of an opened folder node.
    static MainMenuNode *inside(Node *folder, const char *uid)
    {
        folder->getNativeProperty(QStringLiteral("ALL"));
        for (int i = 0; i < folder->getChildCount(); ++i) {
            auto *child = static_cast<MainMenuNode *>(folder->getChild(i).nodeValue());
            if (child->dmGetUid() == QLatin1String(uid))
                return child;
        }
        return nullptr;
    }
    static QString nameKey(Node *node)
    {
        auto *name = dynamic_cast<I18NTranslationNode *>(node->getNativeProperty(QStringLiteral("appName")).nodeValue());
        return name ? name->key() : QStringLiteral("<no name>");
    }
    static AM_RegistryObject::Fields app(const char *names)
    {
        AM_RegistryObject::Fields fields;
        fields.names = QString::fromLatin1(names);
        return fields;
    }
    static int add(const char *uid, const char *folder, const AM_RegistryObject::Fields &fields)
    {
        return AppRegistryModel::instance()->addObject(QString::fromLatin1(uid), fields, QString::fromLatin1(folder), -1);
    }
};

TEST_F(MainMenuNodes, TheMemberTableHasTheFortyFourRows)
{
    const struct
    {
        const char *name;
        unsigned type; // property type, or the method's result type
        int args;      // -1: a property
        std::vector<unsigned> masks;
        bool writable;
    } rows[] = {
        {"ALL", 256, -1, {}, false},
        {"uid", 128, -1, {}, false},
        {"appId", 128, -1, {}, false},
        {"appName", 256, -1, {}, false},
        {"svgIcon", 128, -1, {}, false},
        {"simpleIcon", 128, -1, {}, false},
        {"VELMSmallIcon", 128, -1, {}, false},
        {"VELMbigIcon", 128, -1, {}, false},
        {"securityDomain", 128, -1, {}, false},
        {"folder", 32, -1, {}, false},
        {"dirty", 32, -1, {}, false},
        {"midletEnabled", 32, -1, {}, false},
        {"java", 32, -1, {}, false},
        {"emailEnabled", 32, -1, {}, false},
        {"allowDeletionEnabled", 32, -1, {}, false},
        {"movable", 32, -1, {}, false},
        {"hasUrl", 32, -1, {}, false},
        {"preloadedJava", 32, -1, {}, false},
        {"userInstalledJava", 32, -1, {}, false},
        {"updatable", 32, -1, {}, false},
        {"connectionSetInJAD", 32, -1, {}, false},
        {"installerOnMemoryCard", 32, -1, {}, false},
        {"preloadedQtApp", 32, -1, {}, false},
        {"userInstalledQtApp", 32, -1, {}, false},
        {"invVisible", 32, -1, {}, false},
        {"appProperties", 256, -1, {}, false},
        {"connectionProfile", 128, -1, {}, true},
        {"protectedFromDeletion", 32, -1, {}, true},
        {"getPermissionPolicy", 16, 1, {16}, false},
        {"setPermissionPolicy", 128, 3, {16, 16, 16}, false},
        {"getDevice", 128, 0, {}, false},
        {"getURL", 128, 0, {}, false},
        {"launchJavaSplashScreen", 256, 0, {}, false},
        {"moveToFolder", 32, 1, {256}, false},
        {"getAvailablePermissions", 256, 1, {16}, false},
        {"getPermissions", 256, 0, {}, false},
        {"getPermissionIndices", 256, 0, {}, false},
        {"getPolicyName", 128, 1, {16}, false},
        {"sendToCard", 32, 0, {}, false},
        {"reorder", 32, 1, {256}, false},
        {"refresh", 256, 0, {}, false},
        {"getInvLabel", 128, 0, {}, false},
        {"getInvURL", 128, 0, {}, false},
        {"markCheckVersion", 32, 0, {}, false},
    };
    ASSERT_EQ(std::size(rows), 44u);
    const MainMenuNode::MetaMainMenuNode &table = MainMenuNode::metaMainMenuNode;
    EXPECT_EQ(table.getParent(), nullptr);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const MetaBase::MemberDescriptor *d = table.lookup(QString::fromLatin1(row.name));
        ASSERT_NE(d, nullptr);
        if (row.args < 0) {
            EXPECT_FALSE(d->isMethod());
            EXPECT_EQ(d->mType, row.type);
            EXPECT_EQ(d->mSetter != nullptr, row.writable);
        } else {
            EXPECT_TRUE(d->isMethod());
            EXPECT_EQ(d->mType, row.type | VARIANT_TYPE_METHOD);
            EXPECT_EQ(d->mMethod.mMinArgs, row.args);
            EXPECT_EQ(d->mMethod.mDeclaredArgs, row.args);
            EXPECT_FALSE(d->mMethod.mVarargs);
            EXPECT_EQ(d->mMethod.mArgMasks, row.masks);
        }
    }
    // The small icon's row is spelt differently from the big icon's.
    for (const char *absent : {"VELMSMallIcon", "VELMBigIcon", "velmBigIcon", "length", "name"})
        EXPECT_EQ(table.lookup(QString::fromLatin1(absent)), nullptr) << absent;
}

TEST_F(MainMenuNodes, NamesFollowTheRootsViewModeAtTheTopLevelOnly)
{
    const struct
    {
        const char *names;
        const char *stored; // the settings file's number: 1 list, 0 grid, 2 spinner
        const char *top;
        const char *inFolder;
    } cases[] = {
        {"L;G;S", "1", "L", "L"}, {"L;G;S", "0", "G", "L"}, {"L;G;S", "2", "S", "L"},
        {"L;;S", "0", "L", "L"},  {"L;G", "2", "L", "L"},   {"Same", "0", "Same", "Same"},
        {"Same", "2", "Same", "Same"}, {"", "0", "", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.names) + " in " + c.stored);
        const QByteArray uid = "case" + QByteArray::number(n++);
        ASSERT_EQ(add(uid.constData(), "root", app(c.names)), 0);
        ASSERT_EQ(add((uid + "in").constData(), "games", app(c.names)), 0);
        setFlexView(c.stored);
        const variant holder = makeRoot();
        EXPECT_EQ(nameKey(top(holder, uid.constData())), QString::fromLatin1(c.top));
        EXPECT_EQ(nameKey(inside(top(holder, "games"), (uid + "in").constData())), QString::fromLatin1(c.inFolder));
        // After a refresh a top-level node is named by field 0.
        MainMenuNode *node = top(holder, uid.constData());
        node->callNative(QStringLiteral("refresh"), 0, nullptr);
        EXPECT_EQ(nameKey(node), QString::fromLatin1(c.names).section(QLatin1Char(';'), 0, 0));
    }
}

TEST_F(MainMenuNodes, IconsGetThePlatformPrefixWhenRelative)
{
    const struct
    {
        const char *path;
        const char *icon;
    } cases[] = {{"icon.png", "/velm/icon.png"}, {"/a/icon.png", "/a/icon.png"}, {"", "/velm/"}, {"a/b.png", "/velm/a/b.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        AM_RegistryObject::Fields fields = app("X");
        fields.bigIcon = fields.smallIcon = fields.svgIcon = fields.simpleIcon = QString::fromLatin1(c.path);
        AppRegistryModel::instance()->removeObject(QStringLiteral("icons"));
        ASSERT_EQ(add("icons", "root", fields), 0);
        const variant holder = makeRoot();
        Node *node = top(holder, "icons");
        for (const char *member : {"VELMbigIcon", "VELMSmallIcon", "svgIcon", "simpleIcon"})
            EXPECT_EQ(node->getNativeProperty(QString::fromLatin1(member)).text(), QString::fromLatin1(c.icon)) << member;
    }
}

TEST_F(MainMenuNodes, AFolderMakesItsChildrenOnceOnFirstReadOfAll)
{
    const variant holder = makeRoot();
    MainMenuNode *games = top(holder, "games");
    EXPECT_EQ(games->getName(), "MainMenuNode");
    EXPECT_EQ(games->getChildCount(), 0);
    EXPECT_EQ(games->getChild(0), VARIANT_INVALID);
    const int before = AppRegistryModel::instance()->entryQueries();
    EXPECT_EQ(games->getNativeProperty(QStringLiteral("ALL")).nodeValue(), static_cast<Node *>(games));
    games->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(AppRegistryModel::instance()->entryQueries(), before + 1);
    ASSERT_EQ(games->getChildCount(), 2);
    for (int index : {2, -1})
        EXPECT_EQ(games->getChild(index), VARIANT_INVALID) << index;
    const variant oldChess = games->getChild(0);
    EXPECT_EQ(static_cast<MainMenuNode *>(oldChess.nodeValue())->parentNode(), games);
    EXPECT_EQ(games->callNative(QStringLiteral("refresh"), 0, nullptr).nodeValue(), static_cast<Node *>(games));
    EXPECT_NE(games->getChild(0).nodeValue(), oldChess.nodeValue());
    // The dropped child no longer reaches its old folder.
    EXPECT_EQ(static_cast<MainMenuNode *>(oldChess.nodeValue())->parentNode(), nullptr);
    EXPECT_EQ(oldChess.nodeValue()->getNativeProperty(QStringLiteral("invVisible")), VARIANT_FALSE);
}

TEST_F(MainMenuNodes, IdentifiersTypesAndFlagsOfFoldersAndApplications)
{
    qputenv("VESK_JAVA_STORE", VESK_FIXTURE_ROOT "/mainmenu/javastore.json");
    const variant holder = makeRoot();
    MainMenuNode *games = top(holder, "games");
    MainMenuNode *msg = top(holder, "msg");
    MainMenuNode *chess = inside(games, "chess");
    MainMenuNode *puzzles = inside(games, "puzzles");
    // A null string, which scripts see as undefined like every other.
    const variant folderAppId = games->getNativeProperty(QStringLiteral("appId"));
    EXPECT_EQ(folderAppId.type(), VARIANT_TYPE_STRING);
    EXPECT_TRUE(folderAppId.text().isNull());
    EXPECT_EQ(games->getAppType(), -1);
    EXPECT_EQ(games->getAppCategory(), 0);
    EXPECT_EQ(games->getRegObjType(), 1);
    EXPECT_EQ(msg->getNativeProperty(QStringLiteral("appId")).text(), "{6b1f5a0e-0000-4000-8000-000000000001}");
    EXPECT_EQ(msg->getRegObjType(), 2);
    EXPECT_EQ(msg->getJavaId(), -1);
    EXPECT_EQ(chess->getJavaId(), 4);
    EXPECT_EQ(chess->getAppType(), 1);
    EXPECT_EQ(chess->getAppCategory(), 3);
    EXPECT_FALSE(chess->setNativeProperty(QStringLiteral("uid"), variant(QStringLiteral("x"))));
    EXPECT_EQ(chess->getNativeProperty(QStringLiteral("uid")).text(), "chess");
    EXPECT_EQ(chess->getNativeProperty(QStringLiteral("securityDomain")).text(), "Untrusted");

    const struct
    {
        MainMenuNode *node;
        const char *member;
        variant expected;
        const char *line; // null: none
    } cases[] = {
        {games, "folder", VARIANT_TRUE, "Node is a folder\n"},
        {msg, "folder", VARIANT_FALSE, nullptr},
        {games, "midletEnabled", VARIANT_TRUE, nullptr},
        {puzzles, "midletEnabled", VARIANT_FALSE, nullptr},
        {msg, "midletEnabled", VARIANT_FALSE, "Failed: Attempting to call isMidletEnabled() on a non-folder object!\n"},
        {chess, "movable", VARIANT_TRUE, nullptr},
        {msg, "movable", VARIANT_FALSE, nullptr},
        {chess, "java", VARIANT_TRUE, "Node is Java \n"},
        {msg, "java", VARIANT_FALSE, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(qPrintable(c.node->dmGetUid())) + "." + c.member);
        vesktest::CaptureFd out(1);
        EXPECT_EQ(c.node->getNativeProperty(QString::fromLatin1(c.member)), c.expected);
        if (c.line) {
            EXPECT_TRUE(out.text().contains(c.line)) << out.text().constData();
        }
    }
    EXPECT_EQ(chess->callNative(QStringLiteral("getURL"), 0, nullptr).text(), "http://example.com/chess.jad");
    EXPECT_EQ(msg->callNative(QStringLiteral("getURL"), 0, nullptr).text(), "http://java.vesk.example/");
    vesktest::CaptureFd out(1);
    EXPECT_EQ(msg->callNative(QStringLiteral("markCheckVersion"), 0, nullptr), VARIANT_TRUE);
    EXPECT_TRUE(out.text().contains("call Java api:J2ME_JAID_MarkForCheckForUpdate\n"));
}

TEST_F(MainMenuNodes, FeatureBitsAllowEmailUnlessClearAndDeletionOnlyWhenSet)
{
    const variant holder = makeRoot();
    MainMenuNode *msg = top(holder, "msg");
    const struct
    {
        const char *bits;
        bool email;
        bool deletion;
    } cases[] = {{"205", true, false}, {"159", false, true}, {"159,205", true, true}, {"1", false, false},
                 {"unreadable", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        PhoneState::instance()->setValue(QStringLiteral("setup.flexbits"), QString::fromLatin1(c.bits));
        EXPECT_EQ(msg->getNativeProperty(QStringLiteral("emailEnabled")), variant(c.email));
        EXPECT_EQ(msg->getNativeProperty(QStringLiteral("allowDeletionEnabled")), variant(c.deletion));
    }
}

TEST_F(MainMenuNodes, TheCarrierLinkOfTheContainingFolder)
{
    const char *carrier = "/usr/data_resource/preloadapps/carrier.cfg";
    const struct
    {
        const char *file; // null: no carrier file
        const char *uid;
        bool visible;
        const char *url;
    } cases[] = {
        {nullptr, "chess", false, nullptr},
        {"[games]\nURL=http://shop\nName=Shop\n", "chess", true, "http://shop"},
        {"[games]\nURL=http://shop\n", "chess", false, "http://shop"},
        {"[games]\nName=Shop\n", "chess", false, nullptr},
        {"[root]\nURL=http://top\nName=Top\n", "games", true, "http://top"},
        {"[root]\nURL=http://top\nName=Top\n", "chess", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + c.uid);
        QFile::remove(mPhone.path() + QLatin1String(carrier));
        if (c.file)
            writePlatformFile(carrier, c.file);
        const variant holder = makeRoot();
        MainMenuNode *node = top(holder, c.uid);
        if (!node)
            node = inside(top(holder, "games"), c.uid);
        ASSERT_NE(node, nullptr);
        for (const char *method : {"getInvURL", "getInvLabel"}) {
            const variant before = node->callNative(QString::fromLatin1(method), 0, nullptr);
            EXPECT_EQ(before.type(), VARIANT_TYPE_STRING) << method;
            EXPECT_TRUE(before.text().isNull()) << method;
        }
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("invVisible")), variant(c.visible));
        const variant url = node->callNative(QStringLiteral("getInvURL"), 0, nullptr);
        EXPECT_EQ(url.type(), VARIANT_TYPE_STRING);
        EXPECT_EQ(url.text().isNull(), c.url == nullptr);
        if (c.url) {
            EXPECT_EQ(url.text(), QString::fromLatin1(c.url));
        }
    }
    // A node of the root folder itself has no containing folder.
    writePlatformFile(carrier, "[root]\nURL=http://top\nName=Top\n");
    const variant holder = makeRoot();
    variant self(static_cast<Node *>(new MainMenuNode(RegistryFactory::getRegistry()->getRootFolder(), root(holder))));
    EXPECT_EQ(self.nodeValue()->getNativeProperty(QStringLiteral("invVisible")), VARIANT_FALSE);
}

TEST_F(MainMenuNodes, SendToCardCopiesThePackageSafelyOrNotAtAll)
{
    // A package whose name holds a quote, a space and a semicolon.
    const QString jar = QStringLiteral("/java/it's a; game.jar");
    const QByteArray package(100000, 'j');
    mPhone.write(jar.mid(1), package);
    mPhone.write(QStringLiteral("java/big.jar"), "");
    QFile big(mPhone.path() + QStringLiteral("/java/big.jar"));
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    // Sparse: larger than any free space here.
    ASSERT_TRUE(big.resize(qint64(1) << 42));
    big.close();
    mPhone.write(QStringLiteral("store.json"),
                 "{\"4\": {\"jar\": \"/java/it's a; game.jar\"}, \"5\": {\"jar\": \"/java/big.jar\"}, \"6\": {}}");
    qputenv("VESK_JAVA_STORE", (mPhone.path() + QStringLiteral("/store.json")).toLocal8Bit());
    AM_RegistryObject::Fields fields = app("J");
    fields.appType = 1;
    fields.category = 3;
    for (int id : {5, 6}) {
        fields.javaId = id;
        ASSERT_EQ(add(QByteArray("java" + QByteArray::number(id)).constData(), "root", fields), 0);
    }
    const QString card = mPhone.path() + QStringLiteral("/mmc/mmca1");
    const QString copied = card + QStringLiteral("/it's a; game.jar");
    const variant holder = makeRoot();
    const struct
    {
        const char *label;
        const char *uid;
        bool card;
        bool folder;
        qint64 limit;
        bool sent;
    } cases[] = {
        {"no card", "chess", false, true, -1, false},
        {"not Java", "msg", true, true, -1, false},
        {"no package", "java6", true, true, -1, false},
        {"no card folder (statfs fails)", "chess", true, false, -1, false},
        {"too small", "java5", true, true, -1, false},
        {"fills up halfway", "chess", true, true, 50000, false},
        {"copied", "chess", true, true, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        PhoneState::instance()->setValue(QStringLiteral("storage.card"), c.card ? "true" : "false");
        QDir(card).removeRecursively();
        if (c.folder)
            QDir().mkpath(card);
        MainMenuNode::setCardWriteLimit(c.limit);
        MainMenuNode *node = top(holder, c.uid);
        if (!node)
            node = inside(top(holder, "games"), c.uid);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->callNative(QStringLiteral("sendToCard"), 0, nullptr), variant(c.sent));
        // Nothing half-copied is ever left on the card.
        const QStringList left = QDir(card).entryList(QDir::Files);
        EXPECT_EQ(left, c.sent ? QStringList{QStringLiteral("it's a; game.jar")} : QStringList()) << qPrintable(left.join(','));
        MainMenuNode::setCardWriteLimit(-1);
    }
    // A new copy whose rename fails leaves the older copy whole: the card holds one
    // copy at every instant.
    MainMenuNode::setCardRenameFails(true);
    MainMenuNode *chess = inside(top(holder, "games"), "chess");
    ASSERT_NE(chess, nullptr);
    EXPECT_EQ(chess->callNative(QStringLiteral("sendToCard"), 0, nullptr), VARIANT_FALSE);
    MainMenuNode::setCardRenameFails(false);
    EXPECT_EQ(QDir(card).entryList(QDir::Files), QStringList{QStringLiteral("it's a; game.jar")});
    QFile result(copied);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), package);
}

// The package is read under the rule for outside files: a FIFO, a device, a folder,
// a socket or a file over the limit in its place is refused at once with its log
// line and nothing reaches the card; a large package within the limit is copied
// whole as before.
TEST_F(MainMenuNodes, SendToCardRefusesAPackageThatIsNoFileOrTooLargeAndCopiesOneWithinTheLimit)
{
    const QString card = mPhone.path() + QStringLiteral("/mmc/mmca1");
    QDir().mkpath(card);
    PhoneState::instance()->setValue(QStringLiteral("storage.card"), "true");
    const variant holder = makeRoot();
    MainMenuNode *chess = inside(top(holder, "games"), "chess");
    ASSERT_NE(chess, nullptr);
    // The package at path (under the phone's root) for chess's Java id.
    const auto packageIs = [&](const QString &path) {
        const QString jar = path.mid(mPhone.path().size());
        mPhone.write(QStringLiteral("store.json"), "{\"4\": {\"jar\": \"" + jar.toUtf8() + "\"}}");
        qputenv("VESK_JAVA_STORE", (mPhone.path() + QStringLiteral("/store.json")).toLocal8Bit());
    };
    const size_t limit = MaxOutsideFileBytes;
    for (const vesktest::NotAFile &thing :
         vesktest::notFiles(mPhone.path() + QStringLiteral("/java"), QStringLiteral("game.jar"), limit)) {
        SCOPED_TRACE(thing.kind);
        packageIs(thing.path);
        variant sent;
        bool returned = false;
        QByteArray logged;
        {
            // Checked once the capture ends, so that a failure is seen.
            vesktest::CaptureFd out(1);
            returned = vesktest::returnsHereWhileFifoWaits(
                thing, [&] { sent = chess->callNative(QStringLiteral("sendToCard"), 0, nullptr); });
            logged = out.text();
        }
        EXPECT_TRUE(returned);
        EXPECT_EQ(sent, VARIANT_FALSE);
        EXPECT_TRUE(logged.contains(thing.logLine())) << logged.constData();
        EXPECT_EQ(QDir(card).entryList(QDir::Files), QStringList());
    }
    // Sparse, at the limit: copied byte for byte.
    const QString large = mPhone.path() + QStringLiteral("/java/large.jar");
    QFile package(large);
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    ASSERT_TRUE(package.resize(qint64(limit)));
    ASSERT_TRUE(package.seek(qint64(limit) - 4));
    ASSERT_EQ(package.write("last"), 4);
    package.close();
    packageIs(large);
    EXPECT_EQ(chess->callNative(QStringLiteral("sendToCard"), 0, nullptr), VARIANT_TRUE);
    QFile copy(card + QStringLiteral("/large.jar"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.size(), qint64(limit));
    ASSERT_TRUE(copy.seek(qint64(limit) - 4));
    EXPECT_EQ(copy.read(4), QByteArray("last"));
}

TEST_F(MainMenuNodes, WrongArgumentsAndVanishedObjectsAnswerSafely)
{
    const variant holder = makeRoot();
    MainMenuNode *games = top(holder, "games");
    variant argument(QStringLiteral("x"));
    EXPECT_EQ(games->callNative(QStringLiteral("refresh"), 1, &argument), VARIANT_INVALID);
    EXPECT_EQ(games->callNative(QStringLiteral("moveToFolder"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(games->callNative(QStringLiteral("reorder"), 1, &argument), VARIANT_INVALID);
    EXPECT_EQ(games->callNative(QStringLiteral("getPermissionPolicy"), 1, &argument), VARIANT_INVALID);

    // The registry forgets the folder: the node answers, without children.
    ASSERT_EQ(AppRegistryModel::instance()->removeObject(QStringLiteral("games")), 0);
    EXPECT_EQ(games->getNativeProperty(QStringLiteral("midletEnabled")), VARIANT_FALSE);
    EXPECT_EQ(games->callNative(QStringLiteral("refresh"), 0, nullptr).nodeValue(), static_cast<Node *>(games));
    EXPECT_EQ(games->getChildCount(), 0);
    EXPECT_EQ(games->getNativeProperty(QStringLiteral("uid")).text(), "games");
    variant order(static_cast<Node *>(new MemNode(QStringLiteral("order"))));
    EXPECT_EQ(games->callNative(QStringLiteral("reorder"), 1, &order), VARIANT_FALSE);
    EXPECT_EQ(games->callNative(QStringLiteral("moveToFolder"), 1, &order), VARIANT_FALSE);
}

// ---- the registry's signals through the root's client ----

class Posted : public QObject
{
public:
    Posted() { zPlayer->installEventFilter(this); }
    ~Posted() override { zPlayer->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) != EvalScriptEventType)
            return false;
        auto *request = static_cast<ZPlayerEvent *>(event);
        scripts << request->mName;
        contexts << request->mContextId;
        return true;
    }
    QStringList scripts;
    QList<int> contexts;
};

TEST_F(MainMenuNodes, RegistryChangesMarkFoldersOrReachTheScripts)
{
    AppRegistryModel *model = AppRegistryModel::instance();
    const struct
    {
        const char *label;
        std::function<void()> change;
        QStringList dirty; // "root" for the root itself
        QStringList posted;
    } cases[] = {
        {"added to the root folder", [&] { add("new", "root", app("N")); }, {}, {"CH_MainMenu.signalAppAdded()"}},
        {"added to a top-level folder", [&] { add("new", "games", app("N")); }, {"games"}, {}},
        {"added inside an unopened folder", [&] { add("new", "puzzles", app("N")); }, {}, {}},
        {"moved from the root into a folder",
         [&] { model->moveObject(QStringLiteral("msg"), QStringLiteral("games"), -1); }, {"root", "games"}, {}},
        {"removed inside an unopened folder", [&] { model->removeObject(QStringLiteral("sudoku")); }, {}, {}},
        {"updated in the root folder",
         [&] { model->updateObject(QStringLiteral("contacts"), model->object(QStringLiteral("contacts"))->fields()); },
         {"root"}, {}},
        {"the root folder updated", [&] { model->updateObject(QStringLiteral("root"), model->root()->fields()); }, {}, {}},
        {"a card inserted", [&] { model->plugCard(true); }, {}, {"CH_MainMenu.signalCardPlugged()"}},
        {"a card removed", [&] { model->plugCard(false); }, {}, {"CH_MainMenu.signalCardUnplugged()"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QFile fixture(QStringLiteral(VESK_FIXTURE_ROOT "/mainmenu/registry.json"));
        fixture.open(QIODevice::ReadOnly);
        model->loadBytes(fixture.readAll());
        const variant holder = makeRoot();
        // No flow context: the posts carry the context id 0.
        const variant flow(mPlayer->getFlowContext());
        PlayerTestPeer::setFlowContext(mPlayer, VARIANT_NULL);
        Posted posted;
        c.change();
        playertest::drainEvents();
        PlayerTestPeer::setFlowContext(mPlayer, flow);
        EXPECT_EQ(posted.scripts, c.posted);
        for (int context : posted.contexts)
            EXPECT_EQ(context, 0);
        QStringList dirty;
        if (holder.nodeValue()->getNativeProperty(QStringLiteral("dirty")).boolValue())
            dirty << QStringLiteral("root");
        for (int i = 0; i < root(holder)->getChildCount(); ++i) {
            auto *child = static_cast<MainMenuNode *>(root(holder)->getChild(i).nodeValue());
            if (child->isDirty())
                dirty << child->dmGetUid();
        }
        EXPECT_EQ(dirty, c.dirty);
    }
}

// ---- reordering and moves ----

TEST_F(MainMenuNodes, ReorderingTheRootAndAFolderGoesThroughTheRegistry)
{
    const variant holder = makeRoot();
    MainMenuRootNode *node = root(holder);
    // The root's children in reverse order.
    variant reversed(static_cast<Node *>(new MemNode(QStringLiteral("order"))));
    for (int i = node->getChildCount() - 1; i >= 0; --i)
        static_cast<MemNode *>(reversed.nodeValue())->append(node->getChild(i));
    const variant oldFirst = node->getChild(0);
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(node->callNative(QStringLiteral("reorder"), 1, &reversed), VARIANT_NULL);
        EXPECT_TRUE(out.text().contains("reorder:Folderidroot\n")) << out.text().constData();
    }
    EXPECT_EQ(uidsOf(AppRegistryModel::instance()->root()->getEntries(0)), (QStringList{"contacts", "games", "msg"}));
    ASSERT_EQ(node->getChildCount(), 3);
    EXPECT_EQ(childUid(node, 0), "contacts");
    EXPECT_EQ(childUid(node, 2), "msg");
    EXPECT_NE(node->getChild(2).nodeValue(), oldFirst.nodeValue());
    variant empty(static_cast<Node *>(new MemNode(QStringLiteral("empty"))));
    EXPECT_EQ(node->callNative(QStringLiteral("reorder"), 1, &empty), VARIANT_NULL);
    EXPECT_EQ(childUid(node, 0), "contacts");

    // A folder: true with new children when the registry took the order.
    MainMenuNode *games = top(holder, "games");
    games->getNativeProperty(QStringLiteral("ALL"));
    const variant oldChess = games->getChild(0);
    variant order(static_cast<Node *>(new MemNode(QStringLiteral("order"))));
    static_cast<MemNode *>(order.nodeValue())->append(games->getChild(1));
    EXPECT_EQ(games->callNative(QStringLiteral("reorder"), 1, &order), VARIANT_TRUE);
    EXPECT_EQ(static_cast<MainMenuNode *>(games->getChild(0).nodeValue())->dmGetUid(), "puzzles");
    EXPECT_NE(games->getChild(1).nodeValue(), oldChess.nodeValue());
    // Refused (an application is no folder): false, children kept.
    MainMenuNode *msg = top(holder, "msg");
    EXPECT_EQ(msg->callNative(QStringLiteral("reorder"), 1, &order), VARIANT_FALSE);

    // Integer uids give empty texts.
    variant numbers(static_cast<Node *>(new MemNode(QStringLiteral("numbers"))));
    for (int i = 0; i < 2; ++i) {
        variant child(static_cast<Node *>(new MemNode(QStringLiteral("n"))));
        child.nodeValue()->setNativeProperty(QStringLiteral("uid"), variant(7));
        static_cast<MemNode *>(numbers.nodeValue())->append(child);
    }
    EXPECT_EQ(MainMenuNode::orderList(numbers.nodeValue()), (QStringList{QString(), QString()}));
}

TEST_F(MainMenuNodes, MoveToFolderPassesEveryMoveToTheRegistry)
{
    const variant holder = makeRoot();
    MainMenuNode *msg = top(holder, "msg");
    variant target(static_cast<Node *>(new MemNode(QStringLiteral("target"))));
    const struct
    {
        variant uid;
        bool moved;
        const char *folder;
    } cases[] = {
        {variant(QStringLiteral("root")), true, "root"}, // already there: a move all the same
        {variant(QStringLiteral("games")), true, "games"},
        {variant(QStringLiteral("contacts")), false, "games"},
        {variant(QStringLiteral("nosuch")), false, "games"},
        {variant(12), false, "games"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.uid.toString()));
        target.nodeValue()->setNativeProperty(QStringLiteral("uid"), c.uid);
        EXPECT_EQ(msg->callNative(QStringLiteral("moveToFolder"), 1, &target), variant(c.moved));
        EXPECT_EQ(AppRegistryModel::instance()->object(QStringLiteral("msg"))->getContainingFolder()->getUid(),
                  QString::fromLatin1(c.folder));
    }
}

} // namespace
