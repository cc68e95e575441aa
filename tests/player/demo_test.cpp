// The demo in content/: the main menu flow (main menu, messages, one message,
// contacts) and the flow "colours" that returns a colour, driven by keys through the
// window's canvas as a person drives them, with the demo's own default key handling.
#include "navigation/history_support.h"

#include "capture.h"

#include "appregistrymodel.h"
#include "platform/phonestate/phonestate.h"
#include "platformrecord.h"
#include "utiluisoundplayer.h"
#include "vrclient.h"
#include "core/canonicalpaths.h"
#include "core/veskuri.h"
#include "core/memnode.h"
#include "svg/udom/svgdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/tags/menus/menureaper.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace playertest;

namespace {

// Copies the demo's flows and the lists' script they share (not the shared error
// document: the test root has its own) into the process's vesk root, once.
void installDemoFlows()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char *flow : {"mainmenu", "colours"}) {
        const QString source = QStringLiteral(VESK_CONTENT_DIR "/flows/") + QLatin1String(flow);
        const QDir target(QDir::current().filePath(QStringLiteral("vesk/flows/") + QLatin1String(flow)));
        QDir().mkpath(target.path());
        QDirIterator files(source, QDir::Files);
        while (files.hasNext()) {
            const QString file = files.next();
            QFile::copy(file, target.filePath(QFileInfo(file).fileName()));
        }
    }
    QDir().mkpath(QDir::current().filePath(QStringLiteral("vesk/flows/common")));
    QFile::copy(QStringLiteral(VESK_CONTENT_DIR "/flows/common/lists.js"),
                QDir::current().filePath(QStringLiteral("vesk/flows/common/lists.js")));
}

class DemoFlowsTest : public HistoryTest
{
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        installDemoFlows();
        // The main menu's entries: the demo's application registry.
        AppRegistryModel::instance()->loadFile(QStringLiteral(VESK_CONTENT_DIR "/appregistry.json"));
        // Its icons: the demo's platform and downloaded sets, as scripts/demo gives them.
        // The resource manager reads them when the main menu first asks for an icon.
        // The phone's files: the main menu's settings (list mode), as scripts/demo gives them.
        mPreviousPlatformRoot = qgetenv(kPlatformRoot);
        qputenv(kPlatformRoot, VESK_CONTENT_DIR "/platform");
        mPreviousIcons = qgetenv(kPlatformIcons);
        mPreviousDownloadedIcons = qgetenv(kDownloadedIcons);
        qputenv(kPlatformIcons, VESK_CONTENT_DIR "/icons/platform");
        qputenv(kDownloadedIcons, VESK_CONTENT_DIR "/icons/download");
        // The demo's default key handling, with an "exit" that keeps this process.
        eval(QString::fromUtf8(vesktest::readFile(QStringLiteral(VESK_CONTENT_DIR "/defaultEvents.js"))));
        eval(QStringLiteral("defaultEvents.exit = function(id) { println('exit asked'); return true; };"));
        // What the demo asks of the platform (sounds, speech, launches) is kept apart
        // from what it prints; nothing is played or spoken.
        records().clear();
        mPreviousObserver = setPlatformRecordObserver([](const QByteArray &line) { records().append(line); });
        mPreviousPlay = UTIL_UI_Sound_Player::setPlayHook([](const QString &) {});
        mPreviousSpeech = VRClient::setSpeechHook([](const QString &) {});
    }

    void TearDown() override
    {
        AppRegistryModel::instance()->loadBytes(QByteArray());
        eval(QStringLiteral("delete defaultEvents.backKey; delete defaultEvents.endKey; delete defaultEvents.lskKey;"
                            "delete defaultEvents.mskKey; delete defaultEvents.rskKey;"));
        restoreVariable(kPlatformRoot, mPreviousPlatformRoot);
        restoreVariable(kPlatformIcons, mPreviousIcons);
        restoreVariable(kDownloadedIcons, mPreviousDownloadedIcons);
        setPlatformRecordObserver(mPreviousObserver);
        UTIL_UI_Sound_Player::setPlayHook(mPreviousPlay);
        VRClient::setSpeechHook(mPreviousSpeech);
        HistoryTest::TearDown();
    }

    // The platform calls recorded since the test began.
    static QList<QByteArray> &records()
    {
        static QList<QByteArray> lines;
        return lines;
    }
    // Those that start with the prefix, as text, and the record emptied.
    static std::vector<std::string> takeRecords(const char *prefix)
    {
        std::vector<std::string> lines;
        for (const QByteArray &line : records()) {
            if (line.startsWith(prefix))
                lines.push_back(line.toStdString());
        }
        records().clear();
        return lines;
    }

    static constexpr const char *kPlatformRoot = "VESK_PLATFORM_ROOT";
    QByteArray mPreviousPlatformRoot;
    static constexpr const char *kPlatformIcons = "PYM_RES_ICON_PATH";
    static constexpr const char *kDownloadedIcons = "PYM_DOWNLOAD_RES_ICON_PATH";
    static void restoreVariable(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray mPreviousIcons, mPreviousDownloadedIcons;

    PlatformRecordObserver mPreviousObserver;
    UTIL_UI_Sound_Player::PlayHook mPreviousPlay;
    VRClient::SpeechHook mPreviousSpeech;

    // One key pressed and released on the canvas, and what the scripts printed (the
    // player's log lines left out).
    static std::string press(int qtKey)
    {
        return scriptLines(printing([qtKey] {
            SVGCanvas *canvas = MainWidget::gpCanvas;
            ASSERT_NE(canvas, nullptr);
            QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &down);
            QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &up);
        }));
    }

    static std::string scriptLines(const QByteArray &printed)
    {
        std::string lines;
        for (const QByteArray &line : printed.split('\n')) {
            // The window traces every event it receives on standard output, and the
            // engine prints a line for every list item it clones with its animations.
            if (!line.isEmpty() && !line.contains("[~~~~GRENDAVOS~~~~]") &&
                !line.startsWith("-------------------------------------MainWidget::event(") &&
                line != "DATATYPE_ANIMATEDVALUES Not implemented yet")
                lines += line.toStdString() + '\n';
        }
        return lines;
    }
};

