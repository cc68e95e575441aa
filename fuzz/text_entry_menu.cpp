// The editor's "Text Entry" submenu under random states: a view with one to three
// editors (text or date, modal editing on or off, "readOnly" of any text and case,
// with or without ids), a primary soft key that opens options and a secondary one;
// a view context with or without a "viewId" (naming the view, or nothing);
// collecting tags with and without a "textentry" child built into for random groups;
// then random presses and releases of the menu keys (the soft keys, arrows, select,
// KEY_CLEAR, KEY_END), modal editing switched and the view context changed between
// them, with frame ticks.
//
// Checked: a submenu is added exactly when the editor's conditions hold and the view
// context names the live view; no collecting tag gets a second "textentry" child;
// EditorTag::gpTextEntryMenu is null or a live menu tag at every step (it is read,
// so the sanitizer sees a stale one) and null once every menu model is gone; no
// memory error or leak.
//
// Input: the view's description (bytes read as choices), then two-byte steps.
#include "fuzz_support.h"

#include "player/document/playerlink.h"
#include "player/document/vocabulary.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/tags/editor/textentrymenu.h"
#include "ui/tags/editortag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "core/memnode.h"
#include "core/veskuri.h"
#include "svg/namespaces/core/events/event.h"

#include "zapplication.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxSteps = 64;

const char *const kReadOnly[] = {"true", "TRUE", "True", "tRuE", "false", "", "yes", " true"};
const char *const kGroups[] = {"primary", "secondary", "Primary", ""};
const unsigned long kKeys[] = {0x1038, 0x103A, 0x1012, 0x1013, 0x1014, 0x1015, 0x1031, 0x1032, 0x1004, '1'};

class FuzzLink : public PlayerLink
{
public:
    Node *currentViewContext() override { return mContext.nodeValue(); }
    variant mContext;
};

FuzzLink &link()
{
    static FuzzLink theLink;
    return theLink;
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "text_entry_menu: %s\n", what);
        std::abort();
    }
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz_text_entry_menu";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    new ZApplication(argc, argv); // kept for the process
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    PlayerLink::install(&link());
    new MainWidget; // the first window, kept for the process
}

Tag *menuEntry(const char *element, const QString &group, const char *label)
{
    Tag *entry = MenuTag::createTag();
    entry->setName(QString::fromLatin1(element));
    if (!group.isEmpty())
        entry->setAttribute(ATTR_GROUP, group);
    entry->setAttribute(ATTR_LABEL, QString::fromLatin1(label));
    return entry;
}

// The view's soft keys: the primary one opens options (Send, and a "menu" More with
// one entry, when the input says so), the secondary one a single entry.
Tag *softkeyMenu(FuzzReader &in)
{
    Tag *menu = menuEntry("menu", QString(), "");
    menu->setAttribute(QStringLiteral("files"), QStringLiteral("menu/softkeys.svg; menu/popup.svg; menu/submenu.svg"));
    menu->setAttribute(QStringLiteral("fields"), QStringLiteral("label=0;ev:more=2"));
    Tag *primary = menuEntry(in.byte() & 1 ? "menu" : "menuItem", QStringLiteral("primary"), "Options");
    primary->addChild(menuEntry("menuItem", QString(), "Send"));
    if (in.byte() & 1) {
        Tag *more = menuEntry("menu", QString(), "More");
        more->addChild(menuEntry("menuItem", QString(), "Later"));
        primary->addChild(more);
    }
    menu->addChild(primary);
    Tag *secondary = menuEntry("menu", QStringLiteral("secondary"), "Back");
    secondary->addChild(menuEntry("menuItem", QString(), "Discard"));
    menu->addChild(secondary);
    return menu;
}

EditorTag *editorTag(FuzzReader &in, int index)
{
    auto *editor = static_cast<EditorTag *>(EditorTag::createTag());
    editor->setName(QStringLiteral("editor"));
    const uint8_t flags = in.byte();
    if (flags & 1)
        editor->setId(QStringLiteral("e%1").arg(index));
    if (flags & 2) {
        editor->setAttribute(ATTR_TYPE, QStringLiteral("date"));
        editor->setAttribute(QStringLiteral("file"), QStringLiteral("picker/picker.svg"));
        editor->setAttribute(ATTR_DATA, QStringLiteral("01/02/2026"));
    } else {
        editor->setAttribute(QStringLiteral("file"), QStringLiteral("editor/editor.svg"));
        editor->setAttribute(ATTR_DATA, QStringLiteral("Hi"));
    }
    if (flags & 4)
        editor->setAttribute(QStringLiteral("readOnly"), QString::fromLatin1(kReadOnly[in.byte() % 8]));
    return editor;
}

