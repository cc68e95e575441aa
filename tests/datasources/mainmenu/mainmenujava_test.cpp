// The Java members of the main menu's entries over registry and store fixtures:
// application kinds, what the Java services say of an application, the details
// screen's properties node with its certificate, and the permission policies.
#include "mainmenu_fixture.h"

#include "datasources/i18n/i18ntranslationnode.h"
#include "javaservices.h"
#include "recorded_calls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A memory node that remembers the order in which its properties were set.
class OrderNode : public MemNode
{
public:
    OrderNode() : MemNode(QStringLiteral("cert")) {}
    bool setNativeProperty(const QString &name, const variant &value) override
    {
        order << name + QLatin1Char('=') + value.text();
        return MemNode::setNativeProperty(name, value);
    }
    QStringList order;
};

QString keyOf(const variant &value)
{
    auto *text = dynamic_cast<I18NTranslationNode *>(value.nodeValue());
    return text ? text->key() : QStringLiteral("<not a text>");
}

class MainMenuJava : public mainmenutest::MainMenuFixture
{
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        useJavaStore();
    }
    // A new application node at the top level (held by the variant).
    variant appNode(const char *uid, int category, int type, int javaId, int device = 1,
                    const char *name = "Game", quint64 size = 120)
    {
        AM_RegistryObject::Fields fields;
        fields.names = QString::fromLatin1(uid);
        fields.category = category;
        fields.appType = type;
        fields.javaId = javaId;
        fields.device = device;
        fields.name = QString::fromLatin1(name);
        fields.vendor = QStringLiteral("VESK");
        fields.size = size;
        fields.installDate = QStringLiteral("2026-12-01");
        AppRegistryModel *model = AppRegistryModel::instance();
        if (model->object(QString::fromLatin1(uid)))
            model->removeObject(QString::fromLatin1(uid));
        EXPECT_EQ(model->addObject(QString::fromLatin1(uid), fields, QStringLiteral("root"), -1), 0);
        return variant(static_cast<Node *>(new MainMenuNode(model->object(QString::fromLatin1(uid)), nullptr)));
    }
    static variant read(const variant &node, const char *member)
    {
        return node.nodeValue()->getNativeProperty(QString::fromLatin1(member));
    }
    static variant call(const variant &node, const char *member, std::initializer_list<int> args = {})
    {
        std::vector<variant> argv(args.begin(), args.end());
        return node.nodeValue()->callNative(QString::fromLatin1(member), int(argv.size()), argv.data());
    }
    static variant property(const variant &node, const char *name)
    {
        return node.nodeValue() ? node.nodeValue()->getNativeProperty(QString::fromLatin1(name)) : VARIANT_INVALID;
    }
};

TEST_F(MainMenuJava, KindsFollowCategoryAndType)
{
    const struct
    {
        const char *uid;
        int category;
        int type;
        bool java, preloadedJava, userJava, preloadedQt, userQt;
    } cases[] = {
        {"preJava", 2, 1, true, true, false, false, false},
        {"userJava", 3, 1, true, false, true, false, false},
        {"preQt", 2, 0, false, false, false, true, false},
        {"userQt", 3, 0, false, false, false, false, true},
        {"other", 4, 1, false, false, false, false, false},
        {"odd", 2, 2, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uid);
        const variant node = appNode(c.uid, c.category, c.type, 4);
        vesktest::CaptureFd out(1);
        EXPECT_EQ(read(node, "java"), variant(c.java));
        EXPECT_EQ(read(node, "preloadedJava"), variant(c.preloadedJava));
        EXPECT_EQ(read(node, "userInstalledJava"), variant(c.userJava));
        EXPECT_EQ(read(node, "preloadedQtApp"), variant(c.preloadedQt));
        EXPECT_EQ(read(node, "userInstalledQtApp"), variant(c.userQt));
        const QByteArray text = out.text();
        // "java" logs once, the kind's own member once more.
        EXPECT_EQ(text.count("Node is Java \n"), c.java ? 2 : 0) << text.constData();
        EXPECT_EQ(text.count("Node is native \n"), (c.preloadedQt || c.userQt) ? 1 : 0) << text.constData();
    }
    const variant holder = makeRoot();
    for (int i = 0; i < root(holder)->getChildCount(); ++i) {
        const variant folder = root(holder)->getChild(i);
        if (!read(folder, "folder").boolValue())
            continue;
        for (const char *member : {"java", "preloadedJava", "userInstalledJava", "preloadedQtApp", "userInstalledQtApp"})
            EXPECT_EQ(read(folder, member), VARIANT_FALSE) << member;
    }
}