// The demo's own skins and style sheet for one test, the screen at the demo's size;
// the test root's come back afterwards.
class DemoSkins
{
public:
    DemoSkins()
        : mResourcePath(qgetenv("SARN_RESOURCE_PATH")), mStylePath(VeskUri::mAuthorityStylePath),
          mWidth(GlobalContext::getContext()->mScreenWidth), mHeight(GlobalContext::getContext()->mScreenHeight)
    {
        qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
        GlobalContext::getContext()->initSkinPath();
        VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    }
    ~DemoSkins()
    {
        qputenv("SARN_RESOURCE_PATH", mResourcePath);
        GlobalContext *context = GlobalContext::getContext();
        context->initSkinPath();
        VeskUri::mAuthorityStylePath = mStylePath;
        context->mScreenWidth = mWidth;
        context->mScreenHeight = mHeight;
    }

private:
    QByteArray mResourcePath;
    QString mStylePath;
    int mWidth, mHeight;
};

} // namespace

TEST_F(DemoFlowsTest, APersonMovesThroughTheMainMenuFlowWithKeysAndBack)
{
    const QByteArray opened = printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    EXPECT_TRUE(inOrder(opened, {"Mainmenu: init\n", "Mainmenu: shown, focus on Messages\n"}))
        << opened.constData();

    // Back at the main menu stays there.
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: already at the main menu\n");

    EXPECT_EQ(press(Qt::Key_Return), "Messages: shown, focus on Ann\n");
    EXPECT_EQ(press(Qt::Key_Down), "Messages: focus on Bob\n");
    EXPECT_EQ(press(Qt::Key_Return), "Message from Bob: Lunch tomorrow?\n");
    EXPECT_EQ(currentViewId(), "Message");
    EXPECT_EQ(historySize(), 3);

    // Back to the list, which kept its focus, and back again to the main menu.
    EXPECT_EQ(press(Qt::Key_F3), "Messages: shown, focus on Bob\n");
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: colour is blue\nMainmenu: shown, focus on Messages\n");

    // The end key returns to the main menu from anywhere in its flow.
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_Return), "Contacts: shown, focus on Ann\n");
    EXPECT_EQ(press(Qt::Key_Up), "Contacts: focus on Carol\n");
    EXPECT_EQ(press(Qt::Key_Return), "Contacts: calling Carol\n");
    const QByteArray ended = QByteArray::fromStdString(press(Qt::Key_F2));
    EXPECT_TRUE(ended.endsWith("Mainmenu: shown, focus on Contacts\n")) << ended.constData();
    EXPECT_EQ(currentViewId(), "MainMenu");
    EXPECT_EQ(historySize(), 1);
}

