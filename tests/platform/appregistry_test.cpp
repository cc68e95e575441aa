// The application registry over its JSON file: loading what can be loaded, the
// changes with their signals and saved file, and vesk-phonectl's app and card
// commands, with and without a process listening.
#include "amappregistry.h"
#include "appregistrymodel.h"
#include "phonestate.h"

#include "capture.h"
#include "qcoptest_support.h"
#include "runtoend.h"
#include "stored_file_faults.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(VESK_FIXTURE_ROOT "/mainmenu/") + QLatin1String(name);
}

QStringList uidsOf(const QList<AM_RegistryObject *> &objects)
{
    QStringList uids;
    for (AM_RegistryObject *object : objects)
        uids << object->getUid();
    return uids;
}

// The arguments of each emission of one signal, as texts.
struct Spy : QObject
{
    template <class Signal>
    Spy(AM_AppRegistry *registry, Signal signal)
    {
        connect(registry, signal, this, [this](auto... args) { calls << toList(args...); });
    }
    static QVariantList toList() { return {}; }
    template <class... Rest>
    static QVariantList toList(const QString &first, const Rest &...rest)
    {
        return QVariantList{first} + toList(rest...);
    }
    static QVariantList toList(const QStringList &) { return {}; }
    int size() const { return calls.size(); }
    QVariantList at(int i) const { return calls.at(i); }
    QList<QVariantList> calls;
};