TEST_F(MainMenuJava, WhatTheJavaServicesSayOfAnApplication)
{
    const variant chess = appNode("userJava", 3, 1, 4, 2);
    const variant preloaded = appNode("preJava", 2, 1, 5);
    EXPECT_EQ(read(chess, "securityDomain").text(), "Trusted Third Party");
    EXPECT_EQ(read(chess, "connectionProfile").text(), "VESK Internet");
    EXPECT_EQ(read(chess, "connectionSetInJAD"), VARIANT_TRUE);
    EXPECT_EQ(read(preloaded, "connectionSetInJAD"), VARIANT_FALSE);
    EXPECT_EQ(read(chess, "protectedFromDeletion"), VARIANT_TRUE);
    // Preloaded: protected without asking (the store's query would fail).
    EXPECT_EQ(read(preloaded, "protectedFromDeletion"), VARIANT_TRUE);

    RecordedCalls calls;
    EXPECT_TRUE(chess.nodeValue()->setNativeProperty(QStringLiteral("protectedFromDeletion"), VARIANT_FALSE));
    EXPECT_TRUE(preloaded.nodeValue()->setNativeProperty(QStringLiteral("protectedFromDeletion"), VARIANT_FALSE));
    EXPECT_EQ(read(preloaded, "protectedFromDeletion"), VARIANT_TRUE);
    EXPECT_EQ(read(chess, "protectedFromDeletion"), VARIANT_FALSE);
    EXPECT_TRUE(chess.nodeValue()->setNativeProperty(QStringLiteral("connectionProfile"), variant(QStringLiteral("VESK MMS"))));
    EXPECT_EQ(read(chess, "connectionProfile").text(), "VESK MMS");
    EXPECT_EQ(call(chess, "launchJavaSplashScreen"), VARIANT_NULL);
    EXPECT_EQ(calls.lines(), (QList<QByteArray>{"J2ME_JAID_SetProtected 4 0", "J2ME_JAID_SetConnectionProfile 4 VESK MMS",
                                                "J2ME_JAID_Splashscreen"}));

    patch(4, {{"fail", QJsonObject{{"GetCAInfo", 1}, {"GetConnectionProfile", 2}, {"IsProtected", 0}}}});
    EXPECT_EQ(read(chess, "securityDomain").text(), "Untrusted");
    EXPECT_EQ(read(chess, "connectionProfile"), VARIANT_NULL);
    // Written after a failed read: the write still counts as done.
    EXPECT_TRUE(chess.nodeValue()->setNativeProperty(QStringLiteral("connectionProfile"), variant(QStringLiteral("X"))));

    // The descriptor's address: hasUrl wants an address and a non-negative answer,
    // updatable an answer of 0.
    const struct
    {
        QJsonObject fields;
        bool hasUrl;
        bool updatable;
    } urls[] = {
        {{{"jadUrl", "http://e/c.jad"}, {"fail", QJsonObject{{"GetMidletJadUrl", 1}}}}, true, false},
        {{{"jadUrl", ""}, {"fail", QJsonObject{}}}, false, true},
        {{{"jadUrl", "http://e/c.jad"}, {"fail", QJsonObject{}}}, true, true},
        {{{"jadUrl", QJsonValue()}, {"fail", QJsonObject{}}}, false, false},
        {{{"jadUrl", "http://e/c.jad"}, {"fail", QJsonObject{{"GetMidletJadUrl", -3}}}}, false, false},
    };
    for (const auto &c : urls) {
        SCOPED_TRACE(QJsonDocument(c.fields).toJson(QJsonDocument::Compact).constData());
        patch(4, c.fields);
        EXPECT_EQ(read(chess, "hasUrl"), variant(c.hasUrl));
        EXPECT_EQ(read(chess, "updatable"), variant(c.updatable));
    }
}