// Keys no widget consumed reach the player's hard-key handling through the view, on
// their release: 9, 1, # and 5 in a row make the script engine collect its garbage.
// As a keyboard types them, "#" is Shift and "3", and Shift may be let go first: the
// release then reads "3" and must still count as the "#" pressed.
TEST_F(DemoFlowsTest, UnconsumedKeysReachTheHardKeyHandlingAsTheyWerePressed)
{
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    const QByteArray printed = printing([] {
        const struct {
            int pressed, released;
            quint32 place; // the keyboard's scan code
        } keys[] = {{Qt::Key_9, Qt::Key_9, 18}, {Qt::Key_1, Qt::Key_1, 10}, {Qt::Key_NumberSign, Qt::Key_3, 12},
                    {Qt::Key_5, Qt::Key_5, 14}};
        for (const auto &key : keys) {
            SVGCanvas *canvas = MainWidget::gpCanvas;
            ASSERT_NE(canvas, nullptr);
            QKeyEvent down(QEvent::KeyPress, key.pressed, Qt::NoModifier, key.place, 0, 0);
            QCoreApplication::sendEvent(canvas, &down);
            QKeyEvent up(QEvent::KeyRelease, key.released, Qt::NoModifier, key.place, 0, 0);
            QCoreApplication::sendEvent(canvas, &up);
        }
    });
    EXPECT_TRUE(printed.contains("Forcing GC\n")) << printed.constData();
}

// The main menu shows the top level of the demo's registry, in the registry's order.
TEST_F(DemoFlowsTest, TheMainMenuShowsTheRegistrysTopLevelInItsOrder)
{
    const QByteArray opened = printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    EXPECT_TRUE(inOrder(opened, {"Mainmenu: init\n", "Mainmenu: list of Messages, Contacts, Colour, Skin, Tools\n",
                                 "Mainmenu: shown, focus on Messages\n"}))
        << opened.constData();
    press(Qt::Key_Up);
    EXPECT_EQ(press(Qt::Key_Return), "Mainmenu: Tools holds Calculator, Clock, Notes, Snake\n");
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: shown, focus on Tools\n");

    // The registry's changes: an application added to the top level, a card, and a
    // move out of a folder, which both places show after their refresh.
    AppRegistryModel *registry = AppRegistryModel::instance();
    AM_RegistryObject::Fields fields;
    fields.names = QStringLiteral("Camera");
    const QByteArray added = printing([&] {
        registry->addObject(QStringLiteral("camera"), fields, QStringLiteral("root"), -1);
        registry->plugCard(true);
        drainEvents();
    });
    EXPECT_TRUE(inOrder(added, {"Mainmenu: an application was added\n",
                                "Mainmenu: list of Messages, Contacts, Colour, Skin, Tools, Camera\n",
                                "Mainmenu: memory card inserted\n"}))
        << added.constData();
    registry->moveObject(QStringLiteral("notes"), QStringLiteral("root"), 0);
    EXPECT_EQ(press(Qt::Key_Return), "Mainmenu: Tools holds Calculator, Clock, Snake\n");
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: shown, focus on Tools\n");
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: already at the main menu\n");
    const QByteArray shown = printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    EXPECT_TRUE(inOrder(shown, {"Mainmenu: list of Notes, Messages, Contacts, Colour, Skin, Tools, Camera\n"}))
        << shown.constData();
    registry->plugCard(false);

    // A new order of the registry is the main menu's next time it is made, its list's
    // too: Tools first.
    ASSERT_EQ(AppRegistryModel::instance()->updateFolderOrder(QStringLiteral("root"), {"tools", "colour"}), 0);
    const QByteArray reordered = printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    EXPECT_TRUE(inOrder(reordered, {"Mainmenu: list of Tools, Colour, Notes, Messages, Contacts, Skin, Camera\n",
                                    "Mainmenu: shown, focus on Tools\n"}))
        << reordered.constData();
}

