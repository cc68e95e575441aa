// The "settings" tree over a scratch copy of tests/fixtures/settingstree: how nodes
// are made and read, what writing "value" does to the configuration files and the
// device-management tree, and what it refuses.
#include "datasources/settings/settingsdatasource.h"
#include "datasources/settings/settingsmaptable.h"
#include "datasources/settings/settingsnode.h"

#include "capture.h"
#include "core/datasourcemanager.h"
#include "core/settingsfile.h"
#include "dmt.h"
#include "player_test_support.h"
#include "stored_file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsTree : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(mDir->isValid());
        const QDir fixtures(QStringLiteral(VESK_FIXTURE_ROOT "/settingstree"));
        const QStringList names = fixtures.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString &name : names)
            ASSERT_TRUE(QFile::copy(fixtures.filePath(name), path(name)));
        qputenv("CFG_FILE_PATH", (mDir->path() + QLatin1Char('/')).toLocal8Bit());
        qputenv("VESK_DMT_FILE", path(QStringLiteral("dmt.txt")).toLocal8Bit());
        mSource = new SettingsDataSource;
        mSource->addRef();
        mRoot = mSource->getRootNode(QString());
    }
    void TearDown() override
    {
        mRoot = variant();
        mSource->release();
        qunsetenv("CFG_FILE_PATH");
        qunsetenv("VESK_DMT_FILE");
        EXPECT_EQ(DmtTreeFactory::initializeCount(), 0);
        PlayerTest::TearDown();
    }

    QString path(const QString &name) const { return mDir->path() + QLatin1Char('/') + name; }
    QByteArray file(const char *name) const { return vesktest::readFile(path(QLatin1String(name))); }
    ino_t inode(const char *name) const
    {
        struct stat info = {};
        EXPECT_EQ(::stat(qPrintable(path(QLatin1String(name))), &info), 0);
        return info.st_ino;
    }
    static QByteArray fixture(const char *name)
    {
        return vesktest::readFile(QStringLiteral(VESK_FIXTURE_ROOT "/settingstree/") + QLatin1String(name));
    }

    SettingsNode *root() const { return static_cast<SettingsNode *>(mRoot.nodeValue()); }
    // The node at a dotted path below the root, made on the way; null when a step
    // answers no node.
    SettingsNode *node(const QString &dotted) const
    {
        SettingsNode *at = root();
        for (const QString &step : dotted.split(QLatin1Char('.'))) {
            at = at ? dynamic_cast<SettingsNode *>(at->getNativeProperty(step).nodeValue()) : nullptr;
        }
        return at;
    }
    static variant text(const char *value) { return variant(QString::fromUtf8(value)); }

    std::unique_ptr<QTemporaryDir> mDir;
    SettingsDataSource *mSource = nullptr;
    variant mRoot;
};

