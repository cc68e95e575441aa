// The root of "mainmenu" over a small registry, settings and phone state: its
// member table, the view mode in the main-menu settings file, the default focus,
// the network profiles, the storage devices, its children and the folder marking.
#include "mainmenu_fixture.h"

namespace {

using MainMenuRoot = mainmenutest::MainMenuFixture;
using mainmenutest::kFlexFile;

TEST_F(MainMenuRoot, TheMemberTableHasTheElevenRowsWithTheirTypes)
{
    const variant holder = makeRoot();
    Node *node = holder.nodeValue();
    EXPECT_EQ(node->getName(), "MainMenuRootNode");
    EXPECT_EQ(node->getMetaNode(), &MainMenuRootNode::metaMainMenuRootNode);
    const struct
    {
        const char *name;
        unsigned mask;
        bool writable;
    } rows[] = {
        {"ALL", VARIANT_TYPE_NODE, false},          {"ui", VARIANT_TYPE_NODE, false},
        {"allDataConnections", VARIANT_TYPE_NODE, false}, {"uid", VARIANT_TYPE_STRING, false},
        {"cardPresent", VARIANT_TYPE_BOOL, false},  {"msimPresent", VARIANT_TYPE_BOOL, false},
        {"view", VARIANT_TYPE_STRING, true},        {"dirty", VARIANT_TYPE_BOOL, false},
        {"getDefaultFocusItem", VARIANT_TYPE_INT, false},
        {"reorder", VARIANT_TYPE_METHOD, false},
        {"refresh", VARIANT_TYPE_METHOD, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(node->getSupportedTypes(name), row.mask);
        const MetaBase::MemberDescriptor *descriptor = MainMenuRootNode::metaMainMenuRootNode.lookup(name);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->mSetter != nullptr, row.writable);
        // Both methods declare the result mask 1.
        if (descriptor->isMethod()) {
            EXPECT_EQ(descriptor->mType, unsigned(VARIANT_TYPE_INVALID | VARIANT_TYPE_METHOD));
            EXPECT_FALSE(descriptor->mMethod.mVarargs);
        }
        if (!row.writable && !descriptor->isMethod()) {
            EXPECT_FALSE(node->setNativeProperty(name, node->getNativeProperty(name)));
        }
    }
    EXPECT_EQ(MainMenuRootNode::metaMainMenuRootNode.lookup(QStringLiteral("reorder"))->mMethod.mArgMasks,
              std::vector<unsigned>{VARIANT_TYPE_NODE});
    for (const char *absent : {"all", "length", "appId", "folder", "getView", "Refresh"})
        EXPECT_EQ(node->getSupportedTypes(QString::fromLatin1(absent)), unsigned(VARIANT_TYPE_INVALID)) << absent;
    // Methods take exactly their arguments.
    variant argument(QStringLiteral("x"));
    EXPECT_EQ(node->callNative(QStringLiteral("refresh"), 1, &argument), VARIANT_INVALID);
    EXPECT_EQ(node->callNative(QStringLiteral("reorder"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(node->callNative(QStringLiteral("reorder"), 1, &argument), VARIANT_INVALID);
    variant self = holder;
    EXPECT_EQ(node->callNative(QStringLiteral("reorder"), 1, &self), VARIANT_NULL);
    EXPECT_EQ(node->callNative(QStringLiteral("getDefaultFocusItem"), 0, nullptr), VARIANT_INVALID);
    // "ui" is a new action node at every read.
    const variant ui1 = node->getNativeProperty(QStringLiteral("ui"));
    const variant ui2 = node->getNativeProperty(QStringLiteral("ui"));
    ASSERT_NE(ui1.nodeValue(), nullptr);
    EXPECT_NE(ui1.nodeValue(), ui2.nodeValue());
    EXPECT_EQ(ui1.nodeValue()->getName(), "MainMenuUINode");
}

TEST_F(MainMenuRoot, TheViewModeIsReadFromTheSettingsFile)
{
    const struct
    {
        const char *stored; // null: no entry
        const char *view;
        int mode;
    } cases[] = {
        {nullptr, "grid", 1}, {"1", "list", 0}, {"0", "grid", 1}, {"7", "grid", 1}, {"2", "spinner", 2}, {"x", "grid", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        setFlexView(c.stored);
        vesktest::CaptureFd out(1);
        const variant holder = makeRoot();
        const QByteArray printed = out.text();
        EXPECT_EQ(root(holder)->getNativeProperty(QStringLiteral("view")).text(), QString::fromLatin1(c.view));
        EXPECT_EQ(root(holder)->viewMode(), c.mode);
        const int lines = printed.count(
            "flex file read error, use default GRID mode. please check file: "
            "/pymlocal/download/appwrite/setup/velm_grendavos.cfg\n");
        EXPECT_EQ(lines, c.stored && std::strcmp(c.stored, "x") ? 0 : 1) << printed.constData();
    }
    // No file at all.
    QFile::remove(mPhone.path() + QLatin1String(kFlexFile));
    EXPECT_EQ(root(makeRoot())->getNativeProperty(QStringLiteral("view")).text(), "grid");
}

TEST_F(MainMenuRoot, WritingTheViewStoresItsNumberAndRefusesOtherTexts)
{
    const variant holder = makeRoot();
    Node *node = holder.nodeValue();
    const QByteArray errorLine = "write to flex file error. please check: " + QByteArray(kFlexFile);
    const struct
    {
        variant value;
        bool accepted;
        const char *view;
        const char *stored;
        bool errorLogged;
    } cases[] = {
        {variant(QStringLiteral("spinner")), true, "spinner", "2", false},
        {variant(QStringLiteral("list")), true, "list", "1", false},
        {variant(QStringLiteral("Grid")), true, "list", "1", true},
        {variant(QStringLiteral("")), true, "list", "1", true},
        {variant(1), false, "list", "1", false},
        {VARIANT_TRUE, false, "list", "1", false},
        {variant(QStringLiteral("grid")), true, "grid", "0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        vesktest::CaptureFd out(1);
        EXPECT_EQ(node->setNativeProperty(QStringLiteral("view"), c.value), c.accepted);
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("view")).text(), QString::fromLatin1(c.view));
        EXPECT_EQ(ZConfig(QString::fromLatin1(kFlexFile)).readEntry(QStringLiteral("VELM-Mainmenu"), QStringLiteral("MMDefaultView")),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(out.text().contains(errorLine), c.errorLogged) << out.text().constData();
    }
    // The other entries of the file stay.
    EXPECT_EQ(readPlatformFile(kFlexFile), "[VELM-Mainmenu]\nMMDefaultView=0\nOther=x\n");

    // A file that cannot be written: the mode changes all the same, with the line.
    QDir(mPhone.path()).rename(QStringLiteral("pymlocal"), QStringLiteral("gone"));
    vesktest::CaptureFd out(1);
    EXPECT_TRUE(node->setNativeProperty(QStringLiteral("view"), variant(QStringLiteral("spinner"))));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("view")).text(), "spinner");
    EXPECT_TRUE(out.text().contains(errorLine)) << out.text().constData();
}

TEST_F(MainMenuRoot, TheDefaultFocusComesFromTheSetupFolderAtEveryRead)
{
    const variant holder = makeRoot();
    Node *node = holder.nodeValue();
    const QString focus = QStringLiteral("getDefaultFocusItem");
    EXPECT_EQ(node->getSupportedTypes(focus), unsigned(VARIANT_TYPE_INT));
    EXPECT_EQ(node->getNativeProperty(focus), variant(0));
    writePlatformFile("/usr/setup/velm_grendavos.cfg", "[VELM-Mainmenu]\nDefaultMenuFocus=2\n");
    EXPECT_EQ(node->getNativeProperty(focus), variant(2));
    writePlatformFile("/usr/setup/velm_grendavos.cfg", "[VELM-Mainmenu]\nDefaultMenuFocus=many\n");
    EXPECT_EQ(node->getNativeProperty(focus), variant(0));
}

// Profile answers of the platform that the phone state cannot give.
int gHookCount = 0;
int gHookFill = 0;
int profileHook(void *buffer, int *count)
{
    if (!buffer) {
        *count = gHookCount;
        return 0;
    }
    // Names that fill their whole record, with no terminator.
    std::memset(buffer, 'n', std::size_t(*count) * kNapiProfileRecordSize);
    return gHookFill;
}

TEST_F(MainMenuRoot, TheProfilesAreANewListNodeAtEveryRead)
{
    const variant holder = makeRoot();
    Node *node = holder.nodeValue();
    const QString connections = QStringLiteral("allDataConnections");
    PhoneState::instance()->setValue(QStringLiteral("network.profiles"), QStringLiteral("Web;MMS;Work"));
    const variant list = node->getNativeProperty(connections);
    auto *memList = dynamic_cast<MemNode *>(list.nodeValue());
    ASSERT_NE(memList, nullptr);
    EXPECT_EQ(memList->getName(), "getAllDataConnectionsNode");
    EXPECT_EQ(memList->getNativeProperty(QStringLiteral("count")), variant(3));
    ASSERT_EQ(memList->getChildCount(), 3);
    const char *names[] = {"Web", "MMS", "Work"};
    for (int i = 0; i < 3; ++i) {
        Node *child = memList->getChild(i).nodeValue();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getName(), QStringLiteral("connection%1").arg(i));
        EXPECT_EQ(child->getNativeProperty(QStringLiteral("connectionName")).text(), QString::fromLatin1(names[i]));
    }
    PhoneState::instance()->setValue(QStringLiteral("network.profiles"), QStringLiteral("Web;MMS"));
    const variant first = node->getNativeProperty(connections);
    const variant second = node->getNativeProperty(connections);
    EXPECT_NE(first.nodeValue(), second.nodeValue());
    EXPECT_EQ(first.nodeValue()->getChildCount(), 2);

    PhoneState::instance()->setValue(QStringLiteral("network.profiles"), QString());
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(node->getNativeProperty(connections), VARIANT_NULL);
        EXPECT_TRUE(out.text().contains("Connection profile count is 0! \n")) << out.text().constData();
    }

    // What the platform may answer: counts out of bounds, a failed fill, names
    // without their terminator.
    setNapiListAllProfileHook(profileHook);
    const struct
    {
        int count;
        int fill;
        const char *line; // null: a list of count nodes
    } cases[] = {
        {0, 0, "Connection profile count is 0! \n"},
        {-1, 0, "NAPI_ListAllProfile error!"},
        {257, 0, "NAPI_ListAllProfile error!"},
        {1 << 30, 0, "NAPI_ListAllProfile error!"},
        {2, -1, "NAPI_ListAllProfile error!"},
        {256, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        gHookCount = c.count;
        gHookFill = c.fill;
        vesktest::CaptureFd out(1);
        const variant answer = node->getNativeProperty(connections);
        if (c.line) {
            EXPECT_EQ(answer, VARIANT_NULL);
            EXPECT_TRUE(out.text().contains(c.line)) << out.text().constData();
        } else {
            ASSERT_NE(answer.nodeValue(), nullptr);
            EXPECT_EQ(answer.nodeValue()->getChildCount(), c.count);
            // A name is read up to its record's end, never into the next.
            EXPECT_EQ(answer.nodeValue()->getChild(0).nodeValue()->getNativeProperty(QStringLiteral("connectionName")).text(),
                      QString(64, QLatin1Char('n')));
        }
    }
}

TEST_F(MainMenuRoot, StoragePresenceFollowsThePhoneAtEveryRead)
{
    const variant holder = makeRoot();
    Node *node = holder.nodeValue();
    for (bool card : {false, true}) {
        for (bool msim : {false, true}) {
            PhoneState::instance()->setValue(QStringLiteral("storage.card"), card ? "true" : "false");
            PhoneState::instance()->setValue(QStringLiteral("storage.msim"), msim ? "true" : "false");
            EXPECT_EQ(node->getNativeProperty(QStringLiteral("cardPresent")), variant(card));
            EXPECT_EQ(node->getNativeProperty(QStringLiteral("msimPresent")), variant(msim));
        }
    }
}

TEST_F(MainMenuRoot, ChildrenAreTheRootFoldersEntriesAndRefreshMakesThemAnew)
{
    const variant holder = makeRoot();
    MainMenuRootNode *node = root(holder);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("uid")).text(), "root");
    ASSERT_EQ(node->getChildCount(), 3);
    EXPECT_EQ(node->getChildCount(), RegistryFactory::getRegistry()->getRootFolder()->getEntries(1).size());
    const QStringList uids = {childUid(node, 0), childUid(node, 1), childUid(node, 2)};
    EXPECT_EQ(uids, (QStringList{"msg", "games", "contacts"}));
    for (int index : {3, -1, 100})
        EXPECT_EQ(node->getChild(index), VARIANT_INVALID) << index;
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("ALL")).nodeValue(), static_cast<Node *>(node));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("dirty")), VARIANT_FALSE);

    const variant oldFirst = node->getChild(0);
    AM_RegistryObject::Fields fields;
    AppRegistryModel::instance()->addObject(QStringLiteral("notes"), fields, QStringLiteral("root"), 0);
    node->markFolderDirty(QStringLiteral("root"));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("dirty")), VARIANT_TRUE);
    EXPECT_EQ(node->callNative(QStringLiteral("refresh"), 0, nullptr), VARIANT_NULL);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("dirty")), VARIANT_FALSE);
    ASSERT_EQ(node->getChildCount(), 4);
    EXPECT_EQ(childUid(node, 0), "notes");
    EXPECT_EQ(childUid(node, 1), "msg");
    EXPECT_NE(node->getChild(1).nodeValue(), oldFirst.nodeValue());
    // The old node lives on as long as it is held.
    EXPECT_EQ(static_cast<MainMenuNode *>(oldFirst.nodeValue())->dmGetUid(), "msg");
}