// What a person hears: moving clicks and wraps, the soft keys click, the focused
// entry is read out when the phone state asks for it; and choosing an application of
// the Tools folder launches it.
TEST_F(DemoFlowsTest, TheMainMenuSoundsReadsOutAndLaunchesTheToolsApplications)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    takeRecords("");
    EXPECT_EQ(press(Qt::Key_Down), "Mainmenu: focus on Contacts\n");
    EXPECT_EQ(press(Qt::Key_Up), "Mainmenu: focus on Messages\n");
    EXPECT_EQ(press(Qt::Key_Up), "Mainmenu: focus on Tools\n");
    EXPECT_EQ(press(Qt::Key_Down), "Mainmenu: focus on Messages\n");
    press(Qt::Key_F9);
    press(Qt::Key_F3);
    EXPECT_EQ(takeRecords("UTIL_UI_Sound_Player::"),
              (std::vector<std::string>{"UTIL_UI_Sound_Player::playSound ui_scroll_one_down.wav 2",
                                        "UTIL_UI_Sound_Player::playSound ui_scroll_one_up.wav 2",
                                        "UTIL_UI_Sound_Player::playSound ui_wrap_up.wav 2",
                                        "UTIL_UI_Sound_Player::playSound ui_wrap_down.wav 2",
                                        // the soft key's "Open" chosen
                                        "UTIL_UI_Sound_Player::playSound ui_select.wav 2",
                                        "UTIL_UI_Sound_Player::playSound ui_lsoftkey.wav 2",
                                        "UTIL_UI_Sound_Player::playSound ui_lsoftkey.wav 2"}));

    {
        vesktest::ScratchDir state;
        qputenv("VESK_PHONE_STATE", (state.path() + QStringLiteral("/phonestate.ini")).toLocal8Bit());
        ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("voice.readout"), QStringLiteral("1")));
        press(Qt::Key_Down);
        EXPECT_EQ(takeRecords("VRClient::VR_TTS"), std::vector<std::string>{"VRClient::VR_TTS_play_Text 1 Contacts"});
        qunsetenv("VESK_PHONE_STATE");
        PhoneState::instance()->reload();
    }

    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(press(Qt::Key_Return), "Mainmenu: Tools holds Calculator, Clock, Notes, Snake\n");
    EXPECT_EQ(press(Qt::Key_Down), "Mainmenu: focus on Clock\n");
    takeRecords("");
    EXPECT_EQ(press(Qt::Key_Return), "Mainmenu: launching Clock\n");
    EXPECT_EQ(takeRecords("AM_LauncherClient::"),
              std::vector<std::string>{"AM_LauncherClient::launchAppObject clock"});
    // No new screen: the main menu stays, in the folder.
    EXPECT_EQ(currentViewId(), "MainMenu");
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: shown, focus on Tools\n");
}

TEST_F(DemoFlowsTest, TheColourFlowReturnsTheColourChosenAndBackKeepsTheOldOne)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_Down), "Mainmenu: focus on Colour\n");

    EXPECT_EQ(press(Qt::Key_Return), "Colours: choose a colour (now blue)\n");
    EXPECT_EQ(flowCount(), 2);
    EXPECT_EQ(press(Qt::Key_Up), "Colours: focus on green\n");
    // The list's select shows the colour in the confirm view; its soft key returns it.
    EXPECT_EQ(press(Qt::Key_Return), "Colours: chose green\nConfirm: green, Choose (F9) returns it\n");
    EXPECT_EQ(currentViewId(), "Confirm");
    EXPECT_EQ(flowCount(), 2);
    EXPECT_EQ(press(Qt::Key_F9),
              "Confirm: returning green\nMainmenu: colour is green\nMainmenu: shown, focus on Colour\n");
    EXPECT_EQ(flowCount(), 1);
    EXPECT_EQ(historySize(), 1);

    // Back leaves the flow without a choice: the colour stays.
    EXPECT_EQ(press(Qt::Key_Return), "Colours: choose a colour (now green)\n");
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_F3), "Mainmenu: colour is green\nMainmenu: shown, focus on Colour\n");
    EXPECT_EQ(currentViewId(), "MainMenu");
    EXPECT_EQ(flowCount(), 1);
}

