// The list's data model: the fields of an item (events, "1...", item-field scripts,
// brackets, properties), single and multiple selection mirrored into a node, the
// model's keys, tree flattening (against a reference walk over random trees) and the
// faults it guards against (selections past the flags, a replaced selection node,
// cyclic and shared trees).
#include "../list_support.h"

#include "ui/core/keys/keys.h"
#include "ui/core/keys/keytranslator.h"

#include "core/memnode.h"

#include <functional>
#include <random>

using listtest::ListTest;

namespace {

// The legacy codes of the arrow keys.
using namespace Keys;

class ListDMTest : public ListTest
{
protected:
    // A prepared list over lt.data with the given extra attributes and children, and
    // a "select" handler that records into lt.log.
    ListDM *listOver(const char *attributes, const char *children = "")
    {
        const QByteArray markup = QByteArray("<list file=\"list.svg\" data=\"$lt.data\" ") + attributes + ">" +
                                  "<handler event=\"select\"><eval expr=\"lt.log.push('select')\"/></handler>" +
                                  "<handler event=\"nextField\"><eval expr=\"lt.log.push('nextField')\"/></handler>" +
                                  children + "</list>";
        mList = prepared(markup.constData());
        return model(mList);
    }
    QString log() { return text("lt.log.join(',')"); }

    ListTag *mList = nullptr;
};

} // namespace

TEST_F(ListDMTest, EventFieldsAnswerWithoutTouchingTheFieldText)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b'), lt.node('c')]);"
         "lt.data[1].visible = 'false'; lt.data[1].enabled = 'false'; lt.data[2].enabled = 'true';");
    ListDM *m = listOver("mode=\"singleSelect\"");
    const struct
    {
        unsigned long item;
        const char *field;
        const char *expected;
    } cases[] = {
        {0, "___v_ListDM", "show"},     {1, "___v_ListDM", "hide"},      {0, "___e_ListDM", "enable"},
        {1, "___e_ListDM", "disable"},  {0, "1", "disable"},             {2, "1anything", "enable"},
        {1, "1", "disable"},            {0, "___i_ListDM", "unindent"},  {0, "___s_ListDM", "unselect"},
        {0, "_label", ""},              {0, "label", "a"},               {0, "missing", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(field(m, c.item, c.field), QLatin1String(c.expected)) << c.item << " " << c.field;
    // "___s_ListDM" answers for the item fetched last, whatever item is passed.
    m->select(2, 1);
    void *first = m->getItem(0);
    m->getItem(2);
    char selected[] = "___s_ListDM";
    EXPECT_EQ(m->getField(first, selected), QStringLiteral("select"));
    // A null field (the child-widget row) and a null item read as "".
    EXPECT_EQ(m->getField(m->getItem(0), nullptr), QStringLiteral(""));
    EXPECT_EQ(m->getField(nullptr, selected), QStringLiteral(""));
}

TEST_F(ListDMTest, BracketFieldsReadOneDigitOfANodeValuedProperty)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]);"
         "var p = new Node(); var n0 = new Node(); n0.number = '100'; var n1 = new Node(); n1.number = '111';"
         "p.append(n0); p.append(n1); lt.data[0].phones = p; lt.data[1].phones = 'not a node';");
    ListDM *m = listOver("");
    const struct
    {
        unsigned long item;
        const char *field;
        const char *expected;
    } cases[] = {
        {0, "phones[1].number", "111"}, {0, "phones[12].number", "111"}, {0, "phones[].number", "100"},
        {0, "phones[x].number", "100"}, {0, "phones[", ""},              {0, "phones[9].number", ""},
        {0, "phones[1]", ""},           {1, "phones[1].number", ""},     {0, "none[0].number", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(field(m, c.item, c.field), QLatin1String(c.expected)) << c.field;
    EXPECT_EQ(ListTag::evalAttribute(QStringLiteral("phones[1].number"), nullptr), QStringLiteral(""));
}

TEST_F(ListDMTest, ItemFieldScriptsCompileOnceAndOnlyStringsAreText)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]); lt.runs = 0;");
    ListDM *m = listOver("", "<itemFields title=\"++lt.runs, 'Row ' + lt.list.currentIndex\" count=\"42\""
                             " broken=\"(((\" thrower=\"throw new Error('no')\"/>");
    // The scripts reach the list through its node, hung on the data node.
    eval("lt.data").nodeValue()->setNativeProperty(QStringLiteral("bridge"), mList->getNodeV());
    eval("lt.list = lt.data.bridge;");
    EXPECT_EQ(field(m, 1, "title"), QStringLiteral("Row 1"));
    EXPECT_EQ(field(m, 0, "title"), QStringLiteral("Row 0"));
    EXPECT_TRUE(m->hasFieldScript(QStringLiteral("title")));
    EXPECT_EQ(text("lt.runs"), QStringLiteral("2")) << "compiled once, run per read";
    EXPECT_EQ(field(m, 0, "label"), QStringLiteral("a"));
    EXPECT_EQ(field(m, 0, "count"), QStringLiteral("")) << "a number is no text";
    // A script that does not compile answers "" (not the text read before) and is
    // not compiled again.
    EXPECT_EQ(field(m, 0, "broken"), QStringLiteral(""));
    EXPECT_TRUE(m->hasFieldScript(QStringLiteral("broken")));
    EXPECT_EQ(field(m, 1, "broken"), QStringLiteral(""));
    EXPECT_EQ(field(m, 0, "thrower"), QStringLiteral(""));
    EXPECT_EQ(field(m, 0, "title"), QStringLiteral("Row 0")) << "the interpreter is usable after a throw";
    eval("lt.data.bridge = null; lt.list = null;");
}