TEST_F(MainMenuJava, StorageDevicesAndTheInstallerOnTheCard)
{
    const struct
    {
        int device;
        variant getDevice;
    } devices[] = {{2, variant(QStringLiteral("Memory Card"))}, {3, variant(QStringLiteral("Memory Card"))},
                   {1, variant(QStringLiteral("Phone"))},       {4, variant(QStringLiteral("Phone"))},
                   {0, VARIANT_NULL},                           {5, VARIANT_NULL}};
    for (const auto &c : devices) {
        SCOPED_TRACE(c.device);
        const variant node = appNode("userJava", 3, 1, 4, c.device);
        vesktest::CaptureFd out(1);
        EXPECT_EQ(call(node, "getDevice"), c.getDevice);
        EXPECT_TRUE(out.text().contains("MainMenuNode::getDevice() \n")) << out.text().constData();
    }
    EXPECT_EQ(call(appNode("userQt", 3, 0, -1, 2), "getDevice"), VARIANT_NULL);
    // A uid the registry forgot.
    const variant gone = appNode("gone", 3, 1, 4, 2);
    AppRegistryModel::instance()->removeObject(QStringLiteral("gone"));
    EXPECT_EQ(call(gone, "getDevice"), VARIANT_NULL);
    EXPECT_EQ(read(gone, "installerOnMemoryCard"), VARIANT_FALSE);
    EXPECT_EQ(read(gone, "appProperties"), VARIANT_NULL);

    writePlatformFile("/mmc/mmca1/Game.jar", "jar");
    writePlatformFile("/mmc/Game.jar", "jar");
    writePlatformFile("/mmc/mmca1/sub/Game.jar", "jar");
    const struct
    {
        const char *name;
        int category;
        bool onCard;
    } installers[] = {{"Game", 3, true}, {"Game", 2, false}, {"Other", 3, false},
                      {"../Game", 3, false}, {"sub/Game", 3, false}, {"", 3, false}};
    for (const auto &c : installers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(appNode("installer", c.category, 1, 4, 2, c.name), "installerOnMemoryCard"), variant(c.onCard));
    }
    QFile::remove(mPhone.path() + QStringLiteral("/mmc/mmca1/Game.jar"));
    EXPECT_EQ(read(appNode("installer", 3, 1, 4, 2, "Game"), "installerOnMemoryCard"), VARIANT_FALSE);
}