// The phone's language changed (as vesk-phonectl changes it) and the star key of the
// main menu reports it: the main menu's texts come from the demo's catalogs.
TEST_F(DemoFlowsTest, TheMainMenuFollowsThePhonesLanguage)
{
    vesktest::ScratchDir state;
    qputenv("VESK_PHONE_STATE", (state.path() + QStringLiteral("/phonestate.ini")).toLocal8Bit());
    qputenv("VESK_TRANSLATIONS", VESK_CONTENT_DIR "/translations");
    PhoneState::instance()->reload();
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });

    ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    // The application's reload is recorded on the platform log before the script's line.
    const auto lastLine = [](const std::string &lines) {
        return lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    };
    EXPECT_EQ(lastLine(press(Qt::Key_Asterisk)), "Mainmenu: Sprache gewechselt, Fokus auf Nachrichten\n");
    EXPECT_EQ(press(Qt::Key_Down), "Mainmenu: focus on Kontakte\n");

    ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("phone.language"), QStringLiteral("en")));
    EXPECT_EQ(lastLine(press(Qt::Key_Asterisk)), "Mainmenu: language changed, focus on Contacts\n");
    qunsetenv("VESK_PHONE_STATE");
    qunsetenv("VESK_TRANSLATIONS");
    PhoneState::instance()->reload();
    eval(QStringLiteral("i18n.languageChanged()"));
}

// What a person's keys need: the window shows the shared canvas and hands it the
// keyboard focus, also after the window that held it has gone.
TEST_F(DemoFlowsTest, EveryWindowShowsTheCanvasAndHandsItItsKeys)
{
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    MainWidget *first = MainWidget::topInstance();
    ASSERT_NE(first, nullptr);
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->parentWidget(), first);
    EXPECT_TRUE(canvas->isVisibleTo(first));
    EXPECT_EQ(first->focusProxy(), canvas);

    auto *second = new MainWidget;
    second->show();
    EXPECT_EQ(second->focusProxy(), canvas);
    // The second window goes; the canvas stays, shown, in the first.
    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::gpCanvas, canvas);
    EXPECT_EQ(canvas->parentWidget(), first);
    EXPECT_TRUE(canvas->isVisibleTo(first));
}

namespace {


// The largest difference of any channel between two images of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

// Whether the resource loader has answered every image it was asked for: none
// queued, none being served, none handed to the GUI thread and not served yet.
bool resourcesSettled()
{
    ResourceManager *manager = ResourceManager::mpInstance;
    if (!manager)
        return true;
    std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
    return manager->mRequests.isEmpty() && !manager->mInFlight && manager->mPosted.isEmpty();
}

// The screen as the canvas holds it after a paint request of the whole window: its
// buffer dumped as a PNG (dumpPixmap) and read back. Images are decoded by the
// loader thread and arrive after the paint that asked for them: the screen is
// painted again once they all have, and their answers' events are handled.
QImage dumpedScreen()
{
    SVGCanvas *canvas = MainWidget::gpCanvas;
    if (!canvas)
        return QImage();
    GlobalContext *context = GlobalContext::getContext();
    context->mScreenWidth = 240;
    context->mScreenHeight = 320;
    canvas->resizePixmap(240, 320);
    canvas->resizeChildren();
    canvas->grab(QRect(0, 0, 240, 320));
    // The paint asks for the images it shows; once they are in, it is made again.
    EXPECT_TRUE(vesktest::waitFor(resourcesSettled, 30000)) << "the resource loader did not settle";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    canvas->grab(QRect(0, 0, 240, 320));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("screen.png"));
    if (!canvas->dumpPixmap(file.toLocal8Bit().constData()))
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

// Compares the screen with tests/fixtures/screens/<name>.png (exactly); with
// VESK_WRITE_SCREENS set it writes the image there instead, to be looked at.
void expectScreen(const char *name)
{
    SCOPED_TRACE(name);
    const QImage shown = dumpedScreen();
    ASSERT_EQ(shown.size(), QSize(240, 320));
    const QString reference = QStringLiteral(VESK_FIXTURE_ROOT "/screens/") + QLatin1String(name) +
                              QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS")) {
        QDir().mkpath(QFileInfo(reference).path());
        ASSERT_TRUE(shown.save(reference, "PNG"));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(expected.size(), shown.size()) << reference.toStdString();
    const int difference = largestDifference(shown, expected);
    EXPECT_EQ(difference, 0);
    if (difference != 0) {
        // Kept for a look beside the reference.
        QDir().mkpath(QDir::temp().filePath(QStringLiteral("vesk-screens")));
        shown.save(QDir::temp().filePath(QStringLiteral("vesk-screens/%1-dumped.png").arg(QLatin1String(name))), "PNG");
    }
}

} // namespace