TEST_F(MainMenuRoot, AnEmptyRootFolderIsAskedAgainAtEveryReadOfAll)
{
    AppRegistryModel::instance()->loadBytes(R"({"root": "top", "objects": [{"uid": "top", "type": 1}]})");
    const variant holder = makeRoot();
    MainMenuRootNode *node = root(holder);
    EXPECT_EQ(node->getChildCount(), 0);
    EXPECT_EQ(node->getChild(0), VARIANT_INVALID);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("uid")).text(), "top");
    const int before = AppRegistryModel::instance()->entryQueries();
    node->getNativeProperty(QStringLiteral("ALL"));
    node->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(AppRegistryModel::instance()->entryQueries(), before + 2);
    AppRegistryModel::instance()->addObject(QStringLiteral("a"), AM_RegistryObject::Fields(), QStringLiteral("top"), -1);
    node->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(node->getChildCount(), 1);
    // A populated root is not asked again.
    node->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(AppRegistryModel::instance()->entryQueries(), before + 3);
}

TEST_F(MainMenuRoot, MarkingAFolderSetsTheFirstMadeNodeWithItsUidOnly)
{
    const struct
    {
        const char *uid;
        bool rootDirty;
        const char *dirtyChild; // null: none
    } cases[] = {
        {"root", true, nullptr},
        {"games", false, "games"},
        {"msg", false, "msg"},
        {"puzzles", false, nullptr}, // inside a folder whose children were never made
        {"nosuch", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uid);
        const variant holder = makeRoot();
        MainMenuRootNode *node = root(holder);
        node->markFolderDirty(QString::fromLatin1(c.uid));
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("dirty")), variant(c.rootDirty));
        for (int i = 0; i < node->getChildCount(); ++i) {
            auto *child = static_cast<MainMenuNode *>(node->getChild(i).nodeValue());
            EXPECT_EQ(child->isDirty(), c.dirtyChild && child->dmGetUid() == QLatin1String(c.dirtyChild))
                << qPrintable(child->dmGetUid());
        }
    }
}

