// Menus built from the input: a view with a random tree of tags, "menu" and
// "menuItem" entries with random "group", "visible", "enabled", "checked", "label",
// "files" and "fields", entries whose "data" is a random tree of memory nodes (deep,
// cyclic, with children that are no nodes), a random focused tag; then random
// presses and releases of the soft keys, digits, arrows, select, KEY_CLEAR and
// KEY_END, sent where the canvas would send them (the deepest open popup, else the
// soft-key bar), with frame ticks between them.
//
// Checked: no memory error and no leak (the sanitizers); after every release the
// popups form one chain of levels 1 and 2 below the soft keys, and the layers
// "popup0" and "popup1" hold exactly the widgets of the open popups.
//
// Input: a description of the tree (bytes read as choices), then two-byte steps
// (key selector, flags).
#include "player/document/playerlink.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/viewtag.h"

#include "core/memnode.h"
#include "core/veskuri.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/udom/svgdocument.h"
#include "zscript/scripting.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDataNodes = 4;
constexpr int kMaxSteps = 96;

class Input
{
public:
    Input(const uint8_t *data, size_t size) : mData(data), mSize(size) {}
    uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }
    bool done() const { return mAt >= mSize; }
    int below(int n) { return n > 0 ? byte() % n : 0; }

private:
    const uint8_t *mData;
    size_t mSize;
    size_t mAt = 0;
};

class FuzzLink : public PlayerLink
{
public:
    FuzzLink()
    {
        mContext = variant(new MemNode(QStringLiteral("vc")));
        mContext.nodeValue()->setNativeProperty(QStringLiteral("viewUri"),
                                               variant(QStringLiteral("local://vesk/fuzz/menus.xml")));
    }
    Node *currentViewContext() override { return mContext.nodeValue(); }

private:
    variant mContext;
};

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "menus: %s\n", what);
        std::abort();
    }
}

variant evalScript(const QString &text)
{
    variant result = VARIANT_INVALID;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(scripting->loadAndEvalScript(text, -1, result, QStringLiteral("fuzz"), 1));
    return result;
}

const char *const kGroups[] = {"primary", "secondary", "other", ""};
const char *const kWords[] = {"true", "false", "", "maybe"};
const char *const kFiles[] = {"menu/softkeys.svg; menu/popup.svg; menu/submenu.svg", "", "menu/popup.svg",
                              ";;", "missing.svg; menu/submenu.svg"};
const char *const kFields[] = {"label=0;ev:more=2", "", "label=0label;ev:item=1", "=", "x:label=2;label=0"};
const unsigned long kKeys[] = {0x1038, 0x103A, 0x1037, 0x1012, 0x1013, 0x1014, 0x1015, 0x1031,
                               0x1032, '0',    '1',    '2',    '5',    '9',    0x1004, 'a'};

// The script's data nodes d0..d3, made once; each input gives them children:
// memory nodes with labels and "visible" and "enabled" words, numbers and texts,
// and the data nodes themselves (cycles).
std::vector<MemNode *> &dataNodes()
{
    // Never freed: the nodes stay reachable for the process, as the script's globals.
    static std::vector<MemNode *> &nodes = *new std::vector<MemNode *>([] {
        std::vector<MemNode *> made;
        for (int i = 0; i < kDataNodes; ++i) {
            const variant node = evalScript(QStringLiteral("var d%1 = new Node(); d%1").arg(i));
            auto *memory = static_cast<MemNode *>(node.nodeValue());
            memory->ref(); // kept for the process
            made.push_back(memory);
        }
        return made;
    }());
    return nodes;
}

struct DataNodes
{
    explicit DataNodes(Input &in) : nodes(dataNodes())
    {
        for (MemNode *node : nodes) {
            const int children = in.below(8);
            for (int c = 0; c < children; ++c) {
                const int kind = in.below(6);
                if (kind == 0) {
                    node->setChild(c, variant(c));
                } else if (kind == 1) {
                    node->setChild(c, variant(QStringLiteral("text")));
                } else if (kind == 2) {
                    node->setChild(c, variant(static_cast<Node *>(nodes[size_t(in.below(kDataNodes))])));
                } else {
                    auto *child = new MemNode(QStringLiteral("c"));
                    child->setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("Child %1").arg(c)));
                    if (in.byte() & 1)
                        child->setNativeProperty(QStringLiteral("visible"),
                                                 variant(QString::fromLatin1(kWords[in.below(4)])));
                    if (in.byte() & 1)
                        child->setNativeProperty(QStringLiteral("enabled"),
                                                 variant(QString::fromLatin1(kWords[in.below(4)])));
                    node->setChild(c, variant(static_cast<Node *>(child)));
                }
            }
            if (in.byte() & 1)
                node->setNativeProperty(QStringLiteral("checked"), node->getChild(0));
        }
    }
    // Cycles are broken so that every child goes.
    ~DataNodes()
    {
        for (MemNode *node : nodes) {
            node->setNativeProperty(QStringLiteral("checked"), VARIANT_NULL);
            node->clear();
        }
    }
    std::vector<MemNode *> &nodes;
};