// The demo's first three screens, as the canvas draws them from the demo's skins.
TEST_F(DemoFlowsTest, TheScreensMatchTheReviewedImages)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    expectScreen("mainmenu");
    // The soft keys' options popup over the main menu, opened and backed out of.
    press(Qt::Key_F11);
    MenuReaper::flush();
    expectScreen("mainmenu-options");
    press(Qt::Key_F11);
    MenuReaper::flush();
    expectScreen("mainmenu");
    EXPECT_EQ(press(Qt::Key_Return), "Messages: shown, focus on Ann\n");
    expectScreen("messages");
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_Return), "Message from Bob: Lunch tomorrow?\n");
    expectScreen("message");
}

// A view context marked "backOnActivate": the window's activation goes back one view.
TEST_F(DemoFlowsTest, ActivationGoesBackAViewWhenTheViewAsksForIt)
{
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    press(Qt::Key_Return);
    ASSERT_EQ(currentViewId(), "Messages");
    static_cast<MemNode *>(viewContext())->setNativeProperty("backOnActivate", variant(1));
    const QByteArray out = printing([] {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(MainWidget::topInstance(), &activation);
    });
    EXPECT_EQ(currentViewId(), "MainMenu");
    EXPECT_EQ(historySize(), 1);
    EXPECT_TRUE(out.contains("Mainmenu: shown")) << out.constData();
}

// An emptied layer hands the focus to the nearest earlier layer that holds a widget.
TEST_F(DemoFlowsTest, AnEmptiedLayerHandsTheFocusToTheLayerBelow)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    MainWidget *window = MainWidget::topInstance();
    ASSERT_NE(window, nullptr);
    SVGWidget *root = MainWidget::gpCanvas->rootWidget();
    ASSERT_NE(root, nullptr);
    const auto focusedWidget = [root] {
        const NodeRef<SVGDocument> document = root->getDocument();
        SVGElement *focused = document ? document->getCurrentFocusedObject() : nullptr;
        auto *element = dynamic_cast<DOMElement *>(focused);
        SVGWidget *widget = element ? element->getForeignObjectWidget() : nullptr;
        SVGNode::deleteRef(focused);
        return widget;
    };
    SVGWidget *view = focusedWidget();
    ASSERT_NE(view, nullptr);

    std::unique_ptr<SVGWidget> over(new SVGWidget(VESK_CONTENT_DIR "/skins/default/view/view.svg"));
    window->setLayerWidget("layer1", over.get());
    EXPECT_EQ(focusedWidget(), over.get());
    window->setLayerWidget("layer1", nullptr);
    EXPECT_EQ(focusedWidget(), view);
    // A layer the root skin lacks changes nothing but Qt's focus.
    window->setLayerWidget("layer9", over.get());
    EXPECT_EQ(focusedWidget(), view);
}

