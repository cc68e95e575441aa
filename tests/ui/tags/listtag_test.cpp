// The "list" tag over small markup: where its items come from, trees, modes, focus
// and selection as the markup sets them up, the script properties, reloads, the
// widget's settings and the field rows.
#include "list_support.h"
#include "script_support.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"

#include "core/memnode.h"

#include "svg/namespaces/core/model/worksteps.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/udom/svgelement.h"

using listtest::ListTest;
using TIRN::MMS::Event;

namespace {

class ListTagTest : public ListTest
{
};

// Item labels in list order, as one text.
QString labels(ListDM *m)
{
    QStringList out;
    for (unsigned long i = 0; i < m->getItemCount(); ++i)
        out << ListTest::field(m, i, "label");
    return out.join(QLatin1Char(','));
}

// A list whose redraws are counted.
class CountingList : public ListTag
{
public:
    void refreshTag() override
    {
        ++refreshes;
        ListTag::refreshTag();
    }
    int refreshes = 0;
};

} // namespace

TEST_F(ListTagTest, ADataNodesChildrenAreTheItemsAndAreCountedAnewOnEveryCall)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c')]);");
    ListTag *list = prepared("<list file=\"list.svg\" data=\"$lt.data\" fields=\"label=label\"/>");
    ASSERT_NE(model(list), nullptr);
    EXPECT_EQ(model(list)->getItemCount(), 3u);
    EXPECT_EQ(labels(model(list)), QStringLiteral("a,b,c"));
    eval("lt.data.remove(lt.data[1]);");
    EXPECT_EQ(model(list)->getItemCount(), 2u) << "no reload needed";
    EXPECT_EQ(labels(model(list)), QStringLiteral("a,c"));
}

TEST_F(ListTagTest, WithoutDataTheItemChildrenAreTheItemsWithTheirAttributesAsFields)
{
    ListTag *list = prepared("<list file=\"list.svg\" data=\"not a node\">"
                             "<item label=\"Messages\" uid=\"messages\"/><item label=\"Contacts\"/></list>");
    ListDM *m = model(list);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getItemCount(), 2u);
    EXPECT_EQ(labels(m), QStringLiteral("Messages,Contacts"));
    EXPECT_EQ(field(m, 0, "uid"), QStringLiteral("messages"));

    // No "data" and no "item": nothing, and every set-up makes its own empty node.
    Tag *empty = load("<list/>");
    const variant first = ListDM::evaluateDataNode(empty);
    const variant second = ListDM::evaluateDataNode(empty);
    ASSERT_NE(first.nodeValue(), nullptr);
    EXPECT_EQ(first.nodeValue()->getName(), QStringLiteral("staticListItems"));
    EXPECT_EQ(first.nodeValue()->getChildCount(), 0);
    EXPECT_NE(first.nodeValue(), second.nodeValue());
}

TEST_F(ListTagTest, ExpandLevelFlattensTheTreeInPreOrderOnlyForAPositiveNumber)
{
    eval("lt.data = lt.node('d', [lt.node('p1', [lt.node('c11'), lt.node('c12')]),"
         "                        lt.node('p2', [lt.node('c21'), lt.node('c22')])]);");
    const struct
    {
        const char *level; // null: no attribute
        int expected;
        const char *labels;
        const char *indents;
    } cases[] = {
        {nullptr, 0, "p1,p2", "unindent,unindent"},
        {"-1", 0, "p1,p2", "unindent,unindent"},
        {"abc", 0, "p1,p2", "unindent,unindent"},
        {"", 0, "p1,p2", "unindent,unindent"},
        {"1", 1, "p1,c11,c12,p2,c21,c22", "unindent,indent,indent,unindent,indent,indent"},
        {"0", 0, "p1,p2", "unindent,unindent"},
    };
    for (const auto &c : cases) {
        const QByteArray markup = QByteArray("<list file=\"list.svg\" data=\"$lt.data\"") +
                                  (c.level ? QByteArray(" expandLevel=\"") + c.level + "\"" : QByteArray()) + "/>";
        ListDM *m = model(prepared(markup.constData()));
        ASSERT_NE(m, nullptr) << markup.constData();
        EXPECT_EQ(m->getExpandLevel(), c.expected) << markup.constData();
        EXPECT_EQ(labels(m), QLatin1String(c.labels)) << markup.constData();
        QStringList indents;
        for (unsigned long i = 0; i < m->getItemCount(); ++i)
            indents << field(m, i, "___i_ListDM");
        EXPECT_EQ(indents.join(QLatin1Char(',')), QLatin1String(c.indents)) << markup.constData();
    }
}