TEST_F(MainMenuJava, TheDetailsScreensPropertiesNodes)
{
    const variant chess = appNode("userJava", 3, 1, 4, 2, "Chess", 120);
    const variant properties = read(chess, "appProperties");
    ASSERT_NE(properties.nodeValue(), nullptr);
    EXPECT_EQ(properties.nodeValue()->getName(), "GetJavaPropertiesNode");
    EXPECT_EQ(property(properties, "javaId"), variant(4));
    const variant details = property(properties, "details");
    EXPECT_EQ(details.nodeValue()->getName(), "details");
    EXPECT_EQ(property(details, "name").nodeValue(), read(chess, "appName").nodeValue());
    EXPECT_EQ(property(details, "vendor").text(), "VESK Games");
    EXPECT_EQ(property(details, "version").text(), "1.2");
    EXPECT_EQ(property(details, "url").text(), "http://example.com/chess.jad");
    EXPECT_EQ(keyOf(property(details, "type")), "TXT_RID_STANDARD_INSTALLED");
    EXPECT_EQ(property(details, "size"), variant(QStringLiteral("120K")));
    EXPECT_EQ(property(details, "appsInSuite"), variant(2));
    EXPECT_EQ(keyOf(property(details, "storage")), "TXT_RID_STANDARD_MEMORY_CARD");
    EXPECT_EQ(property(details, "installedDate").text(), "2026-12-01");
    const variant cert = property(properties, "cert");
    EXPECT_EQ(property(cert, "signer").text(), "Example Signer");
    EXPECT_EQ(keyOf(property(property(read(appNode("preJava", 2, 1, 5), "appProperties"), "details"), "type")),
              "TXT_RID_STANDARD_PRELOADED");

    // The "storage" line from the device the Java services report.
    const struct
    {
        QJsonObject fields;
        const char *storage; // a text key, or "" for the empty string
    } storages[] = {
        {{{"device", 2}}, "TXT_RID_STANDARD_MEMORY_CARD"}, {{{"device", 1}}, "TXT_RID_STANDARD_PHONE"},
        {{{"device", 3}}, "TXT_RID_STANDARD_PHONE"},       {{{"device", 4}}, ""},
        {{{"device", QJsonValue()}}, ""},
    };
    for (const auto &c : storages) {
        SCOPED_TRACE(QJsonDocument(c.fields).toJson(QJsonDocument::Compact).constData());
        patch(4, c.fields);
        const variant storage = MainMenuNode::getJavaAppDetailsStorage(4);
        if (*c.storage) {
            EXPECT_EQ(keyOf(storage), QString::fromLatin1(c.storage));
        } else {
            EXPECT_EQ(storage, variant(QStringLiteral("")));
        }
    }

    // Unreadable Java properties: no properties node.
    patch(4, {{"fail", QJsonObject{{"GetJavaProperties", 1}}}});
    EXPECT_EQ(read(chess, "appProperties"), VARIANT_NULL);

    // A Qt application: name, vendor and an integer size.
    const variant qt = appNode("userQt", 3, 0, -1, 1, "Notes", 2048);
    {
        vesktest::CaptureFd out(1);
        const variant native = read(qt, "appProperties");
        ASSERT_NE(native.nodeValue(), nullptr);
        EXPECT_EQ(native.nodeValue()->getName(), "GetNativeAppPropertiesNode");
        EXPECT_EQ(property(native, "name").text(), "Notes");
        EXPECT_EQ(property(native, "vendor").text(), "VESK");
        EXPECT_EQ(property(native, "size"), variant(2048));
        EXPECT_TRUE(out.text().contains("get Name Notes\n")) << out.text().constData();
        EXPECT_TRUE(out.text().contains("get Vendor 2048\n")) << out.text().constData();
    }
    // A folder: the level-3 line and no node.
    const variant holder = makeRoot();
    vesktest::CaptureFd out(1);
    const variant folder = variant(static_cast<Node *>(new MainMenuNode(
        AppRegistryModel::instance()->object(QStringLiteral("games")), nullptr)));
    EXPECT_EQ(read(folder, "appProperties"), VARIANT_NULL);
    EXPECT_TRUE(out.text().contains("MainMenuNode::getNativeAppProperties error, obj type is 1\n")) << out.text().constData();
}

TEST_F(MainMenuJava, TheCertificateSubjectSetsCountrySignerAndOrganizationInOrder)
{
    const struct
    {
        const char *subject;
        QStringList set;
    } cases[] = {
        {"C=FI;CN=Example Signer;O=Example Org", {"country=FI", "signer=Example Signer", "organization=Example Org"}},
        {"OU=Unit;L=City", {}},
        {" CN=X", {}},
        {";;CN=A;;", {"signer=A"}},
        {"CN=A;CN=B", {"signer=A", "signer=B"}},
        {"O=A=B", {"organization=A=B"}},
        {"O", {"organization="}},
        {"CN", {"signer="}}, // no value, not "C"
        {"cn=lower;C=", {"country="}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subject);
        variant holder(static_cast<Node *>(new OrderNode));
        MainMenuNode::parseCertificate(QString::fromLatin1(c.subject), holder.nodeValue());
        EXPECT_EQ(static_cast<OrderNode *>(holder.nodeValue())->order, c.set);
    }
}