// The colour view: its list shows the colours with the current one selected; select
// shows the focused colour in the confirm view's inline drawing, back returns to the
// list and select in the confirm view returns the colour.
TEST_F(DemoFlowsTest, TheColourListChoosesAndTheConfirmViewDrawsTheColour)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_Return), "Colours: choose a colour (now blue)\n");
    ASSERT_EQ(currentViewId(), "Colours");
    const auto tick = [] {
        MainWidget::topInstance()->slotTimeUpdate();
        QCoreApplication::sendPostedEvents(nullptr, 0);
    };
    tick();
    expectScreen("colours");

    EXPECT_EQ(press(Qt::Key_Return), "Colours: chose blue\nConfirm: blue, Choose (F9) returns it\n");
    ASSERT_EQ(currentViewId(), "Confirm");
    tick();
    expectScreen("colours-confirm");

    // Back returns to the list, its focus where it was.
    EXPECT_EQ(press(Qt::Key_F3), "Colours: choose a colour (now blue)\n");
    ASSERT_EQ(currentViewId(), "Colours");
    EXPECT_EQ(press(Qt::Key_Down), "Colours: focus on yellow\n");
    EXPECT_EQ(press(Qt::Key_Return), "Colours: chose yellow\nConfirm: yellow, Choose (F9) returns it\n");
    const std::string returned = press(Qt::Key_F9);
    EXPECT_NE(returned.find("Mainmenu: colour is yellow\n"), std::string::npos) << returned;
    EXPECT_EQ(currentViewId(), "MainMenu");
}

namespace {

// The paints the canvas receives.
class PaintCount : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// The frame ticks run at once, each followed by the paints it asked for, until a tick
// asks for none; answers the paints counted so far.
int framesUntilStill(const PaintCount &count)
{
    SVGCanvas *canvas = MainWidget::gpCanvas;
    for (int tick = 0; tick < 20; ++tick) {
        QCoreApplication::processEvents();
        canvas->takeUpdates();
        MainWidget::topInstance()->slotTimeUpdate();
        if (canvas->takeUpdates().isEmpty())
            break;
    }
    QCoreApplication::processEvents();
    return count.paints;
}

} // namespace

// What a key shows is in the first frame after it: a frame tick straight after the
// paint of a new view or popup finds nothing left to paint.
TEST_F(DemoFlowsTest, AViewOrPopupAppearsInTheFirstFrameAfterItsKey)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    MainWidget *window = MainWidget::topInstance();
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);
    QApplication::setActiveWindow(window);
    canvas->mWindowInactive = false;
    canvas->mIdle = false;
    PaintCount count;
    canvas->installEventFilter(&count);
    framesUntilStill(count);
    const struct
    {
        const char *what;
        int key, undo;
    } cases[] = {{"a view", Qt::Key_Return, Qt::Key_F3},
                 {"the options popup", Qt::Key_F11, Qt::Key_F11},
                 {"a focus move", Qt::Key_Down, Qt::Key_Up}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        count.paints = 0;
        press(c.key);
        EXPECT_EQ(framesUntilStill(count), 1);
        press(c.undo);
        MenuReaper::flush();
        framesUntilStill(count);
        EXPECT_EQ(currentViewId(), "MainMenu");
    }
    canvas->removeEventFilter(&count);
}

// Showing a view again finds its document, scripts and style sheets where they
// were: none of their paths is resolved again while the files stay as they were.
TEST_F(DemoFlowsTest, ASecondShowOfAnUnchangedViewResolvesNoPathAgain)
{
    DemoSkins skins;
    printing([] { openView(flowUri(QStringLiteral("mainmenu/Mainmenu.xml"))); });
    ASSERT_EQ(press(Qt::Key_Return), "Messages: shown, focus on Ann\n");
    press(Qt::Key_F3);
    const unsigned long before = CanonicalPaths::resolved();
    EXPECT_EQ(press(Qt::Key_Return), "Messages: shown, focus on Ann\n");
    press(Qt::Key_F3);
    EXPECT_EQ(currentViewId(), "MainMenu");
    EXPECT_EQ(CanonicalPaths::resolved() - before, 0ul);
}