TEST_F(ListDMTest, SingleSelectionReplacesTheNodesChildAndRunsTheHandler)
{
    eval("lt.items = [lt.node('a'), lt.node('b'), lt.node('c'), lt.node('d')];"
         "lt.data = lt.node('d', lt.items); lt.chosen = lt.node('s', [lt.items[1]]);");
    ListDM *m = listOver("mode=\"singleSelect\" selectedItems=\"$lt.chosen\"");
    EXPECT_TRUE(m->isSelected(1));
    m->select(3, 1);
    EXPECT_EQ(eval("lt.chosen.length").intValue(), 1);
    EXPECT_EQ(eval("lt.chosen[0] == lt.items[3]"), VARIANT_TRUE);
    EXPECT_FALSE(m->isSelected(1));
    EXPECT_TRUE(m->isSelected(3));
    // Selecting it again keeps it.
    m->select(3, 0);
    EXPECT_TRUE(m->isSelected(3));
    EXPECT_EQ(eval("lt.chosen.length").intValue(), 1);
    EXPECT_EQ(log(), QStringLiteral("select,select"));
}

TEST_F(ListDMTest, MultipleSelectionTogglesAndMirrorsIntoTheNode)
{
    eval("lt.items = [lt.node('a'), lt.node('b'), lt.node('c')];"
         "lt.data = lt.node('d', lt.items); lt.chosen = lt.node('s');");
    ListDM *m = listOver("mode=\"multiSelect\" selectedItems=\"$lt.chosen\"");
    m->select(2, 1);
    m->select(0, 1);
    EXPECT_TRUE(m->isSelected(2));
    EXPECT_EQ(eval("lt.chosen.length").intValue(), 2);
    m->select(2, 0);
    EXPECT_FALSE(m->isSelected(2));
    EXPECT_TRUE(m->isSelected(0));
    EXPECT_EQ(eval("lt.chosen.length == 1 && lt.chosen[0] == lt.items[0]"), VARIANT_TRUE);
    EXPECT_EQ(log(), QStringLiteral("select,select,select"));
}

TEST_F(ListDMTest, DisabledItemsAndIndexesPastTheEndAreNotSelected)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]); lt.data[1].enabled = 'false';");
    ListDM *m = listOver("mode=\"multiSelect\"");
    m->select(1, 1);
    m->select(2, 1);
    m->select(~0UL, 1);
    EXPECT_FALSE(m->isSelected(1));
    EXPECT_FALSE(m->isSelected(2));
    EXPECT_FALSE(m->isSelected(~0UL));
    EXPECT_EQ(log(), QStringLiteral("")) << "no handler";
}

TEST_F(ListDMTest, WithoutSelectionModeSelectStillRedrawsAndRunsTheHandler)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]); lt.chosen = lt.node('s');");
    ListDM *m = listOver("selectedItems=\"$lt.chosen\"");
    m->select(1, 1);
    EXPECT_EQ(log(), QStringLiteral("select"));
    EXPECT_FALSE(m->isSelected(0));
    EXPECT_FALSE(m->isSelected(1));
    EXPECT_EQ(eval("lt.chosen.length").intValue(), 0);
    EXPECT_EQ(m->selectedIndex(), 1);
}