TEST_F(MainMenuJava, TheCertNodeFromTheCertificateTexts)
{
    const struct
    {
        const char *label;
        QJsonObject fields;
        variant hasCertificate;
        variant vendor;       // VARIANT_INVALID: not set
        variant serialNumber; // VARIANT_INVALID: not set
    } cases[] = {
        {"serial after a marker", {}, VARIANT_TRUE, variant(QStringLiteral("VESK Games")), variant(QStringLiteral("0123"))},
        {"no marker", {{"ca", QJsonObject{{"serial", "0123"}, {"subject", "CN=A"}}}}, VARIANT_TRUE,
         variant(QStringLiteral("VESK Games")), VARIANT_NULL},
        {"marker at the end", {{"ca", QJsonObject{{"serial", "abcSN="}, {"subject", "CN=A"}}}}, VARIANT_TRUE,
         variant(QStringLiteral("VESK Games")), variant(QStringLiteral(""))},
        {"empty subject", {{"ca", QJsonObject{{"domain", "D"}, {"serial", "SN=1"}, {"subject", ""}}}}, VARIANT_FALSE,
         VARIANT_INVALID, VARIANT_INVALID},
        {"query failed", {{"fail", QJsonObject{{"GetCAInfo", 4}}}}, VARIANT_FALSE, VARIANT_INVALID, VARIANT_INVALID},
        {"no properties", {{"fail", QJsonObject{{"GetJavaProperties", 4}}}}, VARIANT_TRUE, VARIANT_INVALID,
         VARIANT_INVALID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        useJavaStore();
        patch(4, c.fields);
        variant holder(static_cast<Node *>(new MemNode(QStringLiteral("GetJavaPropertiesNode"))));
        MainMenuNode::getJavaAppCertificate(4, static_cast<MemNode *>(holder.nodeValue()));
        const variant cert = property(holder, "cert");
        ASSERT_NE(cert.nodeValue(), nullptr);
        EXPECT_EQ(cert.nodeValue()->getName(), "cert");
        const QMap<QString, variant> &set = static_cast<MemNode *>(cert.nodeValue())->getProperties();
        EXPECT_EQ(set.value(QStringLiteral("hasCertificate"), VARIANT_INVALID), c.hasCertificate);
        EXPECT_EQ(set.value(QStringLiteral("vendor"), VARIANT_INVALID), c.vendor);
        EXPECT_EQ(set.value(QStringLiteral("serialNumber"), VARIANT_INVALID), c.serialNumber);
        EXPECT_EQ(set.contains(QStringLiteral("signer")), c.hasCertificate == VARIANT_TRUE);
    }
}

TEST_F(MainMenuJava, PermissionGroupsPoliciesAndTheirTexts)
{
    const variant chess = appNode("userJava", 3, 1, 4);
    const variant indices = call(chess, "getPermissionIndices");
    EXPECT_EQ(indices.nodeValue()->getName(), "getPermissionIndicesNode");
    const char *const names[] = {"Phone_Calls", "Network", "Messaging", "Application_Auto_Start", "Connectivity",
                                 "Multimedia_Recording", "User_Data_Read", "User_Data_Write",
                                 "Location_Based_Services", "Smart_Card_Communication", "Authentication"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(property(indices, names[i]), variant(i)) << names[i];
    EXPECT_EQ(static_cast<MemNode *>(indices.nodeValue())->getProperties().size(), 11);

    patch(4, {{"policies", QJsonArray{0, 2, 3, 4, 1, 7, 1, 1, 1, 1, 1, 1, 1}}});
    const variant permissions = call(chess, "getPermissions");
    EXPECT_EQ(permissions.nodeValue()->getName(), "getPermissionsNode");
    EXPECT_EQ(keyOf(property(permissions, "Network")), "TXT_RID_SETTING_B_NEVER_ASK");
    EXPECT_EQ(keyOf(property(permissions, "Phone_Calls")), "TXT_RID_SETTING_B_ASK_ONCE_PER_APPLICATION");
    EXPECT_EQ(keyOf(property(permissions, "Application_Auto_Start")), "TXT_RID_SETTING_B_FULL_ACCESS");
    EXPECT_EQ(property(permissions, "Multimedia_Recording"), variant(QStringLiteral("_None")));
    EXPECT_EQ(static_cast<MemNode *>(permissions.nodeValue())->getProperties().size(), 11);
    patch(4, {{"fail", QJsonObject{{"GetPermPolicies", 1}}}});
    EXPECT_TRUE(static_cast<MemNode *>(call(chess, "getPermissions").nodeValue())->getProperties().isEmpty());
    patch(4, {{"fail", QJsonObject{}}, {"policies", QJsonArray{0, 260, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}});
    EXPECT_EQ(call(chess, "getPermissionPolicy", {1}), variant(260));
    EXPECT_EQ(keyOf(call(chess, "getPolicyName", {1})), "TXT_RID_SETTING_B_FULL_ACCESS");
    EXPECT_EQ(call(chess, "getPermissionPolicy", {13}), variant(0));

    // Settings of the fixture: group 1 SESSION|BLANKET|ONE_SHOT (14), group 3
    // BLANKET|ONE_SHOT (10), group 5 all (31), group 0 ONE_SHOT (2); SESSION only (4).
    patch(4, {{"settings", QJsonArray{2, 14, 4, 10, 2, 31, 2, 2, 2, 2, 2, 2, 2}}});
    const struct
    {
        int group;
        const char *alwaysAsk, *askOnce, *neverAsk, *noAccess;
        bool asks;
    } available[] = {
        {0, "enable", "disable", "disable", "disable", true},
        {2, "disable", "enable", "disable", "disable", true}, // SESSION alone
        {3, "enable", "enable", "disable", "disable", true},
        {5, "enable", "enable", "enable", "enable", true},
        {13, "disable", "disable", "disable", "disable", false},
        {-1, "disable", "disable", "disable", "disable", false},
    };
    for (const auto &c : available) {
        SCOPED_TRACE(c.group);
        const int before = javaServiceCalls();
        const variant node = call(chess, "getAvailablePermissions", {c.group});
        EXPECT_EQ(node.nodeValue()->getName(), "getAvailablePermissionsNode");
        EXPECT_EQ(property(node, "AlwaysAsk").text(), c.alwaysAsk);
        EXPECT_EQ(property(node, "AskOncePerApplication").text(), c.askOnce);
        EXPECT_EQ(property(node, "NeverAsk").text(), c.neverAsk);
        EXPECT_EQ(property(node, "NoAccess").text(), c.noAccess);
        EXPECT_EQ(javaServiceCalls() != before, c.asks);
    }
}

TEST_F(MainMenuJava, SettingAPolicyFollowsTheNetworkRuleAndTheRiskRule)
{
    const variant chess = appNode("userJava", 3, 1, 4);
    const struct
    {
        int group, current, requested;
        int network, autoStart; // the stored policies of groups 1 and 3
        const char *answer;
        bool set;
    } cases[] = {
        {1, 1, 2, 1, 4, "PermNAError", false},
        {1, 1, 2, 1, 2, "PermNAError", false},
        {1, 1, 2, 1, 0, "HigherRisk", false},
        {3, 0, 2, 2, 0, "PermNAError", false},
        {3, 0, 2, 4, 0, "PermNAError", false},
        {3, 0, 2, 1, 0, "HigherRisk", false},
        {5, 0, 4, 1, 1, "OK", true},
        {5, 2, 0, 1, 1, "OK", true},
        {5, 3, 1, 1, 1, "HigherRisk", false},
        {5, 1, 3, 1, 1, "OK", true},
        {5, 4, 0, 1, 1, "HigherRisk", false},
        {5, 9, 0, 1, 1, "HigherRisk", false},
        {1, 2, 2, 1, 4, "OK", true}, // equal policies: no rule applies
        {1, 0, 1, 1, 4, "OK", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ": " << c.current << " -> " << c.requested);
        patch(4, {{"policies", QJsonArray{9, c.network, 9, c.autoStart, 9, 9, 9, 9, 9, 9, 9, 9, 9}}});
        RecordedCalls calls;
        EXPECT_EQ(call(chess, "setPermissionPolicy", {c.group, c.current, c.requested}).text(), c.answer);
        const int stored = store().value("4").toObject().value("policies").toArray().at(c.group).toInt();
        EXPECT_EQ(stored, c.set ? c.requested : (c.group == 1 ? c.network : c.group == 3 ? c.autoStart : 9));
        EXPECT_EQ(calls.lines().size(), c.set ? 1 : 0);
    }
    // The platform does not store it: not reported as set.
    patch(4, {{"fail", QJsonObject{{"SetPermPolicy", 2}}}});
    for (int requested : {3, 1}) {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(call(chess, "setPermissionPolicy", {5, 1, requested}).text(), "PermNAError") << requested;
        EXPECT_TRUE(out.text().contains("was not stored for Java id 4")) << out.text().constData();
    }
    for (int current = -1; current < 6; ++current) {
        for (int requested = -1; requested < 6; ++requested) {
            const bool expected = current == 0   ? requested == 2
                                  : current == 1 ? requested != 3
                                  : current == 2 ? false
                                                 : true;
            EXPECT_EQ(MainMenuNode::higherRisk(requested, current), expected) << current << " -> " << requested;
        }
    }
}

TEST_F(MainMenuJava, WhatIsNoJavaApplicationAnswersWithoutAskingTheJavaServices)
{
    const variant qt = appNode("userQt", 3, 0, 4);
    ASSERT_EQ(static_cast<MainMenuNode *>(qt.nodeValue())->getJavaId(), -1);
    RecordedCalls calls;
    const int before = javaServiceCalls();
    vesktest::CaptureFd out(1);
    for (const char *member : {"hasUrl", "updatable", "connectionSetInJAD", "installerOnMemoryCard",
                               "protectedFromDeletion"})
        EXPECT_EQ(read(qt, member), VARIANT_FALSE) << member;
    EXPECT_EQ(read(qt, "securityDomain").text(), "Untrusted");
    EXPECT_EQ(read(qt, "connectionProfile"), VARIANT_NULL);
    EXPECT_TRUE(qt.nodeValue()->setNativeProperty(QStringLiteral("connectionProfile"), variant(QStringLiteral("X"))));
    EXPECT_TRUE(qt.nodeValue()->setNativeProperty(QStringLiteral("protectedFromDeletion"), VARIANT_TRUE));
    EXPECT_EQ(call(qt, "getDevice"), VARIANT_NULL);
    EXPECT_TRUE(static_cast<MemNode *>(call(qt, "getPermissions").nodeValue())->getProperties().isEmpty());
    EXPECT_EQ(static_cast<MemNode *>(call(qt, "getPermissionIndices").nodeValue())->getProperties().size(), 11);
    const variant available = call(qt, "getAvailablePermissions", {1});
    for (const char *name : {"AlwaysAsk", "AskOncePerApplication", "NeverAsk", "NoAccess"})
        EXPECT_EQ(property(available, name).text(), "disable") << name;
    EXPECT_EQ(call(qt, "getPermissionPolicy", {1}), variant(0));
    EXPECT_EQ(call(qt, "getPolicyName", {1}), variant(QStringLiteral("_None")));
    EXPECT_EQ(call(qt, "setPermissionPolicy", {1, 1, 1}).text(), "PermNAError");
    EXPECT_EQ(javaServiceCalls(), before);
    EXPECT_TRUE(calls.lines().isEmpty());
    EXPECT_TRUE(out.text().contains("was not stored for Java id -1")) << out.text().constData();
}

// The splash screen names no application: it is shown for any node, and the
// answer is null.
TEST_F(MainMenuJava, TheSplashScreenIsShownForEveryKindOfNode)
{
    const variant qt = appNode("userQt", 3, 0, 4);
    ASSERT_EQ(static_cast<MainMenuNode *>(qt.nodeValue())->getJavaId(), -1);
    RecordedCalls calls;
    EXPECT_EQ(call(qt, "launchJavaSplashScreen"), VARIANT_NULL);
    EXPECT_EQ(calls.lines(), QList<QByteArray>{"J2ME_JAID_Splashscreen"});
}

} // namespace