TEST_F(ListTagTest, ModeAndTheOtherWidgetSettingsComeFromExactValues)
{
    const struct
    {
        const char *attributes;
        int mode;
    } cases[] = {
        {"mode=\"singleSelect\"", 1},
        {"mode=\"multiSelect\"", 2},
        {"mode=\"SingleSelect\"", 0},
        {"mode=\"\"", 0},
        {"", 0},
    };
    for (const auto &c : cases) {
        const QByteArray markup = QByteArray("<list file=\"list.svg\" ") + c.attributes + "><item/><item/></list>";
        ListTag *list = prepared(markup.constData());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->selectionMode(), c.mode) << c.attributes;
        // The single-select case: selecting item 1 in mode 0 marks nothing.
        model(list)->select(1, 1);
        EXPECT_EQ(model(list)->isSelected(1), c.mode != 0) << c.attributes;
    }
    ListTag *grid = prepared("<list file=\"list.svg\" defaultLayout=\"grid\"/>");
    EXPECT_TRUE(grid->isGridLayout());
    ListTag *vertical = prepared("<list file=\"list.svg\" defaultLayout=\"Grid\"/>");
    EXPECT_FALSE(vertical->isGridLayout());
}

// A grid takes its shape from the markup: one instance per cell (fewer for fewer
// items), and a shape that is not two positive counts within bounds leaves the grid
// without cells.
TEST_F(ListTagTest, AGridsColumnsAndRowsComeFromTheMarkup)
{
    const struct
    {
        const char *shape;
        int items;
        quint32 columns, rows, instances;
    } cases[] = {
        {"columns=\"3\" rows=\"2\"", 8, 3, 2, 6},
        {"columns=\"3\" rows=\"3\"", 5, 3, 3, 5},
        {"columns=\"0\" rows=\"2\"", 2, 0, 0, 2},
        {"columns=\"x\" rows=\"2\"", 2, 0, 0, 2},
        {"columns=\"65\" rows=\"2\"", 2, 0, 0, 2},
        {"", 2, 0, 0, 2},
    };
    for (const auto &c : cases) {
        QByteArray markup = QByteArray("<list file=\"list.svg\" defaultLayout=\"grid\" ") + c.shape + ">";
        for (int i = 0; i < c.items; ++i)
            markup += "<item label=\"I\"/>";
        markup += "</list>";
        ListTag *list = prepared(markup.constData());
        ASSERT_NE(list, nullptr);
        auto *widget = static_cast<ListWidget *>(list->existingWidget());
        ASSERT_NE(widget, nullptr);
        ListWidgetImpl *impl = widget->listImpl();
        EXPECT_EQ(impl->mColumns, c.columns) << c.shape;
        EXPECT_EQ(impl->mGridRows, c.rows) << c.shape;
        EXPECT_EQ(impl->mInstanceCount, c.instances) << c.shape;
        // A reload on the same skin keeps the shape.
        list->reloadTag();
        EXPECT_EQ(widget->listImpl()->mColumns, c.columns) << c.shape;
    }
}

TEST_F(ListTagTest, FocusedItemFocusesTheFirstEqualItemOnly)
{
    eval("lt.items = [lt.node('a'), lt.node('b'), lt.node('c')];"
         "lt.data = lt.node('d', lt.items); lt.stranger = lt.node('x');");
    ListTag *third = prepared("<list file=\"list.svg\" data=\"$lt.data\" focusedItem=\"$lt.items[2]\"/>");
    EXPECT_EQ(model(third)->focusedIndex(), 2);
    EXPECT_EQ(third->focusedIndex(), variant(2));
    ListTag *stranger = prepared("<list file=\"list.svg\" data=\"$lt.data\" focusedItem=\"$lt.stranger\"/>");
    EXPECT_EQ(model(stranger)->focusedIndex(), -1);
    EXPECT_EQ(stranger->focusedItem().type(), VARIANT_TYPE_NULL) << "nothing focused: the null variant";
}

