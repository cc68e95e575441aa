#include "player_screen.h"

#include "player_bench_support.h"

#include "core/veskuri.h"
#include "player/document/tag.h"
#include "player/player.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "ui/tags/viewtag.h"
#include "zscript/scripting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const char kMainMenu[] = "local://vesk/flows/mainmenu/Mainmenu.xml";

} // namespace

PlayerScreen::PlayerScreen(const QList<QPair<QString, QByteArray>> &extraFiles)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    const QString root = mDir.path();
    const QDir content(QStringLiteral(VESK_CONTENT_DIR));
    for (const QString &entry : content.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(content.filePath(entry), root + QLatin1Char('/') + entry);
    QFile::remove(root + QStringLiteral("/config.ini"));
    writeBenchFile(root + "/config.ini",
                   "[docroot]\nvesk = .\nstyle = skins\n[player]\npreload =\n"
                   "[debugging]\nscreen_width = 240\nscreen_height = 320\n");
    for (const auto &file : extraFiles)
        writeBenchFile(root + QLatin1Char('/') + file.first, file.second);
    QDir::setCurrent(root);
    mPlayer = Player::getPlayer();
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    View::mDefaultCssFile.clear();
    quiet();
    VeskUri mainMenu{QString::fromLatin1(kMainMenu)};
    mPlayer->view(mainMenu, false);
    settle();
}

void PlayerScreen::quiet()
{
    variant result;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(
        scripting->loadAndEvalScript(QStringLiteral("this.println = function() {};"), -1, result, QString(), 0));
}

void PlayerScreen::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void PlayerScreen::drawingWindow()
{
    MainWidget *top = MainWidget::topInstance();
    SVGCanvas *canvas = MainWidget::gpCanvas;
    if (!top || !canvas)
        return;
    QApplication::setActiveWindow(top);
    canvas->mWindowInactive = false;
    canvas->mIdle = false;
    if (canvas->isDeactivated())
        canvas->activate();
}

void PlayerScreen::atMainMenu(Player *player)
{
    if (player->getView() && player->getView()->getId() == QLatin1String("MainMenu"))
        return;
    VeskUri mainMenu{QString::fromLatin1(kMainMenu)};
    player->view(mainMenu, false);
    settle();
}