TEST_F(SettingsTree, MakesNodesInTurnAndAnswersTheSameOnesAgain)
{
    EXPECT_EQ(mSource->getRootNode(QStringLiteral("Phone")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(mSource->getRootNode(QString()).nodeValue(), root());
    EXPECT_EQ(mSource->search(QString(), QString(), QString(), 0), 0);

    SettingsNode *phone = node(QStringLiteral("Phone"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->getAttribute(QStringLiteral("type")), QStringLiteral("CAT_NODE"));
    SettingsNode *profiles = node(QStringLiteral("Phone.Profiles"));
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->getAttribute(QStringLiteral("type")), QStringLiteral("GRP_NODE"));
    EXPECT_EQ(profiles->getAttribute(QStringLiteral("filename")), path(QStringLiteral("pym_alert.cfg")));
    EXPECT_EQ(profiles->getAttribute(QStringLiteral("mappingkey")), QStringLiteral("ProfileGlobalSetting"));
    EXPECT_EQ(profiles->sectionValueMap().value(QStringLiteral("ProfileCount")), QStringLiteral("5"));
    SettingsNode *current = node(QStringLiteral("Phone.Profiles.current"));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isLeaf());
    EXPECT_EQ(current->getAttribute(QStringLiteral("value")), QStringLiteral("2"));
    EXPECT_EQ(current->getNativeProperty(QStringLiteral("filename")).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(current->parentNode(), profiles);
    EXPECT_EQ(profiles->parentNode(), phone);
    EXPECT_EQ(current->getChildCount(), 0);

    EXPECT_EQ(node(QStringLiteral("Phone")), phone);
    EXPECT_EQ(node(QStringLiteral("Phone.Profiles")), profiles);
    EXPECT_EQ(node(QStringLiteral("Phone.Profiles.current")), current);
    EXPECT_EQ(root()->getChildCount(), 1);
    EXPECT_EQ(phone->getChildCount(), 1);
    // Rows are found by their exact name only.
    EXPECT_EQ(root()->getNativeProperty(QStringLiteral("phone")).type(), VARIANT_TYPE_INVALID);
}

TEST_F(SettingsTree, LogsItsStepsInItsOwnWords)
{
    vesktest::CaptureFd out(1);
    SettingsDataSource fresh;
    fresh.getRootNode(QString());
    fresh.getRootNode(QString());
    node(QStringLiteral("Phone"));
    node(QStringLiteral("Phone"));
    EXPECT_TRUE(vesktest::inOrder(out.text(), {
        "Calling getInstance() from getRootNode() \n", "settingsTree is 0 therefore creating new instance \n",
        "Calling getInstance() from getRootNode() \n", "nodeName is : Settings\n", "Creating New child node\n",
        "attribute NOT present in childrenMapV, creating new attribute \n",
        "child already present in tree,\treturning value from tree \n"}))
        << out.text().toStdString();
    EXPECT_EQ(out.text().count("settingsTree is 0"), 1);
}

TEST_F(SettingsTree, TheRootAnswersItsAttributesTypesAndStrings)
{
    for (const char *name : {"name", "mappingkey", "label"})
        EXPECT_EQ(root()->getAttribute(QLatin1String(name)), QStringLiteral("Settings")) << name;
    EXPECT_EQ(root()->getName(), QStringLiteral("Settings"));
    EXPECT_EQ(root()->getAttribute(QStringLiteral("type")), QStringLiteral("CAT_NODE"));
    const variant value = root()->getNativeProperty(QStringLiteral("value"));
    EXPECT_EQ(value.type(), VARIANT_TYPE_STRING);
    EXPECT_TRUE(value.text().isNull());
    EXPECT_EQ(root()->getNativeProperty(QStringLiteral("filename")).type(), VARIANT_TYPE_INVALID);

    const struct { const char *name; unsigned int types; } supported[] = {
        {"value", VARIANT_TYPE_STRING}, {"name", VARIANT_TYPE_STRING}, {"label", VARIANT_TYPE_STRING},
        {"mappingkey", VARIANT_TYPE_STRING}, {"type", VARIANT_TYPE_STRING},
        {"filename", VARIANT_TYPE_STRING}, {"ALL", VARIANT_TYPE_NODE},
        {"getValueFromDMTree", VARIANT_TYPE_METHOD}, {"Phone", VARIANT_TYPE_NODE},
        {"Display", VARIANT_TYPE_NODE}, {"phone", VARIANT_TYPE_INVALID},
        {"strings", VARIANT_TYPE_INVALID}, {"Profiles", VARIANT_TYPE_INVALID},
    };
    for (const auto &row : supported)
        EXPECT_EQ(root()->getSupportedTypes(QLatin1String(row.name)), row.types) << row.name;

    // "strings" is served although it is not announced; every node has its own.
    const variant strings = root()->getNativeProperty(QStringLiteral("strings"));
    ASSERT_NE(strings.nodeValue(), nullptr);
    EXPECT_EQ(strings.nodeValue()->getName(), QStringLiteral("strings"));
    EXPECT_NE(node(QStringLiteral("Phone"))->getNativeProperty(QStringLiteral("strings")).nodeValue(),
              strings.nodeValue());
    // A label has blanks for underscores.
    EXPECT_EQ(node(QStringLiteral("Phone.Date_Time"))->getAttribute(QStringLiteral("label")),
              QStringLiteral("Date Time"));
}

TEST_F(SettingsTree, TheVariantConstructorStoresItsAttributesAsGiven)
{
    variant holder(static_cast<Node *>(new SettingsNode(text("A_b"), text("GRP_NODE"), variant(5),
                                                        variant())));
    auto *made = static_cast<SettingsNode *>(holder.nodeValue());
    EXPECT_EQ(made->getAttribute(QStringLiteral("name")), QStringLiteral("A_b"));
    EXPECT_EQ(made->getNativeProperty(QStringLiteral("mappingkey")).intValue(), 5);
    EXPECT_EQ(made->getNativeProperty(QStringLiteral("label")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(made->getNativeProperty(QStringLiteral("value")).type(), VARIANT_TYPE_STRING);
}

TEST_F(SettingsTree, AllMakesTheDirectChildrenOnce)
{
    EXPECT_EQ(root()->getNativeProperty(QStringLiteral("ALL")).nodeValue(), root());
    EXPECT_EQ(root()->getChildCount(), 9);
    SettingsNode *phone = node(QStringLiteral("Phone"));
    root()->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(root()->getChildCount(), 9);
    EXPECT_EQ(node(QStringLiteral("Phone")), phone);

    // "Call" also visits the rows of "Call_Barring" and "Call_Forwarding": the keys cut
    // from them name nothing. Its device-management rows are not in the test tree.
    int madeUnderCall = 0;
    for (const SettingsMapEntry &row : settingsMapTable())
        madeUnderCall += row.name.startsWith(QLatin1String("Call.")) && row.file != QLatin1String("DMT");
    SettingsNode *call = node(QStringLiteral("Call"));
    ASSERT_NE(call, nullptr);
    call->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(call->getChildCount(), madeUnderCall);
    EXPECT_EQ(call->getNativeProperty(QStringLiteral("Barring.outgoing_calls")).type(), VARIANT_TYPE_INVALID);

    // "Active_Profile" answers its own "name", before and after "ALL".
    SettingsNode *active = node(QStringLiteral("Connectivity.Data_Connections.Active_Profile"));
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->getNativeProperty(QStringLiteral("name")).text(), QStringLiteral("Active_Profile"));
    active->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(active->getChildCount(), 4);
    EXPECT_EQ(active->getNativeProperty(QStringLiteral("name")).text(), QStringLiteral("Active_Profile"));
    // Groups without rows of their own stay empty.
    SettingsNode *shortcuts = node(QStringLiteral("Phone.Shortcuts"));
    shortcuts->getNativeProperty(QStringLiteral("ALL"));
    EXPECT_EQ(shortcuts->getChildCount(), 0);
}

TEST_F(SettingsTree, ChildPositionsCountTheAttributes)
{
    SettingsNode *dateTime = node(QStringLiteral("Phone.Date_Time"));
    ASSERT_NE(node(QStringLiteral("Phone.Date_Time.time_format")), nullptr);
    SettingsNode *dateFormat = node(QStringLiteral("Phone.Date_Time.date_format"));
    EXPECT_EQ(dateFormat->getAttribute(QStringLiteral("value")), QStringLiteral("DD-MM-YYYY"));
    EXPECT_EQ(node(QStringLiteral("Phone.Date_Time.time_format"))->getAttribute(QStringLiteral("value")),
              QStringLiteral("24"));
    EXPECT_EQ(dateTime->getChildCount(), 2);
    const char *const keys[] = {"date_format", "filename", "label", "mappingkey",
                                "name", "time_format", "type", "value"};
    for (int i = 0; i < 8; ++i) {
        const variant entry = dateTime->getChild(i);
        const bool child = QLatin1String(keys[i]).endsWith(QLatin1String("_format"));
        EXPECT_EQ(entry.type(), child ? VARIANT_TYPE_NODE : VARIANT_TYPE_INVALID) << keys[i];
        if (child) {
            EXPECT_EQ(entry.nodeValue()->getName(), QLatin1String(keys[i]));
        }
    }
    EXPECT_EQ(dateTime->getChild(0).nodeValue(), dateFormat);
    for (int index : {-1, 8, 1000})
        EXPECT_EQ(dateTime->getChild(index).type(), VARIANT_TYPE_INVALID) << index;
    // A key the section does not hold leaves the leaf without "value".
    SettingsNode *readout = node(QStringLiteral("Phone.Talking_Phone.caller_id_readout"));
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->getNativeProperty(QStringLiteral("value")).type(), VARIANT_TYPE_INVALID);
}

TEST_F(SettingsTree, LeavesWithASectionAndKeyReadTheirOwnFile)
{
    SettingsNode *heap = node(QStringLiteral("Phone.Java_System.heap_size"));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->getAttribute(QStringLiteral("value")), QStringLiteral("2048"));
    EXPECT_EQ(heap->getAttribute(QStringLiteral("filename")), path(QStringLiteral("pym_system.cfg")));
    // The entries of "dev" are not seen.
    EXPECT_EQ(node(QStringLiteral("Display.brightness"))->getAttribute(QStringLiteral("value")),
              QStringLiteral("5"));

    // Two groups over one section, each with its own copy.
    SettingsNode *themes = node(QStringLiteral("Display.Themes"));
    SettingsNode *skins = node(QStringLiteral("Display.Skins"));
    ASSERT_NE(themes, skins);
    EXPECT_EQ(themes->sectionValueMap(), skins->sectionValueMap());
    EXPECT_NE(&themes->sectionValueMap(), &skins->sectionValueMap());
    EXPECT_EQ(node(QStringLiteral("Display.Themes.current"))->getAttribute(QStringLiteral("value")),
              QStringLiteral("Blue"));
    EXPECT_EQ(node(QStringLiteral("Display.Skins.current"))->getAttribute(QStringLiteral("value")),
              QStringLiteral("blue"));
}

TEST_F(SettingsTree, DeviceManagementLeavesReadTheTree)
{
    SettingsNode *wallpaper = node(QStringLiteral("Display.Wallpaper.current"));
    ASSERT_NE(wallpaper, nullptr);
    EXPECT_EQ(wallpaper->getAttribute(QStringLiteral("mappingkey")),
              QStringLiteral("./DevDetail/Ext/Conf/Theme/Themes/Blue/Wallpaper"));
    EXPECT_EQ(wallpaper->getAttribute(QStringLiteral("value")), QStringLiteral("skins/blue/wallpaper.png"));
    EXPECT_EQ(wallpaper->getAttribute(QStringLiteral("filename")), QStringLiteral("DMT"));

    // An empty value read successfully makes the leaf.
    SettingsNode *mode = node(QStringLiteral("Phone.Text_Entry.mode1"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->getNativeProperty(QStringLiteral("value")).type(), VARIANT_TYPE_STRING);

    // A failed read makes nothing; once the tree has the node, the leaf is made.
    SettingsNode *textEntry = node(QStringLiteral("Phone.Text_Entry"));
    EXPECT_EQ(textEntry->getNativeProperty(QStringLiteral("mode2")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(textEntry->getChildCount(), 1);
    QFile tree(path(QStringLiteral("dmt.txt")));
    ASSERT_TRUE(tree.open(QIODevice::Append));
    tree.write("./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod2/Mode=abc\n");
    tree.close();
    SettingsNode *mode2 = node(QStringLiteral("Phone.Text_Entry.mode2"));
    ASSERT_NE(mode2, nullptr);
    EXPECT_EQ(mode2->getAttribute(QStringLiteral("value")), QStringLiteral("abc"));
    EXPECT_EQ(textEntry->getChildCount(), 2);
}

TEST_F(SettingsTree, GetValueFromDMTreeAnswersAStringOrNull)
{
    auto call = [this](int argc, variant *argv) {
        return root()->callNative(QStringLiteral("getValueFromDMTree"), argc, argv);
    };
    variant theme = text("./DevDetail/Ext/Conf/Theme/CurrTheme");
    EXPECT_EQ(call(1, &theme).text(), QStringLiteral("Blue"));
    variant empty = text("./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod1/Mode");
    EXPECT_EQ(call(1, &empty).type(), VARIANT_TYPE_NULL);
    variant missing = text("./DevDetail/Ext/None");
    EXPECT_EQ(call(1, &missing).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call(0, nullptr).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(root()->callNative(QStringLiteral("other"), 1, &theme).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(root()->evaluateExpr(QStringLiteral("x${./DevDetail/Ext/Conf/Theme/CurrTheme}y")),
              QStringLiteral("Blue"));
    EXPECT_EQ(root()->evaluateExpr(QStringLiteral("${./DevDetail/Ext/Conf/Theme/CurrTheme")),
              QStringLiteral("Blue"));
    qunsetenv("VESK_DMT_FILE");
    EXPECT_TRUE(root()->getValueFromDMTree(QStringLiteral("./DevDetail/Ext/Conf/Theme/CurrTheme")).isNull());
}

TEST_F(SettingsTree, WritingAValueChangesOnlyItsEntry)
{
    SettingsNode *brightness = node(QStringLiteral("Display.brightness"));
    brightness->setNativeProperty(QStringLiteral("value"), text("7"));
    QByteArray expected = fixture("pym_system.cfg");
    expected.replace("Brightness = 5", "Brightness = 7");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    EXPECT_EQ(brightness->getAttribute(QStringLiteral("value")), QStringLiteral("7"));

    // The same value again writes nothing.
    const ino_t before = inode("pym_system.cfg");
    brightness->setNativeProperty(QStringLiteral("value"), text(" 7 "));
    EXPECT_EQ(inode("pym_system.cfg"), before);
    EXPECT_EQ(file("pym_system.cfg"), expected);

    // A plain key writes into its group's section; null writes an empty value.
    SettingsNode *dateFormat = node(QStringLiteral("Phone.Date_Time.date_format"));
    dateFormat->setNativeProperty(QStringLiteral("value"), text("YYYY-MM-DD"));
    expected.replace("DateFormat=DD-MM-YYYY", "DateFormat=YYYY-MM-DD");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    dateFormat->setNativeProperty(QStringLiteral("value"), variant());
    expected.replace("DateFormat=YYYY-MM-DD", "DateFormat=");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    // The group keeps what it copied when it was made.
    EXPECT_EQ(node(QStringLiteral("Phone.Date_Time"))->sectionValueMap().value(QStringLiteral("DateFormat")),
              QStringLiteral("DD-MM-YYYY"));
}

TEST_F(SettingsTree, LabelAndMappingKeyNeverWriteButSteerTheNextValue)
{
    SettingsNode *timeFormat = node(QStringLiteral("Phone.Date_Time.time_format"));
    const QByteArray original = file("pym_system.cfg");
    timeFormat->setNativeProperty(QStringLiteral("label"), text("Clock"));
    timeFormat->setNativeProperty(QStringLiteral("mappingkey"), text("DisplayTimeout"));
    EXPECT_EQ(file("pym_system.cfg"), original);
    timeFormat->setNativeProperty(QStringLiteral("value"), text("60"));
    QByteArray expected = original;
    expected.replace("DisplayTimeout=30", "DisplayTimeout=60");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    // A key that the section does not hold is not added.
    timeFormat->setNativeProperty(QStringLiteral("mappingkey"), text("NoSuchKey"));
    timeFormat->setNativeProperty(QStringLiteral("value"), text("1"));
    EXPECT_EQ(file("pym_system.cfg"), expected);
}

TEST_F(SettingsTree, ADeviceManagementLeafWritesTheTreeAndNoFile)
{
    SettingsNode *batterySave = node(QStringLiteral("Phone.battery_save"));
    ASSERT_NE(batterySave, nullptr);
    EXPECT_EQ(batterySave->getAttribute(QStringLiteral("value")), QStringLiteral("1"));
    const QByteArray system = file("pym_system.cfg");
    batterySave->setNativeProperty(QStringLiteral("value"), text("0"));
    QByteArray expected = fixture("dmt.txt");
    expected.replace("BatSave=1", "BatSave=0");
    EXPECT_EQ(file("dmt.txt"), expected);
    EXPECT_EQ(file("pym_system.cfg"), system);

    // Only the settings' part of the tree is written.
    for (const char *path : {"./DevDetail/Other", "./DevDetail/Ext/../Other", "./DevDetail/ExtOther"}) {
        batterySave->setNativeProperty(QStringLiteral("mappingkey"), text(path));
        batterySave->setNativeProperty(QStringLiteral("value"), text("written"));
        EXPECT_EQ(file("dmt.txt"), expected) << path;
    }
    // The tree escapes a line break; the node keeps the value either way.
    batterySave->setNativeProperty(QStringLiteral("mappingkey"), text("./DevDetail/Ext/Conf/Phone/BatSave"));
    batterySave->setNativeProperty(QStringLiteral("value"), text("a\nb"));
    expected.replace("BatSave=0", "BatSave=a\\nb");
    EXPECT_EQ(file("dmt.txt"), expected);
}

TEST_F(SettingsTree, NodesWithoutAFileFailWithTheMessage)
{
    vesktest::CaptureFd err(2);
    SettingsNode *meter = node(QStringLiteral("Phone.battery_meter"));
    ASSERT_NE(meter, nullptr);
    meter->setNativeProperty(QStringLiteral("value"), text("50"));
    EXPECT_EQ(err.text(), QByteArray());
    meter->setNativeProperty(QStringLiteral("value"), text("60"));
    EXPECT_EQ(err.text(), QByteArray("Error opening  file for writing"));
    EXPECT_EQ(meter->getAttribute(QStringLiteral("value")), QStringLiteral("60"));

    root()->setNativeProperty(QStringLiteral("value"), text("x"));
    EXPECT_EQ(err.text(), QByteArray("Error opening  file for writingError opening  file for writing"));
    EXPECT_EQ(root()->getAttribute(QStringLiteral("value")), QStringLiteral("x"));
}

TEST_F(SettingsTree, RefusesValuesAndFilesThatWouldChangeMore)
{
    SettingsNode *brightness = node(QStringLiteral("Display.brightness"));
    const QByteArray original = file("pym_system.cfg");
    for (const char *value : {"7\n[SYS_JAVA]\nJavaHeapSize=1", "7\r", "x\r\ny"}) {
        brightness->setNativeProperty(QStringLiteral("value"), text(value));
        EXPECT_EQ(file("pym_system.cfg"), original) << value;
        EXPECT_EQ(brightness->getAttribute(QStringLiteral("value")), QString::fromUtf8(value));
    }
    brightness->setNativeProperty(QStringLiteral("value"), variant(QString(QChar(0)) + QLatin1String("7")));
    EXPECT_EQ(file("pym_system.cfg"), original);

    // "filename" names only the table's files.
    const QString elsewhere = path(QStringLiteral("other.cfg"));
    QFile::copy(path(QStringLiteral("pym_system.cfg")), elsewhere);
    for (const QString &name : {elsewhere, path(QStringLiteral("../pym_system.cfg")),
                                QStringLiteral("pym_system.cfg")}) {
        brightness->setNativeProperty(QStringLiteral("filename"), variant(name));
        brightness->setNativeProperty(QStringLiteral("value"), text("8"));
        EXPECT_EQ(vesktest::readFile(elsewhere), original);
    }
    EXPECT_EQ(file("pym_system.cfg"), original);

    // A missing file stays missing.
    SettingsNode *current = node(QStringLiteral("Phone.Profiles.current"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pym_alert.cfg"))));
    current->setNativeProperty(QStringLiteral("value"), text("3"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pym_alert.cfg"))));
}

TEST_F(SettingsTree, ALeafOutlivesItsParentsSafely)
{
    const variant current = root()->getNativeProperty(QStringLiteral("Phone"))
                                .nodeValue()->getNativeProperty(QStringLiteral("Profiles"))
                                .nodeValue()->getNativeProperty(QStringLiteral("current"));
    auto *leaf = static_cast<SettingsNode *>(current.nodeValue());
    ASSERT_NE(leaf->parentNode(), nullptr);
    // The script drops the group: the leaf climbs no more.
    node(QStringLiteral("Phone"))->setNativeProperty(QStringLiteral("Profiles"), variant());
    EXPECT_EQ(leaf->parentNode(), nullptr);
    vesktest::CaptureFd err(2);
    leaf->setNativeProperty(QStringLiteral("value"), text("4"));
    EXPECT_EQ(err.text(), QByteArray("Error opening  file for writing"));
    EXPECT_EQ(file("pym_alert.cfg"), fixture("pym_alert.cfg"));
    // A made child assigned to itself keeps its parent.
    SettingsNode *dateTime = node(QStringLiteral("Phone.Date_Time"));
    const variant same = node(QStringLiteral("Phone"))->getNativeProperty(QStringLiteral("Date_Time"));
    node(QStringLiteral("Phone"))->setNativeProperty(QStringLiteral("Date_Time"), same);
    EXPECT_EQ(dateTime->parentNode(), node(QStringLiteral("Phone")));

    // The whole tree goes while a leaf is held.
    const variant heap = node(QStringLiteral("Phone.Java_System.heap_size")) ? root()
        ->getNativeProperty(QStringLiteral("Phone")).nodeValue()->getNativeProperty(QStringLiteral("Java_System"))
        .nodeValue()->getNativeProperty(QStringLiteral("heap_size")) : variant();
    mRoot = variant();
    mSource->release();
    mSource = new SettingsDataSource;
    mSource->addRef();
    EXPECT_EQ(static_cast<SettingsNode *>(heap.nodeValue())->parentNode(), nullptr);
}

TEST_F(SettingsTree, ScriptsWriteStringsAndKeepNumbersToThemselves)
{
    // A source of this test's own under a name of its own, so that a repeated run
    // finds fresh nodes over its own files (the process's "settings" keeps its tree).
    static int run = 0;
    const QString name = QStringLiteral("settings_script_test_%1").arg(++run);
    auto *source = new SettingsDataSource;
    DataSourceManager::setDataSource(name, source);
    const QString settings = name;
    playertest::eval(QStringLiteral("var b = %1.Display.brightness; b.value = 9;").arg(settings));
    EXPECT_EQ(file("pym_system.cfg"), fixture("pym_system.cfg"));
    EXPECT_EQ(playertest::eval(QStringLiteral("String(b.value)")).toString(), QStringLiteral("5"));
    // Where the node has no value, the script reads back its own number.
    EXPECT_EQ(playertest::eval(QStringLiteral(
                  "var r = %1.Phone.Talking_Phone.caller_id_readout; r.value = 9; r.value").arg(settings))
                  .toString(),
              QStringLiteral("9"));
    playertest::eval(QStringLiteral("b.value = '6';"));
    QByteArray expected = fixture("pym_system.cfg");
    expected.replace("Brightness = 5", "Brightness = 6");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    EXPECT_EQ(playertest::eval(QStringLiteral("String(%1.Phone.Profiles.current.value)").arg(settings)).toString(),
              QStringLiteral("2"));
    playertest::eval(QStringLiteral("b = undefined; r = undefined;"));
}

// The configuration files are Latin-1 text: a value Latin-1 holds is written as
// Latin-1 and reads back the same; one it cannot hold is never written in another
// encoding: refused with a log line, the file as it was, the node keeping it.
TEST_F(SettingsTree, ValuesAreWrittenAsLatin1AndOthersAreRefused)
{
    SettingsNode *brightness = node(QStringLiteral("Display.brightness"));
    const QString cafe = QStringLiteral("Caf\u00e9 na\u00efve");
    brightness->setNativeProperty(QStringLiteral("value"), variant(cafe));
    QByteArray expected = fixture("pym_system.cfg");
    expected.replace("Brightness = 5", "Brightness = Caf\xe9 na\xefve");
    EXPECT_EQ(file("pym_system.cfg"), expected);
    SettingsFile reader;
    ASSERT_TRUE(reader.loadFile(path(QStringLiteral("pym_system.cfg"))));
    EXPECT_EQ(reader.getString(QStringLiteral("Brightness"), QStringLiteral("SYS_SYSTEM_SET")), cafe);

    vesktest::CaptureFd out(1);
    const QString euro = QStringLiteral("Caf\u00e9 \u20ac");
    brightness->setNativeProperty(QStringLiteral("value"), variant(euro));
    EXPECT_EQ(file("pym_system.cfg"), expected);
    EXPECT_EQ(brightness->getAttribute(QStringLiteral("value")), euro);
    EXPECT_EQ(out.text().count("Latin-1"), 1) << out.text().toStdString();
}

// A settings file is often writable in a folder that takes no new file: the entry
// is written in place. A FIFO at the file's name is neither waited on nor replaced.
TEST_F(SettingsTree, AFileInAReadOnlyFolderIsWrittenInPlaceAndAFifoIsLeftAlone)
{
    const QString folder = path(QStringLiteral("ro"));
    const QString system = folder + QStringLiteral("/pym_system.cfg");
    vesktest::makeReadOnlyFolderWithWritableFile(mDir->path(), folder, system, fixture("pym_system.cfg"));
    qputenv("CFG_FILE_PATH", (folder + QLatin1Char('/')).toLocal8Bit());
    SettingsNode *brightness = node(QStringLiteral("Display.brightness"));
    {
        vesktest::ScopedOtherUser other;
        brightness->setNativeProperty(QStringLiteral("value"), text("7"));
    }
    QByteArray expected = fixture("pym_system.cfg");
    expected.replace("Brightness = 5", "Brightness = 7");
    EXPECT_EQ(vesktest::readFile(system), expected);
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    ASSERT_TRUE(QFile::remove(system));
    vesktest::makeFifo(system);
    brightness->setNativeProperty(QStringLiteral("value"), text("8"));
    EXPECT_TRUE(vesktest::isFifo(system));
}

} // namespace