TEST_F(ListTagTest, SelectedItemsMarksEveryItemAmongItsChildrenAndTheLastBecomesTheSelectedIndex)
{
    eval("lt.items = [lt.node('a'), lt.node('b'), lt.node('c')];"
         "lt.data = lt.node('d', lt.items); lt.chosen = lt.node('s', [lt.items[0], lt.items[2]]);");
    ListTag *list = prepared("<list file=\"list.svg\" data=\"$lt.data\" mode=\"multiSelect\""
                             " selectedItems=\"$lt.chosen\"/>");
    ListDM *m = model(list);
    EXPECT_TRUE(m->isSelected(0));
    EXPECT_FALSE(m->isSelected(1));
    EXPECT_TRUE(m->isSelected(2));
    EXPECT_EQ(m->selectedIndex(), 2);
    EXPECT_EQ(field(m, 2, "___s_ListDM"), QStringLiteral("select"));
    EXPECT_EQ(field(m, 1, "___s_ListDM"), QStringLiteral("unselect"));
}

TEST_F(ListTagTest, ScriptPropertiesAnswerBeforeTheWidgetAndIgnoreIndexesOutOfRange)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c'), lt.node('d'), lt.node('e')]);");
    auto *list = dynamic_cast<ListTag *>(load("<list file=\"list.svg\" data=\"$lt.data\"/>"));
    ASSERT_NE(list, nullptr);
    // Before the widget: false, -1, -1, and writes do nothing.
    EXPECT_EQ(list->getNativeProperty(QStringLiteral("focusedItem")), VARIANT_FALSE);
    EXPECT_EQ(list->getNativeProperty(QStringLiteral("focusedIndex")), variant(-1));
    EXPECT_EQ(list->getNativeProperty(QStringLiteral("currentIndex")), variant(-1));
    list->setNativeProperty(QStringLiteral("focusedIndex"), variant(1));
    EXPECT_EQ(list->existingWidget(), nullptr);

    // A counted list in the same view, prepared.
    auto *counted = new CountingList;
    counted->setName(QStringLiteral("list"));
    counted->setAttribute(QStringLiteral("file"), QStringLiteral("list.svg"));
    counted->setAttribute(QStringLiteral("data"), QStringLiteral("$lt.data"));
    mRoot->addChild(counted);
    counted->prepareToRun();
    EXPECT_EQ(counted->focusedItem().type(), VARIANT_TYPE_NULL);

    EXPECT_TRUE(counted->setNativeProperty(QStringLiteral("focusedIndex"), variant(3)));
    EXPECT_EQ(counted->focusedIndex(), variant(3));
    EXPECT_EQ(counted->focusedItem(), eval("lt.data[3]"));
    const int before = counted->refreshes;
    counted->setNativeProperty(QStringLiteral("focusedIndex"), variant(99));
    EXPECT_EQ(counted->focusedIndex(), variant(3)) << "past the five items: unchanged";
    EXPECT_EQ(counted->refreshes, before + 1) << "but redrawn";
    // A string is no integer: the member table refuses it without calling the setter.
    counted->setNativeProperty(QStringLiteral("focusedIndex"), variant(QStringLiteral("1")));
    EXPECT_EQ(counted->focusedIndex(), variant(3));

    counted->setNativeProperty(QStringLiteral("focusedItem"), eval("lt.data[1]"));
    EXPECT_EQ(counted->focusedIndex(), variant(1));
    counted->setNativeProperty(QStringLiteral("focusedItem"), eval("lt.node('x')"));
    EXPECT_EQ(counted->focusedIndex(), variant(1)) << "no equal item";
    // currentIndex is read-only and follows the reader's fetches.
    model(counted)->getItem(4);
    EXPECT_EQ(counted->currentIndex(), variant(4));
    EXPECT_FALSE(counted->setNativeProperty(QStringLiteral("currentIndex"), variant(0)) &&
                 counted->currentIndex() == variant(0));
}