TEST_F(ListDMTest, TheListsOwnKeysRunItsFieldHandlers)
{
    eval("lt.data = lt.node('d', [lt.node('a')]);");
    ListDM *m = listOver("nextField=\"KEY_RIGHT\" prevField=\"KEY_LEFT\"");
    EXPECT_EQ(m->keyTranslator(), nullptr);
    EXPECT_EQ(m->handleKey(KEY_RIGHT), 1);
    KeyTranslator *made = m->keyTranslator();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(m->handleKey(KEY_RIGHT), 1);
    EXPECT_EQ(m->keyTranslator(), made) << "made on the first call and kept";
    EXPECT_EQ(m->handleKey(KEY_DOWN), 0);
    EXPECT_EQ(m->handleKey(KEY_LEFT), 1);
    EXPECT_EQ(log(), QStringLiteral("nextField,nextField"));
}

TEST_F(ListDMTest, ATreeReadsTheItemBehindEachEntry)
{
    eval("lt.data = lt.node('d', [lt.node('p', [lt.node('c1'), lt.node('c2')])]);"
         "lt.data[0][1].enabled = 'false'; lt.data[0][1].visible = 'false';"
         "var ph = new Node(); var ph0 = new Node(); ph0.number = '7'; ph.append(ph0); lt.data[0][0].phones = ph;");
    ListDM *m = listOver("expandLevel=\"1\" mode=\"singleSelect\"");
    ASSERT_EQ(m->getItemCount(), 3u);
    EXPECT_EQ(field(m, 2, "___e_ListDM"), QStringLiteral("disable"));
    EXPECT_EQ(field(m, 2, "___v_ListDM"), QStringLiteral("hide"));
    EXPECT_EQ(field(m, 2, "1"), QStringLiteral("disable"));
    EXPECT_EQ(field(m, 1, "___e_ListDM"), QStringLiteral("enable"));
    EXPECT_EQ(field(m, 1, "phones[0].number"), QStringLiteral("7"));
    EXPECT_EQ(field(m, 1, "label"), QStringLiteral("c1"));
    m->select(2, 1);
    EXPECT_EQ(m->selectedIndex(), -1) << "the disabled item is not selected";
    // The list's items are the nodes behind the entries.
    EXPECT_EQ(variant(m->listItemNode(1)), eval("lt.data[0][0]"));
}

TEST_F(ListDMTest, ExpandListAtDepthZeroListsTheChildrenWithTheirParent)
{
    eval("lt.data = lt.node('d', [lt.node('a', [lt.node('a1')]), lt.node('b')]);");
    const variant data = eval("lt.data");
    const variant topValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &top = *topValue.nodeValue();
    ListDM::expandList(top, data.nodeValue(), 0, true);
    ASSERT_EQ(top.getChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        Node *entry = top.getChild(i).nodeValue();
        EXPECT_EQ(entry->getProperty(QStringLiteral("p")).type(), VARIANT_TYPE_NULL);
        EXPECT_EQ(entry->getProperty(QStringLiteral("n")), data.nodeValue()->getChild(i));
    }
    const variant innerValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &inner = *innerValue.nodeValue();
    ListDM::expandList(inner, data.nodeValue(), 0, false);
    EXPECT_EQ(inner.getChild(0).nodeValue()->getProperty(QStringLiteral("p")), data);
}

TEST_F(ListDMTest, SelectingAnItemTheDataGainedSinceTheLastReadGrowsTheFlags)
{
    eval("lt.data = lt.node('d', [lt.node('a')]);");
    ListDM *m = listOver("mode=\"multiSelect\"");
    eval("lt.data.append(lt.node('b')); lt.data.append(lt.node('c'));");
    EXPECT_FALSE(m->isSelected(2)) << "past the flags: unselected, nothing read past them";
    m->select(2, 1);
    EXPECT_TRUE(m->isSelected(2));
    EXPECT_FALSE(m->isSelected(1));
}