Tag *entry(Input &in, int depth)
{
    Tag *tag = MenuTag::createTag();
    const bool isMenu = depth < 3 && (in.byte() & 1);
    tag->setName(isMenu ? QStringLiteral("menu") : QStringLiteral("menuItem"));
    const uint8_t flags = in.byte();
    tag->setAttribute(QStringLiteral("group"), QString::fromLatin1(kGroups[in.below(4)]));
    tag->setAttribute(QStringLiteral("label"), QStringLiteral("E%1").arg(in.byte()));
    if (flags & 1)
        tag->setAttribute(QStringLiteral("visible"), QString::fromLatin1(kWords[in.below(4)]));
    if (flags & 2)
        tag->setAttribute(QStringLiteral("enabled"), QString::fromLatin1(kWords[in.below(4)]));
    if (flags & 4)
        tag->setAttribute(QStringLiteral("checked"), QString::fromLatin1(kWords[in.below(4)]));
    if (isMenu && (flags & 8))
        tag->setAttribute(QStringLiteral("data"), QStringLiteral("$d%1").arg(in.below(kDataNodes)));
    if (isMenu && (flags & 16))
        tag->setAttribute(QStringLiteral("checkedItems"), QStringLiteral("$d%1.checked").arg(in.below(kDataNodes)));
    if (isMenu) {
        const int children = in.below(5);
        for (int c = 0; c < children; ++c)
            tag->addChild(entry(in, depth + 1));
    }
    return tag;
}

Tag *markupMenu(Input &in)
{
    Tag *menu = MenuTag::createTag();
    menu->setName(QStringLiteral("menu"));
    menu->setAttribute(QStringLiteral("files"), QString::fromLatin1(kFiles[in.below(5)]));
    menu->setAttribute(QStringLiteral("fields"), QString::fromLatin1(kFields[in.below(5)]));
    const int entries = in.below(6);
    for (int i = 0; i < entries; ++i)
        menu->addChild(entry(in, 1));
    return menu;
}

// Visible tags below the parent, each maybe with a menu; every one is a candidate
// for the focus.
void tags(Input &in, Tag *parent, int depth, std::vector<UITag *> &all)
{
    const int count = depth < 4 ? in.below(3) + (depth == 0 ? 1 : 0) : 0;
    for (int i = 0; i < count; ++i) {
        auto *tag = new UITag;
        tag->setName(QStringLiteral("label"));
        parent->addChild(tag);
        all.push_back(tag);
        if (in.byte() & 1)
            tag->addChild(markupMenu(in));
        tags(in, tag, depth + 1, all);
    }
}

SVGWidget *layerWidget(const char *layer)
{
    SVGWidget *root = MainWidget::gpCanvas ? MainWidget::gpCanvas->rootWidget() : nullptr;
    const NodeRef<SVGDocument> document = root ? root->getDocument() : nullptr;
    auto *found = document ? static_cast<DOMElement *>(document->getElementById(layer)) : nullptr;
    SVGWidget *widget = found ? found->getForeignObjectWidget() : nullptr;
    SVGNode::deleteRef(found);
    return widget;
}

void checkPopups(MenuImplTag *softkeys)
{
    MenuImplTag *level1 = softkeys->getPopup();
    MenuImplTag *level2 = level1 ? level1->getPopup() : nullptr;
    check(!level1 || (level1->getLevel() == MenuImplTag::LEVEL_POPUP && !level1->isClosed()), "level 1");
    check(!level2 || (level2->getLevel() == MenuImplTag::LEVEL_SUBMENU && !level2->isClosed()), "level 2");
    check(!level2 || !level2->getPopup(), "a third level");
    check(layerWidget("popup0") == (level1 ? level1->existingWidget() : nullptr), "popup0 holds another widget");
    check(layerWidget("popup1") == (level2 ? level2->existingWidget() : nullptr), "popup1 holds another widget");
}

void tick()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    if (MainWidget *window = MainWidget::topInstance())
        window->slotTimeUpdate();
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz_menus";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    new QApplication(argc, argv); // kept for the process
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    static FuzzLink link;
    PlayerLink::install(&link);
    new MainWidget; // the first window, kept for the process
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    Input in(data, size);
    {
        DataNodes nodes(in);
        auto *view = new ViewTag;
        view->setName(QStringLiteral("view"));
        view->setId(QStringLiteral("fuzz"));
        if (in.byte() & 1)
            view->addChild(markupMenu(in));
        std::vector<UITag *> all;
        tags(in, view, 0, all);
        view->prepareToRun();
        if (!all.empty())
            view->setFocus(all[size_t(in.below(int(all.size())))]);
        auto *softkeys = new MenuImplTag(view, MenuImplTag::LEVEL_SOFTKEYS);
        view->setSoftkeys(softkeys);
        SVGWidget *bar = softkeys->getWidget();
        if (bar)
            MainWidget::topInstance()->setLayerWidget("layer1", bar, 0);
        for (int step = 0; bar && step < kMaxSteps && !in.done(); ++step) {
            const unsigned long key = kKeys[in.below(16)];
            const uint8_t flags = in.byte();
            MenuImplTag *target = softkeys;
            while (target->getPopup())
                target = target->getPopup();
            SVGWidget *widget = target->existingWidget();
            if (!widget)
                continue;
            TIRN::MMS::Event event;
            event.clear();
            const bool release = flags & 1;
            event.code = release ? TIRN::MMS::Event::KEYUP
                                 : (flags & 2 ? TIRN::MMS::Event::KEY_REPEAT : TIRN::MMS::Event::KEYDOWN);
            event.keyIdentifier = key;
            widget->propagateEvent(&event);
            if (release)
                checkPopups(softkeys);
            if (flags & 4)
                tick();
        }
        MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
        view->setSoftkeys(nullptr);
        delete softkeys;
        MenuReaper::flush();
        Tag::discard(view);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        MenuReaper::flush();
    }
    return 0;
}
