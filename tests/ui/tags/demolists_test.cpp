// The demo's lists as the list skin draws them, against pictures made once and looked
// at: the main menu's list (the registry's top level) with the second entry focused, and
// the colour list (a data node made by the flow's script) with the current colour
// selected and another one focused. The documents are the demo's own; the scripts
// they call are stood in for where they need the player.
#include "list_support.h"

#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"


#include <QElapsedTimer>
#include <QFile>
#include <QImage>

using listtest::ListTest;

namespace {

class DemoListsTest : public ListTest
{
protected:
    // The demo's skins (content/skins/default) and its screen of 240x320 for the
    // length of the test.
    DemoListsTest() : mDemoResources("SARN_RESOURCE_PATH", VESK_CONTENT_DIR)
    {
        GlobalContext *context = GlobalContext::getContext();
        context->initSkinPath();
        mScreenWidth = context->mScreenWidth;
        mScreenHeight = context->mScreenHeight;
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
    }
    ~DemoListsTest() override
    {
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = mScreenWidth;
        context->mScreenHeight = mScreenHeight;
    }

    void TearDown() override
    {
        eval("delete this.Mainmenu; delete this.List; delete this.Colours; delete this.view;");
        ListTest::TearDown();
    }

    // The first list of a demo document, prepared.
    ListTag *demoList(const char *document)
    {
        Tag::discard(mRoot);
        mRoot = DOMBuilder::makeDOM(QStringLiteral(VESK_CONTENT_DIR "/flows/") + QLatin1String(document));
        auto *list = mRoot ? dynamic_cast<ListTag *>(findFirst(mRoot, QStringLiteral("list"))) : nullptr;
        if (list)
            list->prepareToRun();
        return list;
    }

    // The colour flow's list, its current colour green. The flow's own script
    // makes the data; the view context is a node of the test.
    ListTag *colourList()
    {
        QFile script(QStringLiteral(VESK_CONTENT_DIR "/flows/colours/colours.js"));
        if (!script.open(QIODevice::ReadOnly))
            return nullptr;
        eval(script.readAll().constData());
        eval("this.view = new Node(); view.colour = 'green'; Colours.init(); Colours.focused = function() {};");
        return demoList("colours/Colours.xml");
    }

    // The list's widget on the whole 240x320 screen, drawn until nothing changes.
    QImage draw(ListTag *list)
    {
        // The widget was laid out when the view prepared it, before it had a size:
        // its scroll bar hears whether the rows fit once the widget has its place.
        showAsRoot(list->existingWidget());
        for (int quiet = 0, frames = 0; quiet < 3 && frames < 200; ++frames) {
            widgettest::CanvasFixture::tick(40);
            const QVector<QRect> updates = canvas()->takeUpdates();
            for (const QRect &r : updates)
                canvas()->paintRect(r);
            quiet = updates.isEmpty() ? quiet + 1 : 0;
        }
        QImage image = canvas()->buffer().copy().convertToFormat(QImage::Format_RGB32);
        canvas()->setRootWidget(nullptr);
        return image;
    }

    // The number of pixels that differ from the reviewed picture;
    // VESK_WRITE_DEMO_LISTS=DIR writes the pictures made now into DIR instead.
    static int differingPixels(const QImage &image, const char *reference)
    {
        const QByteArray out = qgetenv("VESK_WRITE_DEMO_LISTS");
        if (!out.isEmpty())
            image.save(QString::fromLocal8Bit(out) + QLatin1Char('/') + QLatin1String(reference));
        const QImage expected = QImage(vesktest::fixture(QStringLiteral("screens/") + QLatin1String(reference)))
                                    .convertToFormat(QImage::Format_RGB32);
        if (expected.size() != image.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != expected.pixel(x, y);
        return differing;
    }

private:
    vesktest::ScopedEnv mDemoResources;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
};

} // namespace

TEST_F(DemoListsTest, TheMainMenusListShowsItsEntriesWithTheSecondFocused)
{
    // What the main menu's script answers: its skin in list mode, the registry's top
    // level (each entry's name and icon), and handlers that only the player's keys need.
    // The icons are pictures the player's resource manager names: none come here.
    eval("this.Mainmenu = { skin: function() { return 'list/menulist.svg'; },"
         " layout: function() { return 'list'; },"
         " shownNode: function() {"
         "  if (Mainmenu.top) return Mainmenu.top;"
         "  Mainmenu.top = new Node();"
         "  var names = ['Messages', 'Contacts', 'Colour', 'Skin', 'Tools'];"
         "  for (var i = 0; i < names.length; ++i) {"
         "   var entry = new Node(); entry.appName = names[i];"
         "   entry.VELMbigIcon = '/velm/' + names[i].toLowerCase() + '.png'; Mainmenu.top.append(entry);"
         "  }"
         "  return Mainmenu.top; } };"
         "this.List = { focused: function() { lt.log.push('focus'); }, select: function() {} };");
    ListTag *list = demoList("mainmenu/Mainmenu.xml");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(model(list)->getItemCount(), 5u);
    EXPECT_EQ(field(model(list), 4, "appName"), QStringLiteral("Tools"));
    list->setNativeProperty(QStringLiteral("focusedIndex"), variant(1));
    EXPECT_EQ(text("lt.log.join(',')"), QStringLiteral("focus")) << "the list's focus handler ran";
    EXPECT_EQ(differingPixels(draw(list), "mainmenu-list.png"), 0);
}

TEST_F(DemoListsTest, TheColourListShowsTheCurrentColourSelected)
{
    ListTag *list = colourList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(model(list)->getItemCount(), 4u);
    EXPECT_EQ(list->selectionMode(), ListTag::kSingleSelection);
    EXPECT_TRUE(model(list)->isSelected(1)) << "green, the current colour";
    list->setNativeProperty(QStringLiteral("focusedIndex"), variant(2));
    EXPECT_EQ(differingPixels(draw(list), "colours-list.png"), 0);
}

// Building the list again on its widget once the view placed it (reloadTag, the
// path of a skin change too) shows what the first build showed.
TEST_F(DemoListsTest, TheColourListBuiltAgainShowsTheSameRows)
{
    ListTag *list = colourList();
    ASSERT_NE(list, nullptr);
    list->setNativeProperty(QStringLiteral("focusedIndex"), variant(2));
    const QImage first = draw(list);
    auto *widget = static_cast<ListWidget *>(list->existingWidget());
    ASSERT_EQ(widget->listImpl()->mInstanceCount, 4u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        list->reloadTag();
        EXPECT_EQ(widget->listImpl()->mInstanceCount, 4u);
        const QImage again = draw(list);
        EXPECT_TRUE(again == first) << "the rows, the focus and the selection as before";
    }
}
