// The tags whose items are their own children (form, tab group): which children are
// items, the focus by id, the script properties and the child-list model's fields.
#include "list_support.h"
#include "script_support.h"

#include "ui/tags/formtag.h"
#include "ui/tags/models/listbasedm.h"
#include "ui/tags/tabgrptag.h"

#include "core/memnode.h"

using listtest::ListTest;

namespace {

class ListTagBaseTest : public ListTest
{
protected:
    // The item names of a prepared tag, as one text.
    static QString itemNames(ListTagBase *tag)
    {
        QStringList names;
        for (UITag *child : tag->getChildList())
            names << child->getName() + QLatin1Char('#') + child->getId();
        return names.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(ListTagBaseTest, TheItemsAreTheVisibleChildrenThatAreNoMenuEntriesAndMatchTheFilter)
{
    auto *form = dynamic_cast<FormTag *>(
        load("<form><label id=\"l\"/><menu id=\"m\"/><editor id=\"e\"/><title id=\"t\"/></form>", "form"));
    ASSERT_NE(form, nullptr);
    form->prepareToRun();
    EXPECT_EQ(itemNames(form), QStringLiteral("label#l,editor#e"));
    auto *model = dynamic_cast<ListBaseDM *>(form->getDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getItemCount(), 2u);
    EXPECT_EQ(model->getItem(1), form->getChildList().at(1));
    EXPECT_EQ(model->getItem(2), nullptr);

    auto *group = dynamic_cast<TabgrpTag *>(
        load("<tabGroup><tab id=\"a\"/><label id=\"l\"/><tab id=\"b\"/></tabGroup>", "tabGroup"));
    ASSERT_NE(group, nullptr);
    group->prepareToRun();
    EXPECT_EQ(itemNames(group), QStringLiteral("tab#a,tab#b"));
}

TEST_F(ListTagBaseTest, TheChildListFollowsTheDocumentAfterEachRedraw)
{
    auto *form = dynamic_cast<FormTag *>(load("<form><label id=\"a\"/></form>", "form"));
    form->prepareToRun();
    auto *late = new tagstest::ProbeTag("label");
    late->setId(QStringLiteral("late"));
    form->addChild(late);
    EXPECT_EQ(form->getChildList().size(), 1);
    form->refreshTag();
    EXPECT_EQ(itemNames(form), QStringLiteral("label#a,label#late"));
}

TEST_F(ListTagBaseTest, FocusedItemWritesFocusByIdAndReadsAnswerTheFocusedChild)
{
    auto *form = dynamic_cast<FormTag *>(load("<form><label/><label id=\"a\"/><label id=\"b\"/></form>", "form"));
    // Before the widget: the tag's attributes (none).
    EXPECT_NE(form->getNativeProperty(QStringLiteral("focusedIndex")), variant(-1));
    form->prepareToRun();
    EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedIndex")), variant(-1));
    EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedItem")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(form->getSupportedTypes(QStringLiteral("focusedIndex")), unsigned(VARIANT_TYPE_INT));
    EXPECT_EQ(form->getSupportedTypes(QStringLiteral("focusedItem")), kAnyScriptValueTypes);

    const struct
    {
        variant value;
        int index;
    } cases[] = {
        {variant(QStringLiteral("a")), 1},
        // An id no child has changes nothing: the focus stays where it was (away
        // from the first child, so that a move to it shows).
        {variant(QStringLiteral("none")), 1},
        {variant(static_cast<Node *>(new MemNode(QStringLiteral("b")))), 2},
        {variant(7), 0}, // no string or node: the empty id, which the first label has
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(form->setNativeProperty(QStringLiteral("focusedItem"), c.value));
        EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedIndex")), variant(c.index)) << c.value.toString().toStdString();
    }
    EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedItem")), form->getChildList().at(0)->getNodeV());
    // A focusedIndex write is an attribute write.
    form->setNativeProperty(QStringLiteral("focusedIndex"), variant(QStringLiteral("2")));
    EXPECT_EQ(form->getAttribute(QStringLiteral("focusedIndex"), false), QStringLiteral("2"));
    EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedIndex")), variant(0));
}

TEST_F(ListTagBaseTest, AFocusedItemNodeInTheMarkupFocusesItsNamesakeWhenPrepared)
{
    eval("lt.holder = new Node();").nodeValue()->setNativeProperty(
        QStringLiteral("named"), variant(static_cast<Node *>(new MemNode(QStringLiteral("b")))));
    auto *form = dynamic_cast<FormTag *>(
        load("<form focusedItem=\"$lt.holder.named\"><label id=\"a\"/><label id=\"b\"/></form>", "form"));
    form->prepareToRun();
    EXPECT_EQ(form->getNativeProperty(QStringLiteral("focusedIndex")), variant(1));
    auto *named = dynamic_cast<FormTag *>(load("<form focusedItem=\"b\"><label id=\"a\"/><label id=\"b\"/></form>", "form"));
    named->prepareToRun();
    EXPECT_EQ(named->getNativeProperty(QStringLiteral("focusedIndex")), variant(-1)) << "a string is not used here";
}

TEST_F(ListTagBaseTest, ChildFieldsAnswerVisibilityEnablingAndChecks)
{
    auto *form = dynamic_cast<FormTag *>(load("<form><label id=\"a\" visible=\"false\" enabled=\"false\" checked=\"true\""
                                              " ___s_ListDM=\"kept\" text=\"A\"/><label id=\"b\"/></form>",
                                              "form"));
    form->prepareToRun();
    auto *model = dynamic_cast<ListBaseDM *>(form->getDataModel());
    const struct
    {
        unsigned long item;
        const char *field;
        const char *expected;
    } cases[] = {
        {0, "___v_ListDM", "hide"},  {1, "___v_ListDM", "show"},   {0, "___e_ListDM", "disable"},
        {1, "___e_ListDM", "enable"}, {0, "___c_ListDM", "check"}, {1, "___c_ListDM", "uncheck"},
        {0, "___s_ListDM", "kept"},  {0, "text", "A"},             {1, "___s_ListDM", ""},
    };
    for (const auto &c : cases) {
        QByteArray name(c.field);
        EXPECT_EQ(model->getField(model->getItem(c.item), name.data()), QLatin1String(c.expected)) << c.field;
    }
    char checked[] = "___c_ListDM";
    EXPECT_EQ(model->getField(nullptr, checked), QStringLiteral(""));
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model->getFieldMapping(&rows, &count);
    ASSERT_EQ(count, 4u);
    EXPECT_STREQ(rows[3].field, "___c_ListDM");
}

// A script writes focusedItem through the script bridge: every value reaches the tag,
// which focuses by id (a string; any other value but a node: the empty id), and
// the property reads back the focused item, never the value written.
TEST_F(ListTagBaseTest, ScriptsFocusFormsAndTabGroupsByIdThroughTheBridge)
{
    for (const char *markup : {"<form><label/><label id=\"a\"/><label id=\"b\"/></form>",
                               "<tabGroup><tab/><tab id=\"a\"/><tab id=\"b\"/></tabGroup>"}) {
        SCOPED_TRACE(markup);
        auto *tag = dynamic_cast<ListTagBase *>(load(markup, markup[1] == 'f' ? "form" : "tabGroup"));
        ASSERT_NE(tag, nullptr);
        tag->prepareToRun();
        const variant node = tag->getNodeV();
        scripttest::expose("ltTag", VARIANT_TO_NODE(node));
        eval("lt.tag = ltTag; delete this.ltTag;");
        const struct
        {
            const char *write;
            int index;
            const char *id;
        } cases[] = {
            {"lt.tag.focusedItem = 'b'", 2, "b"},
            {"lt.tag.focusedItem = 'a'", 1, "a"},
            {"lt.tag.focusedItem = 7", 0, ""},
            {"lt.tag.focusedItem = 'none'", 0, ""},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.write);
            eval(c.write);
            EXPECT_EQ(eval("lt.tag.focusedIndex"), variant(c.index));
            EXPECT_EQ(text("typeof lt.tag.focusedItem"), QStringLiteral("object"));
            EXPECT_EQ(text("String(lt.tag.focusedItem.id || '')"), QLatin1String(c.id));
        }
        eval("lt.tag = null;");
    }
}
