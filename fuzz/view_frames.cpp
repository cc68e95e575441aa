// Generated views in the player's windows: views with random "layered", "offset",
// "statusbar", "infoarea", "statusbarOn", "softkeysOn", "infoareaOn", "icon",
// "label" and the id "default", nested visible tags, opened (window choice and
// focused tag), shown, focused, refreshed, re-skinned, navigated back and forth and
// left in random order (out of stack order too), with the window's activity changed
// and frame ticks and keys between the steps.
//
// Checked after every step: no memory error (the sanitizers), no window on the stack
// whose owning view is gone, every live view's window on the stack or null, and the
// canvas in the top window.
//
// Input: a sequence of three-byte steps (operation, selector, extra).
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/uitag.h"
#include "ui/tags/viewtag.h"

#include "core/veskuri.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>

#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// The live views, by the destructor's report.
std::set<const void *> &liveViews()
{
    static std::set<const void *> views;
    return views;
}

class FuzzView : public ViewTag
{
public:
    FuzzView() { liveViews().insert(this); }
    ~FuzzView() override { liveViews().erase(this); }
};

class FuzzTag : public UITag
{
public:
    explicit FuzzTag(const char *name) { setName(QString::fromLatin1(name)); }
};

void setUp()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    static int argc = 1;
    static char name[] = "fuzz_view_frames";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    new QApplication(argc, argv); // kept for the process
    // The windows read "config.ini" from the working directory: a folder of our own
    // with the demo's screen size.
    static QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("config.ini")));
    if (config.open(QIODevice::WriteOnly))
        config.write("[debugging]\nscreen_width = 240\nscreen_height = 320\n");
    config.close();
    QDir::setCurrent(dir.path());
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    View::mDefaultCssFile.clear();
}

const char *const kSkins[] = {"view/statusbar.svg", "view/infoarea.svg", "status.png", "", "view/missing.svg"};
const char *const kWords[] = {"true", "TRUE", "false", "", "True"};
const char *const kOffsets[] = {"0", "12", "-3", "x", "99999999999"};

struct World
{
    std::vector<ViewTag *> history;   // shown in this order, the last on top
    std::vector<std::pair<QPointer<MainWidget>, const void *>> owners;

    bool alive(const ViewTag *view) const { return liveViews().count(view) != 0; }
    void forget(ViewTag *view) { history.erase(std::remove(history.begin(), history.end(), view), history.end()); }
};

ViewTag *makeView(FuzzReader &in)
{
    auto *view = new FuzzView;
    view->setName(QStringLiteral("view"));
    const uint8_t flags = in.byte();
    const uint8_t choice = in.byte();
    if (flags & 1)
        view->setId(QStringLiteral("default"));
    if (flags & 2)
        view->setAttribute(QStringLiteral("layered"), kWords[choice % 5]);
    if (flags & 4)
        view->setAttribute(QStringLiteral("offset"), kOffsets[(choice >> 3) % 5]);
    view->setAttribute(QStringLiteral("statusbar"), kSkins[choice % 5]);
    view->setAttribute(QStringLiteral("infoarea"), kSkins[(choice >> 2) % 5]);
    view->setAttribute(QStringLiteral("statusbarOn"), kWords[(flags >> 3) % 5]);
    view->setAttribute(QStringLiteral("softkeysOn"), kWords[(flags >> 4) % 5]);
    view->setAttribute(QStringLiteral("infoareaOn"), kWords[(flags >> 5) % 5]);
    view->setAttribute(QStringLiteral("infolabel"), "info");
    if (flags & 0x80)
        view->setAttribute(QStringLiteral("icon"), (choice & 1) ? "icon.png" : "");
    view->setAttribute(QStringLiteral("label"), (choice & 2) ? "Label" : "");
    // Nested visible tags: a chain or siblings, some made invisible.
    Tag *parent = view;
    const int children = in.byte() % 4;
    for (int i = 0; i < children; ++i) {
        auto *tag = new FuzzTag((choice >> i) & 1 ? "list" : "label");
        if ((flags >> i) & 1)
            tag->setAttribute(QStringLiteral("visible"), "false");
        parent->addChild(tag);
        if ((choice >> (i + 4)) & 1)
            parent = tag;
    }
    view->processImports();
    return view;
}