// The view context: none, one without "viewId", one naming the view, or one naming
// nothing. Answers whether it names the live view.
bool setContext(FuzzReader &in, ViewTag *view)
{
    const int kind = in.byte() % 4;
    link().mContext = kind == 0 ? variant() : variant(static_cast<Node *>(new MemNode(QStringLiteral("vc"))));
    Node *context = link().mContext.nodeValue();
    if (kind >= 2) {
        context->setNativeProperty(VC_VIEWID, variant(kind == 2 ? QStringLiteral("fuzz") : QStringLiteral("gone")));
        context->setNativeProperty(QStringLiteral("fuzz"), view->getNodeV());
    }
    return kind == 2;
}

bool conditionsHold(EditorTag *editor, const QString &group)
{
    auto *widget = dynamic_cast<EditorWidget *>(editor->existingWidget());
    return !editor->isDate() && widget && widget->isModalEditing() && group == QLatin1String("primary") &&
           editor->getAttribute(QStringLiteral("readOnly"), true).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0;
}

int textEntryChildren(Tag *items)
{
    int count = 0;
    for (Tag *child : items->getChildren())
        count += child->getAttribute(ATTR_ID, false) == textentry::kMenuId ? 1 : 0;
    return count;
}

// Reading the global's name makes the sanitizer report a deleted menu.
void touchGlobal()
{
    if (MenuImplTag *menu = EditorTag::gpTextEntryMenu)
        check(menu->getName() == QLatin1String("menu"), "the global names no menu");
}

// A build into a fresh collecting tag (seeded with a "textentry" child or not).
void buildDirectly(FuzzReader &in, EditorTag *editor, bool liveView)
{
    const QString group = QString::fromLatin1(kGroups[in.byte() % 4]);
    MenuItems items;
    const bool seeded = in.byte() & 1;
    if (seeded) {
        Tag *taken = Tag::createTag();
        taken->setId(textentry::kMenuId);
        items.addChild(taken);
    }
    editor->augmentMenu(group, &items);
    const bool added = items.count() == 1;
    check(added == (!seeded && liveView && conditionsHold(editor, group)), "a submenu added against the rules");
    check(textEntryChildren(&items) <= 1, "two textentry children");
    editor->augmentMenu(group, &items);
    check(textEntryChildren(&items) <= 1, "a second textentry child");
    touchGlobal();
}

void sendKey(MenuImplTag *softkeys, unsigned long key, uint8_t flags)
{
    MenuImplTag *target = softkeys;
    while (target->getPopup())
        target = target->getPopup();
    SVGWidget *widget = target->existingWidget();
    if (!widget)
        return;
    TIRN::MMS::Event event;
    event.clear();
    event.code = flags & 1 ? TIRN::MMS::Event::KEYUP : TIRN::MMS::Event::KEYDOWN;
    event.keyIdentifier = key;
    widget->propagateEvent(&event);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    FuzzReader in(data, size);
    auto *view = new ViewTag;
    view->setName(QStringLiteral("view"));
    view->setId(QStringLiteral("fuzz"));
    view->addChild(softkeyMenu(in));
    std::vector<EditorTag *> editors;
    const int count = 1 + in.byte() % 3;
    for (int i = 0; i < count; ++i) {
        editors.push_back(editorTag(in, i));
        view->addChild(editors.back());
    }
    view->prepareToRun();
    view->setFocus(editors[size_t(in.byte() % count)]);
    for (EditorTag *editor : editors) {
        if (auto *widget = dynamic_cast<EditorWidget *>(editor->existingWidget()))
            widget->setModalEditing(in.byte() & 1);
    }
    bool liveView = setContext(in, view);
    for (EditorTag *editor : editors)
        buildDirectly(in, editor, liveView);

    auto *softkeys = new MenuImplTag(view, MenuImplTag::LEVEL_SOFTKEYS);
    view->setSoftkeys(softkeys);
    if (SVGWidget *bar = softkeys->getWidget())
        MainWidget::topInstance()->setLayerWidget("layer1", bar, 0);
    for (int step = 0; step < kMaxSteps && !in.done(); ++step) {
        const uint8_t choice = in.byte();
        const uint8_t flags = in.byte();
        if (choice % 8 == 7) {
            EditorTag *editor = editors[size_t(flags % count)];
            if (auto *widget = dynamic_cast<EditorWidget *>(editor->existingWidget()))
                widget->setModalEditing(!widget->isModalEditing());
        } else if (choice % 16 == 6) {
            liveView = setContext(in, view);
        } else if (choice % 16 == 14) {
            buildDirectly(in, editors[size_t(flags % count)], liveView);
        } else {
            sendKey(softkeys, kKeys[choice % 10], flags);
        }
        touchGlobal();
        if (flags & 4) {
            QCoreApplication::sendPostedEvents(nullptr, 0);
            if (MainWidget *window = MainWidget::topInstance())
                window->slotTimeUpdate();
            touchGlobal();
        }
    }
    MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
    view->setSoftkeys(nullptr);
    delete softkeys;
    MenuReaper::flush();
    check(EditorTag::gpTextEntryMenu == nullptr, "the global outlived the menu models");
    link().mContext = variant();
    Tag::discard(view);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    MenuReaper::flush();
    return 0;
}