// Through the script bridge a focusedItem write of any value reaches the list: a node
// focuses its equal item, anything else leaves the focus, and the property reads the
// focused item (null while none is), never the value written.
TEST_F(ListTagTest, ScriptFocusedItemWritesReachTheListWhateverTheirType)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c')]);");
    ListTag *list = prepared("<list file=\"list.svg\" data=\"$lt.data\"/>");
    ASSERT_NE(list, nullptr);
    const variant node = list->getNodeV();
    scripttest::expose("ltList", VARIANT_TO_NODE(node));
    eval("lt.list = ltList; delete this.ltList;");

    EXPECT_EQ(text("lt.list.focusedItem = 7; String(lt.list.focusedItem == null) + ' ' + lt.list.focusedIndex"),
              QStringLiteral("true -1"));
    EXPECT_EQ(text("lt.list.focusedItem = lt.data[1]; lt.list.focusedItem.label + ' ' + lt.list.focusedIndex"),
              QStringLiteral("b 1"));
    for (const char *write : {"lt.list.focusedItem = 2", "lt.list.focusedItem = 'c'",
                              "lt.list.focusedItem = 2.5", "lt.list.focusedItem = true"}) {
        SCOPED_TRACE(write);
        eval(write);
        EXPECT_EQ(text("lt.list.focusedItem.label + ' ' + lt.list.focusedIndex"), QStringLiteral("b 1"));
    }
    eval("lt.list = null;");
}

TEST_F(ListTagTest, ReloadRebuildsTheSelectionFromItsNodeAndKeepsTheTranslator)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c')]); lt.chosen = lt.node('s');");
    ListTag *kept = prepared("<list file=\"list.svg\" data=\"$lt.data\" mode=\"multiSelect\" next=\"KEY_DOWN\""
                             " selectedItems=\"$lt.chosen\"/>");
    auto *widget = static_cast<ListWidget *>(kept->existingWidget());
    KeyTranslator *translator = widget->getKeyTranslator();
    ASSERT_NE(translator, nullptr);
    ListDM *m = model(kept);
    m->select(1, 1);
    EXPECT_EQ(eval("lt.chosen.length").intValue(), 1);
    m->focus(2);
    kept->reloadTag();
    ASSERT_EQ(model(kept), m) << "the model survives the rebuild";
    EXPECT_TRUE(m->isSelected(1)) << "recorded in the node";
    EXPECT_EQ(m->focusedIndex(), 2);
    EXPECT_EQ(widget->getKeyTranslator(), translator);

    ListTag *unkept = prepared("<list file=\"list.svg\" data=\"$lt.data\" mode=\"multiSelect\"/>");
    model(unkept)->select(1, 1);
    EXPECT_TRUE(model(unkept)->isSelected(1));
    unkept->reloadTag();
    EXPECT_FALSE(model(unkept)->isSelected(1)) << "no node: the flags are cleared";

    // A list without a widget ignores reloads.
    auto *early = dynamic_cast<ListTag *>(load("<list file=\"list.svg\"/>"));
    early->reloadTag();
    EXPECT_EQ(early->existingWidget(), nullptr);
}

TEST_F(ListTagTest, TheWidgetTakesTheListsTranslatorAndSettings)
{
    ListTag *list = prepared("<list file=\"list.svg\" next=\"KEY_DOWN\" prev=\"KEY_UP\" type=\"carousel\"><item/></list>");
    auto *widget = static_cast<ListWidget *>(list->existingWidget());
    ASSERT_NE(widget->getKeyTranslator(), nullptr);
    EXPECT_EQ(widget->getKeyTranslator()->mNext.size(), 1);
    EXPECT_EQ(widget->getKeyTranslator()->mPrev.size(), 1);
    // Neither the list nor its view has keys: no translator.
    ListTag *bare = prepared("<list file=\"list.svg\"><item/></list>");
    EXPECT_EQ(static_cast<ListWidget *>(bare->existingWidget())->getKeyTranslator(), nullptr);
}

