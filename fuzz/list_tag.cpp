// A "list" tag made from generated markup over generated data: random
// "expandLevel", "mode", "focusedItem" and "selectedItems" of any type, fields
// with broken brackets, "itemFields" scripts with syntax errors and throws, deep,
// shared or cyclic data trees with non-node children; then set-up, reloads,
// selections, script writes of focusedIndex and focusedItem with any value,
// children added and removed, the list's keys and redraws. Nothing may crash, leak
// or hang; every field answer is a string; isSelected of any index answers without
// reading past the selection flags.
//
// Input: four settings bytes, a tree of data (bytes until a zero), then operations
// of two bytes each (what, argument).
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/listtag.h"
#include "ui/tags/models/listdm.h"

#include "player/document/dombuilder.h"
#include "player/document/playerlink.h"

#include "core/memnode.h"
#include "core/node.h"
#include "zscript/scripting.h"

#include <QApplication>

#include "fuzz_support.h"
#include "tag_fuzz_host.h"

#include <cstdint>
#include <vector>

namespace {

using tagfuzz::eval;

void setUp()
{
    tagfuzz::setUp("fuzz_list_tag", "local://vesk/fuzz/list.xml");
}

// Every node the input makes, so that the cycles it builds can be broken at the end.
struct Nodes
{
    std::vector<variant> all;
    MemNode *make(const QString &label)
    {
        auto *node = new MemNode(label);
        all.emplace_back(static_cast<Node *>(node));
        node->setNativeProperty(QStringLiteral("label"), variant(label));
        return node;
    }
    MemNode *at(uint8_t which) { return static_cast<MemNode *>(all[which % all.size()].nodeValue()); }
    ~Nodes()
    {
        for (variant &v : all) {
            auto *node = static_cast<MemNode *>(v.nodeValue());
            node->clear();
            const QStringList names = node->getProperties().keys();
            for (const QString &name : names)
                node->setNativeProperty(name, VARIANT_NULL);
        }
    }
};

// A tree from the input's bytes until a zero (or 48 bytes): each byte adds a child
// to a node already made, shares one, links back to an ancestor or adds a text.
void growTree(FuzzReader &in, Nodes &nodes)
{
    nodes.make(QStringLiteral("root"));
    for (int i = 0; i < 48; ++i) {
        const uint8_t b = in.byte();
        if (b == 0)
            break;
        MemNode *parent = nodes.at(in.byte());
        switch (b % 8) {
        case 0:
            parent->append(variant(static_cast<Node *>(nodes.at(b / 8)))); // shared or cyclic
            break;
        case 1:
            parent->setChild(parent->getChildCount(), variant(QStringLiteral("text")));
            break;
        case 2:
            parent->setNativeProperty(QStringLiteral("enabled"), variant(QStringLiteral("false")));
            break;
        case 3:
            parent->setNativeProperty(QStringLiteral("phones"), variant(static_cast<Node *>(nodes.at(b / 8))));
            break;
        default:
            parent->append(variant(static_cast<Node *>(nodes.make(QString::number(i)))));
            break;
        }
    }
}

const char *const kLevels[] = {nullptr, "-1", "0", "1", "2", "4", "x", "99999999999", "70"};
const char *const kModes[] = {nullptr, "singleSelect", "multiSelect", "SingleSelect"};
const char *const kFields[] = {"label", "a[", "a[9", "a[].", "a[[1]].b", "phones[1].label", "1x",
                               "_x", "___s_ListDM", "phones[].label", "title", "bad", "enabled"};
const char *const kValues[] = {"$$lt.focus", "$$lt.chosen", "$$lt.data", "text", "$$3", "$$null", "$$lt.data[0]"};

template <size_t N>
const char *pick(const char *const (&table)[N], uint8_t b)
{
    return table[b % N];
}

QByteArray markup(FuzzReader &in)
{
    const uint8_t a = in.byte(), b = in.byte(), c = in.byte(), d = in.byte();
    QByteArray text = "<view id=\"v\"><list id=\"l\" file=\"" VESK_LIST_SKIN "\"";
    if (const char *level = pick(kLevels, a))
        text += QByteArray(" expandLevel=\"") + level + "\"";
    if (const char *mode = pick(kModes, a >> 4))
        text += QByteArray(" mode=\"") + mode + "\"";
    if (b & 1)
        text += " data=\"$$lt.data\"";
    text += QByteArray(" focusedItem=\"") + pick(kValues, b >> 1) + "\"";
    text += QByteArray(" selectedItems=\"") + pick(kValues, b >> 4) + "\"";
    text += QByteArray(" fields=\"label=") + pick(kFields, c) + ";icon=" + pick(kFields, c >> 4) + "\"";
    text += " nextField=\"KEY_RIGHT\" prevField=\"KEY_LEFT\">";
    text += "<handler event=\"select\"><eval expr=\"lt.selects++; if (lt.swap) lt.chosen = new Node();\"/></handler>";
    if (d & 1)
        text += "<itemFields title=\"'t' + lt.list.currentIndex\" bad=\"(((\" thrower=\"throw 1\" number=\"42\"/>";
    for (int i = 0; i < (d >> 1) % 5; ++i)
        text += "<item label=\"item\" enabled=\"" + QByteArray(i % 2 ? "false" : "true") + "\"/>";
    text += "</list></view>";
    return text;
}

void readFields(ListDM *model)
{
    unsigned long rowCount = 0;
    const FieldMapping *rows = model->heldRows(&rowCount);
    const unsigned long count = model->getItemCount();
    for (unsigned long i = 0; i < count && i < 8; ++i) {
        void *item = model->getItem(i);
        for (unsigned long r = 0; rows && r < rowCount; ++r)
            fuzzCheck(!model->getField(item, rows[r].field).isNull());
        char extra[] = "thrower";
        fuzzCheck(!model->getField(item, extra).isNull());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    FuzzReader in(data, size);
    GlobalContext::getContext()->mCurrentTime = 0;
    eval("this.lt = { selects: 0, swap: false };");
    variant holder = eval("lt.holder = new Node(); lt.holder");
    Node *bridge = holder.nodeValue();
    {
        Nodes nodes;
        const QByteArray document = markup(in);
        growTree(in, nodes);
        bridge->setNativeProperty(QStringLiteral("data"), nodes.all[0]);
        bridge->setNativeProperty(QStringLiteral("focus"), variant(static_cast<Node *>(nodes.at(in.byte()))));
        bridge->setNativeProperty(QStringLiteral("chosen"), variant(static_cast<Node *>(nodes.at(in.byte()))));
        eval("lt.data = lt.holder.data; lt.focus = lt.holder.focus; lt.chosen = lt.holder.chosen;");
        Tag *root = DOMBuilder::makeDOMFromMemory(document, QStringLiteral("fuzz"));
        fuzzCheck(root != nullptr);
        auto *list = static_cast<ListTag *>(root->findChildById(QStringLiteral("l")));
        fuzzCheck(list != nullptr);
        bridge->setNativeProperty(QStringLiteral("list"), list->getNodeV());
        eval("lt.list = lt.holder.list;");
        list->prepareToRun();
        ListDM *model = list->listModel();
        fuzzCheck(model != nullptr);
        for (int step = 0; step < 64 && !in.done(); ++step) {
            const uint8_t what = in.byte();
            const uint8_t arg = in.byte();
            const unsigned long index = arg < 250 ? arg % 12 : ~0UL - arg;
            switch (what % 12) {
            case 0:
                list->reloadTag();
                break;
            case 1:
                model->select(index, arg & 1);
                break;
            case 2:
                (void)model->isSelected(index);
                (void)model->isSelected(arg * 1000UL);
                break;
            case 3:
                list->setNativeProperty(QStringLiteral("focusedIndex"), variant(int(int8_t(arg))));
                break;
            case 4: {
                const variant values[] = {variant(static_cast<Node *>(nodes.at(arg))), variant(QStringLiteral("x")),
                                          VARIANT_NULL, variant(int(arg)), variant(true)};
                list->setNativeProperty(QStringLiteral("focusedItem"), values[arg % 5]);
                break;
            }
            case 5:
                nodes.at(arg)->append(variant(static_cast<Node *>(nodes.make(QStringLiteral("new")))));
                break;
            case 6: {
                MemNode *parent = nodes.at(arg);
                if (parent->getChildCount() > 0)
                    parent->remove(parent->getChild(arg % parent->getChildCount()));
                break;
            }
            case 7:
                (void)model->handleKey(arg % 2 ? 0x1014 : 0x1012 + arg % 4);
                break;
            case 8:
                list->refreshTag();
                readFields(model);
                break;
            case 9:
                eval(arg & 1 ? "lt.swap = !lt.swap;" : "lt.list.focusedIndex = lt.list.currentIndex + 1;");
                break;
            case 10:
                (void)list->getNativeProperty(QStringLiteral("focusedItem"));
                (void)list->getFieldByIndex(int(arg % 4) - 1);
                break;
            default:
                readFields(model);
                break;
            }
        }
        readFields(model);
        bridge->setNativeProperty(QStringLiteral("list"), VARIANT_NULL);
        eval("lt.list = null; lt.data = null; lt.focus = null; lt.chosen = null;");
        Tag::discard(root);
    }
    bridge->setNativeProperty(QStringLiteral("data"), VARIANT_NULL);
    bridge->setNativeProperty(QStringLiteral("focus"), VARIANT_NULL);
    bridge->setNativeProperty(QStringLiteral("chosen"), VARIANT_NULL);
    eval("delete this.lt;");
    return 0;
}
