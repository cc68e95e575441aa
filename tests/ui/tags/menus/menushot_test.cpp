// What a person sees of the menus: the soft-key bar in a layer of the first window
// and the popups opened with keys sent to their widgets, drawn by the canvas from
// the project's skins, against images made once and looked at
// (tests/fixtures/screens/menus-*.png; VESK_WRITE_SCREENS=1 writes them instead).
#include "menus_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/keys/keys.h"
#include "ui/core/svgcanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace menutest;

namespace {

constexpr unsigned long kDown = Keys::KEY_DOWN;
constexpr unsigned long kRight = Keys::KEY_RIGHT;
constexpr unsigned long kRsk = Keys::KEY_RSK;

QImage screen()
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
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("screen.png"));
    if (!canvas->dumpPixmap(file.toLocal8Bit().constData()))
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

void expectScreen(const char *name)
{
    SCOPED_TRACE(name);
    const QImage shown = screen();
    ASSERT_EQ(shown.size(), QSize(240, 320));
    const QString reference = QStringLiteral(VESK_SCREEN_FIXTURES "/") + QLatin1String(name) + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS")) {
        QDir().mkpath(QFileInfo(reference).path());
        ASSERT_TRUE(shown.save(reference, "PNG"));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    const bool same = expected == shown;
    if (!same)
        shown.save(QLatin1String(name) + QStringLiteral("-actual.png"));
    EXPECT_TRUE(same) << "drawn differently: see " << name << "-actual.png in the test's folder";
}

class MenuScreens : public MenuTest
{
protected:
    // The soft-key bar of the view's focus in the first window's layer "layer1".
    void showBar()
    {
        softkeys();
        MainWidget::topInstance()->setLayerWidget("layer1", mSoftkeys->existingWidget(), 0);
        settle();
    }
};

TEST_F(MenuScreens, TheDemosOptionsAndTheirSubmenu)
{
    ASSERT_NE(load("../../../content/flows/mainmenu/Mainmenu.xml"), nullptr);
    mView->setFocus(mView);
    showBar();
    expectScreen("menus-softkeys");
    key(mSoftkeys->existingWidget(), kRsk);
    settle();
    MenuImplTag *options = mSoftkeys->getPopup();
    ASSERT_NE(options, nullptr);
    expectScreen("menus-options");
    key(options->existingWidget(), kDown);
    key(options->existingWidget(), kDown);
    settle();
    key(options->existingWidget(), kRight);
    settle();
    ASSERT_NE(options->getPopup(), nullptr);
    expectScreen("menus-submenu");
    MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
}

TEST_F(MenuScreens, NineRowsWithTheirArrows)
{
    eval(QStringLiteral("var rows = new Node(); for (var i = 0; i < 9; ++i) {"
                        " var r = new Node(); r.label = 'Row ' + (i + 1); if (i == 2) r.enabled = 'false';"
                        " rows.append(r); }"));
    ASSERT_NE(load("rows.xml"), nullptr);
    showBar();
    key(mSoftkeys->existingWidget(), kRsk);
    settle();
    MenuImplTag *popup = mSoftkeys->getPopup();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 6; ++i)
        key(popup->existingWidget(), kDown);
    settle();
    expectScreen("menus-nine-rows");
    MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
}

} // namespace