TEST_F(ListTagTest, FieldRowsByIndexComeFromTheRowsTheWidgetHolds)
{
    ListTag *list = prepared("<list file=\"list.svg\" fields=\"label=label;ev:item=state;icon=picture\"><item/></list>");
    // "label", "icon", then the child-widget row of "item" (no field).
    EXPECT_STREQ(list->getFieldByIndex(0), "label");
    EXPECT_STREQ(list->getFieldByIndex(1), "picture");
    EXPECT_EQ(list->getFieldByIndex(2), nullptr);
    EXPECT_EQ(list->getFieldByIndex(3), nullptr);
    EXPECT_EQ(list->getFieldByIndex(-1), nullptr);
    // The widget's array is still the model's: binding again reads it safely.
    list->existingWidget()->refresh();
    EXPECT_STREQ(list->getFieldByIndex(0), "label");
    // The list's rows (those the widget holds) end with the five of the skin's "item".
    unsigned long count = 0;
    const FieldMapping *rows = model(list)->heldRows(&count);
    ASSERT_EQ(count, 8u);
    const char *events[] = {"___v_ListDM", "___e_ListDM", "___s_ListDM", "___i_ListDM"};
    EXPECT_EQ(rows[3].kind, FieldMapping::kChildWidget);
    EXPECT_EQ(rows[3].field, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[4 + i].kind, FieldMapping::kEvent);
        EXPECT_STREQ(rows[4 + i].field, events[i]);
        EXPECT_STREQ(rows[4 + i].elementId, "item");
    }
    EXPECT_EQ(list->getField(nullptr, rows[3].field), QStringLiteral(""));
    list->existingWidget()->refresh();
}

TEST_F(ListTagTest, TheListsItemsAreDrawnByTheListSkin)
{
    ListTag *list = prepared("<list file=\"list.svg\" fields=\"label=label\">"
                             "<item label=\"First\"/><item label=\"Second\"/></list>");
    const NodeRef<SVGDocument> document = list->existingWidget()->getDocument();
    ASSERT_NE(document, nullptr);
    SVGElement *second = document->getElementById("label.1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QString::fromUtf16(second->getTextContent()), QStringLiteral("Second"));
    SVGNode::deleteRef(second);
}

// A list whose "select" handler reads its items again (reloadTag, as the main menu
// does when a folder opens): the widget is rebuilt once the select key has gone
// through the old one, whose implementation and document the key still uses (run
// under the address sanitizer, a rebuild at once used them after they were freed).
TEST_F(ListTagTest, AListsSelectHandlerMayReloadItsOwnList)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]);");
    ListTag *list = prepared("<list file=\"list.svg\" data=\"$lt.data\" fields=\"label=label\">"
                             "<handler event=\"select\"><eval expr=\""
                             "lt.log.push('select ' + lt.data.length);"
                             "lt.data.append(lt.node('c')); lt.list.reloadTag(); lt.list.focusedIndex = 2;"
                             "lt.log.push('reloaded')\"/></handler></list>");
    ASSERT_NE(list, nullptr);
    const variant node = list->getNodeV();
    scripttest::expose("ltList", VARIANT_TO_NODE(node));
    eval("lt.list = ltList; delete this.ltList;");
    auto *widget = static_cast<ListWidget *>(list->existingWidget());
    ASSERT_NE(widget, nullptr);
    const MMExtent rect = {0, 0, 240, 200};
    widget->resize(&rect);
    widget->setFocus(true, false);
    ASSERT_EQ(widget->listImpl()->mInstanceCount, 2u);

    for (quint32 code : {Event::KEYDOWN, Event::KEYUP}) {
        TIRN::MMS::Event key;
        key.clear();
        key.code = code;
        key.keyIdentifier = Keys::KEY_SELECT;
        widget->propagateEvent(&key);
        if (code == Event::KEYDOWN) {
            EXPECT_TRUE(key.consumed);
            EXPECT_EQ(text("lt.log.join()"), QStringLiteral("select 2,reloaded")) << "the handler ran whole";
            EXPECT_EQ(widget->listImpl()->mInstanceCount, 2u) << "not rebuilt inside its own key";
            EXPECT_EQ(model(list)->getItemCount(), 3u) << "the items are read at once";
        }
        widgettest::CanvasFixture::tick();
    }
    EXPECT_EQ(widget->listImpl()->mInstanceCount, 3u) << "rebuilt after the key";
    EXPECT_EQ(model(list)->focusedIndex(), 2) << "the focus the handler gave after its reload";
    EXPECT_EQ(list->existingWidget(), widget);
    EXPECT_EQ(text("lt.log.join()"), QStringLiteral("select 2,reloaded"));
}

