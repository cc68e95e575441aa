// A list laid out as a strip ("layout" "hbox") in a row of a form: all its items are
// set side by side in the row and drawn, and once its row is focused Left and Right
// move along the strip (each move repainting only the strip's place), while Up and
// Down still move between the form's rows.
#include "list_support.h"

#include "ui/core/keys/keys.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/tags/formtag.h"

#include "svg/namespaces/core/events/event.h"

#include <QImage>

using listtest::ListTest;
using TIRN::MMS::Event;
using namespace Keys;

namespace {

// The strip fixture's colours: its band, an item, the focused item.
const QRgb kBand = qRgb(0x30, 0x30, 0x30);
const QRgb kItem = qRgb(0x20, 0x3c, 0x78);
const QRgb kLit = qRgb(0x40, 0xc0, 0xf0);

class FormStripTest : public ListTest
{
public:
    void SetUp() override
    {
        ListTest::SetUp();
        eval("lt.items = lt.node('d', [lt.node('Ann'), lt.node('Bob'), lt.node('Cy')]);");
    }
    void TearDown() override
    {
        canvas()->setRootWidget(nullptr);
        ListTest::TearDown();
    }

    // A form of a button and the list (with the given extra markup), prepared,
    // shown as the canvas's root and drawn.
    FormTag *showForm(const char *listMarkup)
    {
        const QByteArray markup = QByteArray("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">"
                                             "<button id=\"a\" file=\"one.svg\"/>"
                                             "<list id=\"s\" file=\"strip.svg\" data=\"$lt.items\" "
                                             "fields=\"label=label\" ") +
                                  listMarkup + "/></form>";
        auto *tag = dynamic_cast<FormTag *>(load(markup.constData(), "form"));
        if (!tag)
            return nullptr;
        for (Tag *child : mRoot->getChildren())
            child->prepareToRun();
        showAsRoot(tag->getWidget());
        settle();
        return tag;
    }
    // A few frames, each drawing what was scheduled; the rectangles scheduled.
    std::vector<QRect> settle()
    {
        std::vector<QRect> scheduled;
        for (int frames = 0; frames < 5; ++frames) {
            widgettest::CanvasFixture::tick(40);
            for (const QRect &r : canvas()->takeUpdates()) {
                scheduled.push_back(r);
                canvas()->paintRect(r);
            }
        }
        return scheduled;
    }
    QRgb pixel(int x, int y) const
    {
        return canvas()->buffer().copy(x, y, 1, 1).convertToFormat(QImage::Format_RGB32).pixel(0, 0);
    }
    static int press(FormTag *form, quint32 key)
    {
        Event event;
        event.clear();
        event.code = Event::KEYDOWN;
        event.keyIdentifier = key;
        return static_cast<FormWidget *>(form->getWidget())->formImpl()->handleKeyEvent(&event);
    }
    ListWidget *strip() const
    {
        auto *list = dynamic_cast<ListTag *>(findFirst(mRoot, QStringLiteral("list")));
        return list ? dynamic_cast<ListWidget *>(list->existingWidget()) : nullptr;
    }
    // The centre of item k of the strip as drawn in its row: the 240x40 strip is
    // fitted into the row's place, centred across it.
    QPoint itemCentre(int k) const
    {
        const MMExtent &r = strip()->rect();
        const double scale = std::min(r.width / 240.0, r.height / 40.0);
        const double left = r.x + (r.width - 240 * scale) / 2;
        return QPoint(int(left + (80 * k + 40) * scale), int(r.y + r.height / 2));
    }
};

} // namespace

TEST_F(FormStripTest, AStripInAFormsRowSetsItsItemsSideBySideAndMovesAlongThemOnLeftAndRight)
{
    FormTag *form = showForm("layout=\"hbox\"");
    ASSERT_NE(form, nullptr);
    ListWidgetImpl *list = strip() ? strip()->listImpl() : nullptr;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->mInstanceCount, 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(list->mLayout[k].x, (80 * k) << 16) << "instance " << k;
        EXPECT_EQ(list->mLayout[k].y, 0) << "instance " << k;
        EXPECT_EQ(pixel(itemCentre(k).x(), itemCentre(k).y()), kItem) << "item " << k << " drawn";
    }

    // Down focuses the strip's row, which lights its first item.
    EXPECT_EQ(press(form, KEY_DOWN), 1);
    settle();
    EXPECT_EQ(pixel(itemCentre(0).x(), itemCentre(0).y()), kLit);

    // Right moves along the strip: the strip takes the key, and only its place is
    // repainted, showing the second item lit.
    EXPECT_EQ(press(form, KEY_RIGHT), 1);
    EXPECT_EQ(list->mCurrentIndex, 1);
    const std::vector<QRect> repainted = settle();
    ASSERT_FALSE(repainted.empty());
    const MMExtent &r = strip()->rect();
    const QRect place(r.x, r.y, r.width, r.height);
    for (const QRect &rect : repainted)
        EXPECT_TRUE(place.contains(rect)) << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    EXPECT_EQ(pixel(itemCentre(0).x(), itemCentre(0).y()), kItem);
    EXPECT_EQ(pixel(itemCentre(1).x(), itemCentre(1).y()), kLit);

    EXPECT_EQ(press(form, KEY_RIGHT), 1);
    settle();
    EXPECT_EQ(list->mCurrentIndex, 2);
    EXPECT_EQ(pixel(itemCentre(2).x(), itemCentre(2).y()), kLit);
    EXPECT_EQ(press(form, KEY_LEFT), 1);
    settle();
    EXPECT_EQ(list->mCurrentIndex, 1);
    EXPECT_EQ(pixel(itemCentre(1).x(), itemCentre(1).y()), kLit);

    // Up is not the strip's: the form's first row takes the focus again.
    EXPECT_EQ(press(form, KEY_UP), 1);
    settle();
    EXPECT_EQ(static_cast<FormWidget *>(form->getWidget())->formImpl()->mCurrentIndex, 0);
    EXPECT_EQ(list->mCurrentIndex, 1);
}

// The list's "layout": a column unless it names another box; a grid's
// "defaultLayout" wins.
TEST_F(FormStripTest, TheListsLayoutNamesItsDirection)
{
    struct Case
    {
        const char *markup;
        quint32 layout;
    };
    for (const Case &c : {Case{"", ListWidgetImpl::VERTICAL_LAYOUT}, Case{"layout=\"vbox\"", ListWidgetImpl::VERTICAL_LAYOUT},
                          Case{"layout=\"hbox\"", ListWidgetImpl::HORIZONTAL_LAYOUT},
                          Case{"layout=\"$'hbox'\"", ListWidgetImpl::HORIZONTAL_LAYOUT},
                          Case{"layout=\"hbox\" defaultLayout=\"grid\"", ListWidgetImpl::GRID_LAYOUT}}) {
        const QByteArray markup = QByteArray("<list file=\"strip.svg\" data=\"$lt.items\" fields=\"label=label\" ") +
                                  c.markup + "/>";
        ListTag *list = prepared(markup.constData());
        ASSERT_NE(list, nullptr) << c.markup;
        auto *widget = dynamic_cast<ListWidget *>(list->existingWidget());
        ASSERT_NE(widget, nullptr) << c.markup;
        EXPECT_EQ(widget->listImpl()->mLayoutType, c.layout) << c.markup;
    }
}