class AppRegistryTest : public QCopTest
{
protected:
    void SetUp() override
    {
        QCopTest::SetUp();
        mFile = mScratch.path() + QStringLiteral("/registry.json");
        QFile::copy(fixture("registry.json"), mFile);
        QFile::setPermissions(mFile, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("VESK_APP_REGISTRY", mFile.toLocal8Bit());
        qputenv("VESK_PHONE_STATE", (mScratch.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        PhoneState::instance()->reload();
        model()->loadFile(mFile);
    }
    void TearDown() override
    {
        model()->stopListening();
        model()->loadBytes(QByteArray());
        qunsetenv("VESK_APP_REGISTRY");
        qunsetenv("VESK_PHONE_STATE");
        PhoneState::instance()->reload();
        QCopTest::TearDown();
    }

    static AppRegistryModel *model() { return AppRegistryModel::instance(); }

    // The entries of a folder as uids.
    static QStringList entries(const char *folder)
    {
        AM_RegistryObject *object = model()->object(QString::fromLatin1(folder));
        return object ? uidsOf(object->getEntries(0)) : QStringList{QStringLiteral("<none>")};
    }

    // The file as another process would load it.
    QStringList savedEntries(const char *folder)
    {
        QFile file(mFile);
        file.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        for (const QJsonValue &record : document.object().value(QLatin1String("objects")).toArray()) {
            if (record.toObject().value(QLatin1String("uid")).toString() == QLatin1String(folder))
                return record.toObject().value(QLatin1String("entries")).toVariant().toStringList();
        }
        return {QStringLiteral("<none>")};
    }

    int phonectl(const QStringList &arguments, QByteArray *errors = nullptr)
    {
        QProcess tool;
        if (!vesktest::runToEnd(tool, QStringLiteral(VESK_PHONECTL), arguments))
            return -1;
        if (errors)
            *errors = tool.readAllStandardError();
        return tool.exitCode();
    }

    // Every kind of change, each answered; the registry as loaded from the fixture.
    static QVector<int> everyChange()
    {
        AM_RegistryObject::Fields fields;
        fields.names = QStringLiteral("New");
        AM_AppRegistry registry;
        return {model()->addObject(QStringLiteral("newapp"), fields, QStringLiteral("root"), -1),
                registry.moveRegistryObject(QStringLiteral("msg"), QStringLiteral("games"), 0),
                registry.updateFolderOrder(QStringLiteral("root"), {QStringLiteral("contacts")}),
                model()->updateObject(QStringLiteral("msg"), fields),
                model()->removeObject(QStringLiteral("contacts"))};
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    static void writeAll(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString mFile;
};

TEST_F(AppRegistryTest, LoadsEveryFieldOfTheFile)
{
    AM_AppRegistry registry;
    EXPECT_EQ(registry.init(), 0);
    AM_RegistryObject *root = registry.getRootFolder();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getUid(), "root");
    EXPECT_EQ(uidsOf(root->getEntries(1)), (QStringList{"msg", "games", "contacts"}));
    EXPECT_EQ(root->getContainingFolder(), nullptr);

    AM_RegistryObject *msg = registry.getRegistryObject(QStringLiteral("msg"));
    ASSERT_NE(msg, nullptr);
    QString comment, names;
    msg->getName(comment, names);
    EXPECT_EQ(names, "Messages;Messages;Msg");
    EXPECT_EQ(comment, "main menu");
    EXPECT_EQ(msg->getType(), AM_RegistryObject::APPLICATION);
    EXPECT_EQ(msg->getContainingFolder(), root);
    EXPECT_EQ(msg->getBigIcon(), "msg.png");
    EXPECT_EQ(msg->getSmallIcon(), "/icons/msg-s.png");
    EXPECT_EQ(msg->getSvgIcon(), "msg.svg");
    EXPECT_EQ(msg->getSimpleIcon(), "");
    EXPECT_EQ(msg->getAppId(), QUuid(QStringLiteral("{6b1f5a0e-0000-4000-8000-000000000001}")));
    EXPECT_EQ(msg->getJavaId(), -1);
    EXPECT_EQ(msg->getDevice(), AM_Global::DEVICE_PHONE);
    EXPECT_EQ(msg->getAppName(), "Messages");
    EXPECT_EQ(msg->getVendor(), "VESK");
    EXPECT_EQ(msg->getSize(), 2048u);
    EXPECT_EQ(msg->getInstallDate(), "2026-01-01");
    EXPECT_EQ(msg->getExec(), "vesk-messages");

    AM_RegistryObject *chess = registry.getRegistryObject(QStringLiteral("chess"));
    ASSERT_NE(chess, nullptr);
    EXPECT_EQ(chess->getAppType(), 1);
    EXPECT_EQ(chess->getCategory(), 3);
    EXPECT_EQ(chess->getJavaId(), 4);
    EXPECT_EQ(chess->getDevice(), AM_Global::DEVICE_CARD);
    EXPECT_TRUE(registry.getRegistryObject(QStringLiteral("games"))->isMidletEnabled());
    EXPECT_EQ(registry.getRegistryObject(QStringLiteral("nosuch")), nullptr);
}

TEST_F(AppRegistryTest, LoadsWhatItCanOfABrokenFileAndSaysWhatItLeftOut)
{
    QFile file(fixture("broken.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList errors = model()->loadBytes(file.readAll());
    EXPECT_EQ(entries("root"), (QStringList{"a", "loop", "b"}));
    EXPECT_EQ(entries("loop"), (QStringList{"inner"}));
    EXPECT_EQ(entries("inner"), QStringList());
    QString comment, names;
    model()->object(QStringLiteral("a"))->getName(comment, names);
    EXPECT_EQ(names, "A") << "the first record of a uid wins";
    for (const char *gone : {"orphan", "island1", "island2", "odd", "ghost"})
        EXPECT_EQ(model()->object(QString::fromLatin1(gone)), nullptr) << gone;
    const QString all = errors.join(QLatin1Char('\n'));
    for (const char *reported : {"a: repeated", "a record without a uid", "odd: unknown type",
                                 "unknown entry \"ghost\"", "lists root, which is already placed",
                                 "orphan is not reachable", "island1 is not reachable"})
        EXPECT_TRUE(all.contains(QLatin1String(reported))) << reported << "\n" << qPrintable(all);

    // Without a usable root the registry is one empty folder, never nothing.
    const struct
    {
        const char *bytes;
        const char *rootUid;
    } cases[] = {
        {"", "root"},
        {"not json", "root"},
        {"[1,2]", "root"},
        {R"({"root": "x", "objects": [{"uid": "x", "type": 2}]})", "root"},
        {R"({"root": "x", "objects": [{"uid": "root", "type": 2}]})", "root_"},
    };
    for (const auto &c : cases) {
        model()->loadBytes(QByteArray(c.bytes));
        ASSERT_NE(model()->root(), nullptr) << c.bytes;
        EXPECT_EQ(model()->root()->getUid(), c.rootUid) << c.bytes;
        EXPECT_TRUE(model()->root()->isFolder());
        EXPECT_TRUE(model()->root()->getEntries(0).isEmpty());
    }
}

TEST_F(AppRegistryTest, ChangesAreSavedAndSignalledAndOldObjectsStayAllocated)
{
    AM_AppRegistry registry;
    Spy added(&registry, &AM_AppRegistry::signalAppObjectAdded);
    Spy removed(&registry, &AM_AppRegistry::signalAppObjectRemoved);
    Spy moved(&registry, &AM_AppRegistry::signalRegistryObjectMoved);
    Spy updated(&registry, &AM_AppRegistry::signalRegistryObjectUpdated);

    AM_RegistryObject::Fields fields;
    fields.names = QStringLiteral("Notes");
    EXPECT_EQ(model()->addObject(QStringLiteral("notes"), fields, QStringLiteral("games"), 0), 0);
    EXPECT_EQ(entries("games"), (QStringList{"notes", "chess", "puzzles"}));
    EXPECT_EQ(savedEntries("games"), (QStringList{"notes", "chess", "puzzles"}));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0), (QVariantList{"notes", "games"}));
    // Refused: a uid already held, an application or unknown uid as folder.
    EXPECT_NE(model()->addObject(QStringLiteral("notes"), fields, QStringLiteral("root"), -1), 0);
    EXPECT_NE(model()->addObject(QStringLiteral("x"), fields, QStringLiteral("msg"), -1), 0);
    EXPECT_NE(model()->addObject(QStringLiteral("x"), fields, QStringLiteral("nosuch"), -1), 0);
    EXPECT_EQ(added.size(), 1);

    fields.names = QStringLiteral("Notebook");
    EXPECT_EQ(model()->updateObject(QStringLiteral("notes"), fields), 0);
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.at(0), QVariantList{"notes"});

    // A removed folder takes its contents along; the objects stay allocated.
    AM_RegistryObject *puzzles = model()->object(QStringLiteral("puzzles"));
    AM_RegistryObject *sudoku = model()->object(QStringLiteral("sudoku"));
    EXPECT_EQ(model()->removeObject(QStringLiteral("puzzles")), 0);
    EXPECT_EQ(model()->object(QStringLiteral("puzzles")), nullptr);
    EXPECT_EQ(model()->object(QStringLiteral("sudoku")), nullptr);
    EXPECT_EQ(sudoku->getUid(), "sudoku");
    EXPECT_EQ(puzzles->getContainingFolder(), nullptr);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0), (QVariantList{"puzzles", "games"}));
    EXPECT_NE(model()->removeObject(QStringLiteral("root")), 0);
    EXPECT_NE(model()->removeObject(QStringLiteral("puzzles")), 0);

    EXPECT_EQ(registry.moveRegistryObject(QStringLiteral("msg"), QStringLiteral("games"), -1), 0);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0), (QVariantList{"msg", "root", "games"}));
    EXPECT_EQ(entries("games"), (QStringList{"notes", "chess", "msg"}));
    EXPECT_EQ(savedEntries("root"), (QStringList{"games", "contacts"}));

    // A fresh load of the saved file is the same registry.
    const QByteArray saved = model()->toJson();
    model()->loadFile(mFile);
    EXPECT_EQ(model()->toJson(), saved);
}

