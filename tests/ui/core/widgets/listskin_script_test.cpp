// The demo's list skin colours its focused row from a script: on a row's "focusin"
// the script sets the row's fill with setRGBColorTrait and gives the fill back on
// "focusout". The rows are clones the list widget makes after the script ran, so
// what matters is that the colour reaches the pixels of whichever row has the
// focus: at the first focus, after Down and Up keys, while the list lacks the key
// focus, and on rows built again for a new skin.
#include "widget_support.h"

#include "ui/core/widgets/listwidget.h"

#include "svg/namespaces/core/events/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace widgettest;
using TIRN::MMS::Event;

namespace {

constexpr unsigned kDown = 0x1015, kUp = 0x1013;
// The rows' fills in list.svg: the template's own and the one the script gives focus.
const QRgb kRowFill = qRgb(0xff, 0xff, 0xff);
const QRgb kFocusedFill = qRgb(0x9c, 0xc3, 0xea);
// A row is 32 units tall; the skin is drawn 1:1 into a widget of its own size. The
// probe lies inside a row's rounded box, right of any label.
constexpr int kRowHeight = 32, kProbeX = 200, kProbeY = 8;

std::string listSkin()
{
    return std::string(VESK_CONTENT_DIR) + "/skins/default/list/list.svg";
}

class ListSkinScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalContext *context = GlobalContext::getContext();
        mScreen = {context->mScreenWidth, context->mScreenHeight};
        context->mScreenWidth = 240;
        context->mScreenHeight = 236;
        list.reset(new ListWidget(listSkin().c_str()));
        ASSERT_NE(list->engineDocument(), nullptr);
        const MMExtent rect = {0, 0, 240, 236};
        list->resize(&rect);
        fixture.canvas()->setRootWidget(list.get());
        list->initializeWidgetData(new NumberedItems(4));
        list->realize();
        list->redraw();
        list->setFocus(true, false);
        fixture.tick();
    }
    void TearDown() override
    {
        list.reset();
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = mScreen.first;
        context->mScreenHeight = mScreen.second;
    }

    void press(unsigned key)
    {
        for (unsigned code : {unsigned(Event::KEYDOWN), unsigned(Event::KEYUP)}) {
            Event event;
            event.clear();
            event.code = code;
            event.keyIdentifier = key;
            list->propagateEvent(&event);
        }
        fixture.tick();
    }

    // The fill each of the four rows shows, read from the widget's buffer.
    std::vector<QRgb> rowFills()
    {
        const QImage image = fixture.paintAll();
        std::vector<QRgb> fills;
        for (int row = 0; row < 4; ++row)
            fills.push_back(image.pixel(kProbeX, row * kRowHeight + kProbeY) | 0xff000000u);
        return fills;
    }
    static std::vector<QRgb> focusOn(int row)
    {
        std::vector<QRgb> fills(4, kRowFill);
        if (row >= 0)
            fills[size_t(row)] = kFocusedFill;
        return fills;
    }

    CanvasFixture fixture{240, 236};
    std::unique_ptr<ListWidget> list;

private:
    std::pair<int, int> mScreen;
};

TEST_F(ListSkinScript, TheFocusedRowIsColouredAsTheFocusMoves)
{
    EXPECT_EQ(rowFills(), focusOn(0)) << "the first focus";
    press(kDown);
    EXPECT_EQ(rowFills(), focusOn(1)) << "after Down";
    press(kDown);
    press(kDown);
    EXPECT_EQ(rowFills(), focusOn(3)) << "after three Downs";
    press(kUp);
    EXPECT_EQ(rowFills(), focusOn(2)) << "after Up";
}

// The widget keeps its row focused while another widget has the key focus: the
// colour stays on that row and moves on from it when the list has the keys again.
TEST_F(ListSkinScript, TheColourStaysOnItsRowWhileTheListLacksTheKeyFocus)
{
    press(kDown);
    list->setFocus(false, false);
    fixture.tick();
    EXPECT_EQ(rowFills(), focusOn(1)) << "the list unfocused";
    list->setFocus(true, false);
    fixture.tick();
    EXPECT_EQ(rowFills(), focusOn(1)) << "the list focused again";
    press(kDown);
    EXPECT_EQ(rowFills(), focusOn(2)) << "and moving on from there";
}

// A new skin (the same file) clones new rows: the script of the new document hooks
// them at their first focus as it did the first ones.
TEST_F(ListSkinScript, RowsBuiltAgainAreColouredToo)
{
    list->recreate(listSkin().c_str());
    list->realize();
    list->setFocus(false, false);
    list->setFocus(true, false);
    list->redraw();
    fixture.tick();
    EXPECT_EQ(rowFills(), focusOn(0)) << "the first focus on the new rows";
    press(kDown);
    EXPECT_EQ(rowFills(), focusOn(1)) << "after Down";
}

} // namespace