// Selecting an item of a multi-select list redraws its row on screen: the row's
// "select" animation frames it green in the next painted frame, and selecting it
// again takes the frame away.
TEST_F(ListTagTest, SelectingAnItemOfAMultiSelectListRedrawsItsRow)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c')]);");
    ListTag *list = prepared("<list file=\"list.svg\" data=\"$lt.data\" mode=\"multiSelect\" fields=\"label=label\"/>");
    ASSERT_NE(list, nullptr);
    auto *widget = static_cast<ListWidget *>(list->existingWidget());
    ASSERT_NE(widget, nullptr);
    showAsRoot(widget);
    // Only what the frame's changes scheduled is painted, as on the display.
    const auto paintScheduled = [this] {
        widgettest::CanvasFixture::tick();
        for (const QRect &r : canvas()->takeUpdates())
            canvas()->paintRect(r);
    };
    paintScheduled();
    // The green of the frame along the first row.
    const auto framed = [this] {
        const QImage shown = canvas()->buffer();
        int green = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 232; ++x)
                green += (shown.pixel(x, y) & 0xFFFFFF) == 0x2E7D32;
        return green;
    };
    ASSERT_EQ(framed(), 0);
    const auto selectKey = [widget] {
        for (quint32 code : {Event::KEYDOWN, Event::KEYUP}) {
            TIRN::MMS::Event key;
            key.clear();
            key.code = code;
            key.keyIdentifier = Keys::KEY_SELECT;
            widget->propagateEvent(&key);
        }
    };
    selectKey();
    paintScheduled();
    EXPECT_TRUE(model(list)->isSelected(0));
    EXPECT_GT(framed(), 200) << "the row framed on screen";
    selectKey();
    paintScheduled();
    EXPECT_FALSE(model(list)->isSelected(0));
    EXPECT_EQ(framed(), 0) << "the frame gone again";
    canvas()->setRootWidget(nullptr);
}

// A list of every item costs a bounded number of steps per item along the engine's
// child lists and its animation list (each instance of the fixture's skin holds
// two animations), both while it is built and while it is torn down: before, each
// instance was appended by walking every instance before it, each clone's
// animations were set up by walking the whole animation list, and every element of
// every instance leaving walked the whole animation list. The instances still
// follow the template in item order.
TEST_F(ListTagTest, AListOfEveryItemIsBuiltAndTornDownInStepsLinearInItsItems)
{
    constexpr quint32 kItems = 300;
    constexpr quint64 kStepsPerItem = 16;
    eval("lt.data = new Node(); for (var i = 0; i < 300; ++i) lt.data.append(lt.node('item ' + i));");
    auto *list = dynamic_cast<ListTag *>(
        load("<list file=\"list.svg\" data=\"$lt.data\" fields=\"label=label\" allListInstances=\"true\"/>"));
    ASSERT_NE(list, nullptr);
    TIRN::XML::WorkSteps &steps = TIRN::XML::tWorkSteps;
    steps = {};
    list->prepareToRun();
    const TIRN::XML::WorkSteps built = steps;
    auto *widget = static_cast<ListWidget *>(list->existingWidget());
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->listImpl()->mInstanceCount, kItems);
    DOMElement *templ = widget->listImpl()->getElementByName("item").release();
    ASSERT_NE(templ, nullptr);
    quint32 k = 0;
    for (TIRN::XML::XMLElement *e = templ->element()->nextSibling; e; e = e->nextSibling) {
        const QByteArray id = DOMElement::wrap(e)->getId();
        if (id.startsWith("item.")) {
            EXPECT_EQ(id, "item." + QByteArray::number(k++));
        }
    }
    SVGNode::deleteRef(templ);
    EXPECT_EQ(k, kItems);

    steps = {};
    Tag::discard(mRoot);
    mRoot = nullptr;
    const TIRN::XML::WorkSteps tornDown = steps;
    EXPECT_LT(built.siblings + built.animationEntries, kStepsPerItem * kItems)
        << built.siblings << " siblings, " << built.animationEntries << " animation entries";
    EXPECT_LT(tornDown.siblings + tornDown.animationEntries, kStepsPerItem * kItems)
        << tornDown.siblings << " siblings, " << tornDown.animationEntries << " animation entries";
}