TEST_F(AppRegistryTest, MovesRefuseWhatWouldCutABranchOffTheRoot)
{
    AM_AppRegistry registry;
    const struct
    {
        const char *uid;
        const char *dest;
        bool done;
    } cases[] = {
        {"nosuch", "games", false},   {"msg", "nosuch", false},  {"msg", "contacts", false},
        {"games", "games", false},    {"games", "puzzles", false}, {"root", "games", false},
        {"sudoku", "root", true},     {"puzzles", "root", true}, {"msg", "root", true},
    };
    for (const auto &c : cases) {
        const int answer = registry.moveRegistryObject(QString::fromLatin1(c.uid), QString::fromLatin1(c.dest), 1);
        EXPECT_EQ(answer == 0, c.done) << c.uid << " -> " << c.dest;
    }
    // A move within the same folder puts the object at the position.
    EXPECT_EQ(entries("root"), (QStringList{"puzzles", "msg", "sudoku", "games", "contacts"}));
}

TEST_F(AppRegistryTest, FolderOrderPutsTheListedMembersFirstAndKeepsTheRest)
{
    AM_AppRegistry registry;
    const struct
    {
        QStringList order;
        QStringList expected;
    } cases[] = {
        {{"contacts", "games", "msg"}, {"contacts", "games", "msg"}},
        {{"msg"}, {"msg", "contacts", "games"}},
        {{"games", "games", "chess", "nosuch", "msg"}, {"games", "msg", "contacts"}},
        {{}, {"games", "msg", "contacts"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(registry.updateFolderOrder(QStringLiteral("root"), c.order), 0);
        EXPECT_EQ(entries("root"), c.expected) << qPrintable(c.order.join(','));
    }
    EXPECT_EQ(savedEntries("root"), (QStringList{"games", "msg", "contacts"}));
    EXPECT_NE(registry.updateFolderOrder(QStringLiteral("nosuch"), {}), 0);
    EXPECT_NE(registry.updateFolderOrder(QStringLiteral("msg"), {}), 0);
}

TEST_F(AppRegistryTest, TheCardSignalsFollowThePhoneState)
{
    AM_AppRegistry registry;
    Spy plugged(&registry, &AM_AppRegistry::signalCardPlugged);
    Spy unplugged(&registry, &AM_AppRegistry::signalCardUnplugged);
    model()->plugCard(true);
    EXPECT_EQ(PhoneState::instance()->value(QStringLiteral("storage.card")), "true");
    model()->plugCard(false);
    EXPECT_EQ(PhoneState::instance()->value(QStringLiteral("storage.card")), "false");
    EXPECT_EQ(plugged.size(), 1);
    EXPECT_EQ(unplugged.size(), 1);
}

TEST_F(AppRegistryTest, PhonectlEditsTheFileWhenNoPlayerListens)
{
    EXPECT_EQ(phonectl({"app", "add", "notes", "games", "names=Notes;Notebook", "appType=3"}), 0);
    EXPECT_EQ(phonectl({"app", "move", "msg", "games", "0"}), 0);
    EXPECT_EQ(phonectl({"app", "update", "msg", "vendor=Other"}), 0);
    EXPECT_EQ(phonectl({"app", "remove", "contacts"}), 0);
    model()->loadFile(mFile);
    EXPECT_EQ(entries("games"), (QStringList{"msg", "chess", "puzzles", "notes"}));
    EXPECT_EQ(entries("root"), (QStringList{"games"}));
    EXPECT_EQ(model()->object(QStringLiteral("notes"))->getAppType(), 3);
    EXPECT_EQ(model()->object(QStringLiteral("msg"))->getVendor(), "Other");

    const struct
    {
        QStringList arguments;
        int status;
    } refused[] = {
        {{"app", "add", "x", "nosuch"}, 1},
        {{"app", "move", "games", "puzzles"}, 1},
        {{"app", "add", "x", "root", "nosuchfield=1"}, 2},
        {{"app", "add", "x", "root", "size=big"}, 2},
        {{"app", "move", "x"}, 2},
        {{"card", "eject"}, 2},
    };
    for (const auto &c : refused)
        EXPECT_EQ(phonectl(c.arguments), c.status) << qPrintable(c.arguments.join(' '));
}

TEST_F(AppRegistryTest, PhonectlAsksAListeningRegistryWhichSavesAndSignals)
{
    AM_AppRegistry registry;
    registry.init();
    Spy added(&registry, &AM_AppRegistry::signalAppObjectAdded);
    Spy plugged(&registry, &AM_AppRegistry::signalCardPlugged);
    EXPECT_EQ(phonectl({"app", "add", "notes", "root", "names=Notes"}), 0);
    EXPECT_TRUE(vesktest::waitFor([&] { return added.size() == 1; }));
    EXPECT_EQ(entries("root"), (QStringList{"msg", "games", "contacts", "notes"}));
    EXPECT_EQ(savedEntries("root"), (QStringList{"msg", "games", "contacts", "notes"}));
    EXPECT_EQ(phonectl({"card", "plug"}), 0);
    EXPECT_TRUE(vesktest::waitFor([&] { return plugged.size() == 1; }));
    EXPECT_EQ(PhoneState::instance()->value(QStringLiteral("storage.card")), "true");
}

// A registry file that was not read whole is the user's registry all the same:
// every change is refused, the file keeps every byte, and the tool says why.
TEST_F(AppRegistryTest, ARegistryNotReadWholeRefusesEveryChangeAndStaysAsItWas)
{
    const QByteArray good = readAll(mFile);
    QByteArray trailingComma = good;
    trailingComma.insert(trailingComma.lastIndexOf('}', trailingComma.lastIndexOf(']')) + 1, ',');
    QByteArray tooDeep = "{\"root\": \"root\", \"objects\": [{\"uid\": \"root\", \"type\": 1, \"deep\": ";
    tooDeep += QByteArray(2000, '[') + QByteArray(2000, ']') + "}]}";
    const struct
    {
        const char *label;
        QByteArray bytes;
    } broken[] = {
        {"cut short", good.left(good.size() / 2)},
        {"a trailing comma", trailingComma},
        {"not JSON", QByteArray("\x00\xff\xfe registry", 12)},
        {"nested too deep", tooDeep},
        {"no root folder", R"({"root": "nope", "objects": [{"uid": "msg", "type": 2}]})"},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.label);
        writeAll(mFile, c.bytes);
        model()->loadFile(mFile);
        EXPECT_FALSE(model()->loadedWhole());
        for (int answer : everyChange())
            EXPECT_NE(answer, 0);
        EXPECT_EQ(readAll(mFile), c.bytes);
    }

    // Larger than a registry may be: not even read.
    writeAll(mFile, good);
    {
        QFile file(mFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));
    }
    model()->loadFile(mFile);
    for (int answer : everyChange())
        EXPECT_NE(answer, 0);
    EXPECT_EQ(QFileInfo(mFile).size(), 16 * 1024 * 1024 + 1);
    EXPECT_TRUE(readAll(mFile).startsWith(good));

    // The tool, as the user ran it: refused, with the file and the reason named.
    writeAll(mFile, trailingComma);
    QByteArray errors;
    EXPECT_EQ(phonectl({"app", "add", "newapp", "root"}, &errors), 1);
    EXPECT_EQ(readAll(mFile), trailingComma);
    EXPECT_TRUE(errors.contains(mFile.toLocal8Bit())) << errors.constData();
    EXPECT_TRUE(errors.contains("not read whole")) << errors.constData();
    EXPECT_EQ(phonectl({"app", "move", "msg", "games"}), 1);
    EXPECT_EQ(readAll(mFile), trailingComma);
}