TEST_F(MainMenuRoot, TheCarrierFileUnderPreloadappsWins)
{
    const char *preload = "/usr/data_resource/preloadapps/carrier.cfg";
    const char *download = "/pymlocal/download/appwrite/am/carrier.cfg";
    const struct
    {
        bool preload;
        bool download;
        const char *from; // null: no configuration
    } cases[] = {{false, false, nullptr}, {false, true, "download"}, {true, false, "preload"}, {true, true, "preload"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from ? c.from : "none");
        QFile::remove(mPhone.path() + QLatin1String(preload));
        QFile::remove(mPhone.path() + QLatin1String(download));
        if (c.preload)
            writePlatformFile(preload, "[Carrier]\nFrom=preload\n");
        if (c.download)
            writePlatformFile(download, "[Carrier]\nFrom=download\n");
        const variant holder = makeRoot();
        ZConfig *carrier = root(holder)->carrierConfig();
        EXPECT_EQ(carrier != nullptr, c.from != nullptr);
        if (carrier) {
            EXPECT_EQ(carrier->readEntry(QStringLiteral("Carrier"), QStringLiteral("From")), QString::fromLatin1(c.from));
        }
    }
}

TEST_F(MainMenuRoot, TheSourceMakesItsRootOnFirstUseAndTheRegistryOnce)
{
    MainMenuDataSource source;
    source.addRef();
    EXPECT_FALSE(source.hasRoot());
    const variant first = source.getRootNode(QStringLiteral("any/path"));
    const variant second = source.getRootNode(QString());
    ASSERT_NE(first.nodeValue(), nullptr);
    EXPECT_EQ(first.nodeValue(), second.nodeValue());
    EXPECT_EQ(first.nodeValue()->getName(), "MainMenuRootNode");
    EXPECT_EQ(root(first)->registry(), RegistryFactory::getRegistry());
    EXPECT_EQ(RegistryFactory::getRegistry(), RegistryFactory::getRegistry());
}

TEST_F(MainMenuRoot, AnApplicationAddedToTheRegistryReachesTheScriptsOnlyWhileTheRootLives)
{
    int posted = 0;
    struct Counter : QObject
    {
        int *count;
        explicit Counter(int *c) : count(c) { zPlayer->installEventFilter(this); }
        ~Counter() override { zPlayer->removeEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += int(event->type()) == EvalScriptEventType;
            return int(event->type()) == EvalScriptEventType;
        }
    } counter(&posted);
    {
        const variant holder = makeRoot();
        AppRegistryModel::instance()->addObject(QStringLiteral("a"), AM_RegistryObject::Fields(), QStringLiteral("root"), -1);
        AppRegistryModel::instance()->plugCard(true);
        playertest::drainEvents();
        EXPECT_EQ(posted, 2);
    }
    // The root's listener went with it.
    AppRegistryModel::instance()->addObject(QStringLiteral("b"), AM_RegistryObject::Fields(), QStringLiteral("root"), -1);
    playertest::drainEvents();
    EXPECT_EQ(posted, 2);
}

} // namespace