// A tag of the view (the view itself for 0).
UITag *tagOf(ViewTag *view, uint8_t index)
{
    std::vector<UITag *> tags = {view};
    for (size_t i = 0; i < tags.size(); ++i) {
        for (Tag *child : tags[i]->getChildren()) {
            if (auto *ui = dynamic_cast<UITag *>(child))
                tags.push_back(ui);
        }
    }
    return tags[index % tags.size()];
}

void leave(World &world, ViewTag *view)
{
    world.forget(view);
    view->hide();
    if (view->getMainWidget())
        ViewTag::markForDeletion(view);
    else
        Tag::discard(view); // nobody else would: no player here
}

void check(World &world)
{
    for (const auto &entry : world.owners) {
        MainWidget *window = entry.first;
        if (window && MainWidget::isInstance(window))
            fuzzCheck(liveViews().count(entry.second) != 0);
    }
    for (ViewTag *view : world.history) {
        MainWidget *window = view->getMainWidget();
        fuzzCheck(!window || MainWidget::isInstance(window));
    }
    if (MainWidget *top = MainWidget::topInstance()) {
        fuzzCheck(MainWidget::gpCanvas != nullptr);
        fuzzCheck(MainWidget::gpCanvas->parentWidget() == top);
    }
}

void sendKey(int key, bool press)
{
    if (!MainWidget::gpCanvas)
        return;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(MainWidget::gpCanvas, &event);
}

const int kKeys[] = {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_F9, Qt::Key_F11, Qt::Key_F3, Qt::Key_0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    FuzzReader in(data, size);
    World world;
    for (int steps = 0; !in.done() && steps < 120; ++steps) {
        const uint8_t op = in.byte();
        const uint8_t selector = in.byte();
        const uint8_t extra = in.byte();
        ViewTag *some = world.history.empty() ? nullptr : world.history[selector % world.history.size()];
        switch (op % 10) {
        case 0:
        case 1: {
            ViewTag *view = makeView(in);
            view->prepareToRunLocal();
            if (view->ownsWindow())
                world.owners.emplace_back(view->getMainWidget(), view);
            if (!world.history.empty())
                world.history.back()->hide();
            view->show();
            world.history.push_back(view);
            break;
        }
        case 2: // back: the top view leaves, the one below shows again
            if (!world.history.empty()) {
                leave(world, world.history.back());
                if (!world.history.empty())
                    world.history.back()->show();
            }
            break;
        case 3: // a view leaves out of order
            if (some)
                leave(world, some);
            break;
        case 4:
            if (MainWidget *top = MainWidget::topInstance()) {
                if (extra & 1) {
                    QApplication::setActiveWindow(top);
                } else {
                    QApplication::setActiveWindow(nullptr);
                    QEvent deactivation(QEvent::WindowDeactivate);
                    QCoreApplication::sendEvent(top, &deactivation);
                }
            }
            break;
        case 5:
            if (some)
                some->setFocus(extra & 0x80 ? nullptr : tagOf(some, extra));
            break;
        case 6:
            if (some) {
                if (extra & 1)
                    some->setDirty("skin");
                if (extra & 2)
                    some->reloadTag();
                some->refresh();
            }
            break;
        case 7: {
            const int key = kKeys[selector % (sizeof kKeys / sizeof kKeys[0])];
            sendKey(key, true);
            sendKey(key, false);
            break;
        }
        default:
            QCoreApplication::sendPostedEvents(nullptr, 0);
            if (MainWidget *top = MainWidget::topInstance())
                top->slotTimeUpdate();
            if (MainWidget::gpCanvas && (extra & 1))
                MainWidget::gpCanvas->grab(QRect(0, 0, 240, 320));
            break;
        }
        check(world);
    }
    // Everything leaves, newest first, and the windows go.
    while (!world.history.empty())
        leave(world, world.history.back());
    while (MainWidget::instanceCount() > 0)
        MainWidget::deleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fuzzCheck(liveViews().empty());
    fuzzCheck(ViewTag::gpStatusBar == nullptr);
    return 0;
}