// A device or a FIFO named as the registry is neither read (a FIFO would hang the
// tool) nor replaced by a file.
TEST_F(AppRegistryTest, ADeviceOrFifoNamedAsTheRegistryIsLeftAsItIs)
{
    const QString fifo = mScratch.path() + QStringLiteral("/fifo.json");
    vesktest::makeFifo(fifo);
    const QString device = mScratch.path() + QStringLiteral("/device.json");
    QStringList nodes{fifo};
    if (vesktest::makeNullDevice(device))
        nodes << device;
    for (const QString &node : nodes) {
        SCOPED_TRACE(node.toStdString());
        qputenv("VESK_APP_REGISTRY", node.toLocal8Bit());
        model()->loadFile(node);
        EXPECT_FALSE(model()->loadedWhole());
        for (int answer : everyChange())
            EXPECT_NE(answer, 0);
        QByteArray errors;
        EXPECT_EQ(phonectl({"app", "add", "newapp", "root"}, &errors), 1);
        EXPECT_TRUE(errors.contains(node.toLocal8Bit())) << errors.constData();
    }
    EXPECT_TRUE(vesktest::isFifo(fifo));
    EXPECT_TRUE(nodes.size() < 2 || vesktest::isCharDevice(device));
}

// A record the load could not place (a misspelled folder, an unknown type, no uid,
// a repeated uid) is still the user's: every save writes it back as it was.
TEST_F(AppRegistryTest, RecordsTheLoadCouldNotPlaceAreKeptThroughOtherSaves)
{
    const QByteArray file = R"({"root": "root", "objects": [
        {"uid": "root", "type": 1, "entries": ["msg"]},
        {"uid": "msg", "type": 2, "names": "Messages"},
        {"uid": "chess", "type": 2, "folder": "gamse", "names": "Chess", "extra": [1, 2]},
        {"uid": "odd", "type": 7, "names": "Odd"},
        {"type": 2, "names": "No uid"},
        {"uid": "msg", "type": 2, "names": "Second"},
        42]})";
    writeAll(mFile, file);
    model()->loadFile(mFile);
    EXPECT_TRUE(model()->loadedWhole());
    EXPECT_EQ(model()->object(QStringLiteral("chess")), nullptr);
    const QJsonArray before = QJsonDocument::fromJson(file).object().value(QLatin1String("objects")).toArray();

    AM_RegistryObject::Fields fields;
    EXPECT_EQ(model()->addObject(QStringLiteral("notes"), fields, QStringLiteral("root"), -1), 0);
    EXPECT_EQ(model()->updateObject(QStringLiteral("msg"), fields), 0);
    // The uid of a kept record stays taken.
    EXPECT_NE(model()->addObject(QStringLiteral("chess"), fields, QStringLiteral("root"), -1), 0);

    const QJsonArray after =
        QJsonDocument::fromJson(readAll(mFile)).object().value(QLatin1String("objects")).toArray();
    for (int i : {2, 3, 4, 5, 6})
        EXPECT_TRUE(after.contains(before.at(i))) << i;
    // Loaded again, the file gives the same registry and keeps them still.
    const QByteArray saved = model()->toJson();
    model()->loadFile(mFile);
    EXPECT_EQ(model()->toJson(), saved);
    EXPECT_EQ(uidsOf(model()->objects()), (QStringList{"root", "msg", "notes"}));
}