TEST_F(ListDMTest, ASelectionNodeThatScriptsReplacedStaysValid)
{
    eval("lt.data = lt.node('d', [lt.node('a'), lt.node('b')]); lt.chosen = lt.node('s');");
    ListDM *m = listOver("mode=\"multiSelect\" selectedItems=\"$$lt.chosen\"");
    // The script drops the node and the attribute lets go of it when read again:
    // only the model still holds it.
    eval("lt.chosen = null;");
    EXPECT_EQ(mList->getAttributeV(QStringLiteral("selectedItems"), true).nodeValue(), nullptr);
    m->select(0, 1);
    Node *kept = m->selectedItems().nodeValue();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getNativeProperty(QStringLiteral("label")).toString(), QStringLiteral("s"));
    EXPECT_EQ(kept->getChildCount(), 1);
}

TEST_F(ListDMTest, CyclicSharedAndNonNodeChildrenAreFlattenedWithinBounds)
{
    // A node that holds itself, a child held twice, a string child.
    eval("lt.data = lt.node('d', [lt.node('a')]); lt.data[0].append(lt.data);"
         "lt.shared = lt.node('s'); lt.data.append(lt.shared); lt.data.append(lt.shared);");
    auto *data = static_cast<MemNode *>(eval("lt.data").nodeValue());
    data->setChild(data->getChildCount(), variant(QStringLiteral("text")));
    const variant outValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &out = *outValue.nodeValue();
    vesktest::CaptureFd log(1);
    ListDM::expandList(out, data, 1000000, true);
    // a, (d itself is on the path: left out), s, s; the string is no entry.
    EXPECT_EQ(out.getChildCount(), 3);
    EXPECT_EQ(log.text().indexOf("cut at"), -1) << "nothing was left out";

    // Shared subtrees that multiply at every level stop at the entry limit.
    eval("var level = lt.node('leaf'); for (var i = 0; i < 40; ++i) { var up = new Node(); up.append(level);"
         " up.append(level); level = up; } lt.wide = level;");
    const variant manyValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &many = *manyValue.nodeValue();
    ListDM::expandList(many, eval("lt.wide").nodeValue(), 1000, true);
    EXPECT_EQ(many.getChildCount(), ListDM::kMaxTreeEntries);
    EXPECT_NE(log.text().indexOf("ListDM: the tree list is cut at 65536 entries\n"), -1) << "a cut list says so";
    eval("lt.wide = null; level = null; up = null;");

    // A chain deeper than the depth limit stops there.
    eval("var top = new Node(); var at = top; for (var i = 0; i < 100; ++i) { var c = new Node(); at.append(c); at = c; }"
         " lt.deep = top;");
    const variant chainValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &chain = *chainValue.nodeValue();
    ListDM::expandList(chain, eval("lt.deep").nodeValue(), 1000, true);
    EXPECT_EQ(chain.getChildCount(), ListDM::kMaxTreeDepth);
    eval("top = null; at = null; c = null; lt.data[0].remove(lt.data);");
}

TEST_F(ListDMTest, TreeOrderMatchesARecursiveWalkOverRandomTrees)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 40; ++round) {
        // A random tree up to 5 deep, each node with 0 to 3 children.
        int made = 0;
        std::function<Node *(int)> grow = [&](int depth) -> Node * {
            auto *node = new MemNode(QString::number(made++));
            const int children = depth >= 5 ? 0 : int(random() % 4);
            for (int i = 0; i < children; ++i)
                node->append(variant(grow(depth + 1)));
            return node;
        };
        const variant tree(grow(0));
        const int level = int(random() % 5);
        // The reference: each child, then its subtree while levels remain.
        QStringList expected;
        std::function<void(Node *, int, Node *)> walk = [&](Node *parent, int depth, Node *shownParent) {
            for (int i = 0; i < parent->getChildCount(); ++i) {
                Node *child = parent->getChild(i).nodeValue();
                expected << child->getName() + QLatin1Char('/') +
                                (shownParent ? shownParent->getName() : QStringLiteral("-"));
                if (depth > 0)
                    walk(child, depth - 1, child);
            }
        };
        walk(tree.nodeValue(), level, nullptr);
        const variant outValue(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
    Node &out = *outValue.nodeValue();
        ListDM::expandList(out, tree.nodeValue(), level, true);
        QStringList actual;
        for (int i = 0; i < out.getChildCount(); ++i) {
            Node *entry = out.getChild(i).nodeValue();
            Node *item = entry->getProperty(QStringLiteral("n")).nodeValue();
            Node *parent = entry->getProperty(QStringLiteral("p")).nodeValue();
            actual << item->getName() + QLatin1Char('/') + (parent ? parent->getName() : QStringLiteral("-"));
        }
        EXPECT_EQ(actual, expected) << "round " << round << " level " << level;
    }
}