// A save that fails is a failure: the change is answered as refused, is neither
// signalled nor kept in memory, and the file keeps what it had.
TEST_F(AppRegistryTest, AChangeThatCannotBeSavedIsRefusedAndUndone)
{
    const QString folder = mScratch.path() + QStringLiteral("/ro");
    const QString file = folder + QStringLiteral("/registry.json");
    const QByteArray bytes = readAll(mFile);
    vesktest::makeReadOnlyFolderWithWritableFile(mScratch.path(), folder, file, bytes);
    // Neither a new file beside it nor the file itself can be written.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    qputenv("VESK_APP_REGISTRY", file.toLocal8Bit());
    model()->loadFile(file);
    const QByteArray loaded = model()->toJson();
    AM_AppRegistry registry;
    Spy added(&registry, &AM_AppRegistry::signalAppObjectAdded);
    Spy removed(&registry, &AM_AppRegistry::signalAppObjectRemoved);
    Spy moved(&registry, &AM_AppRegistry::signalRegistryObjectMoved);
    Spy updated(&registry, &AM_AppRegistry::signalRegistryObjectUpdated);
    AM_RegistryObject *contacts = model()->object(QStringLiteral("contacts"));
    {
        vesktest::ScopedOtherUser other;
        for (int answer : everyChange())
            EXPECT_NE(answer, 0);
        // A folder taken away with its contents comes back whole.
        EXPECT_NE(model()->removeObject(QStringLiteral("games")), 0);
    }
    EXPECT_EQ(model()->toJson(), loaded);
    EXPECT_EQ(entries("root"), (QStringList{"msg", "games", "contacts"}));
    EXPECT_EQ(entries("puzzles"), QStringList{"sudoku"});
    EXPECT_EQ(model()->object(QStringLiteral("contacts")), contacts);
    EXPECT_EQ(model()->object(QStringLiteral("newapp")), nullptr);
    EXPECT_EQ(added.size() + removed.size() + moved.size() + updated.size(), 0);
    EXPECT_EQ(readAll(file), bytes);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
