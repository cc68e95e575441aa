// The menu widget's handle, its model refresh and its keys.
#include "ui/core/widgets/menuwidget.h"

#include "ui/core/keys/keys.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "svg/namespaces/core/host/mmgevents.h"

using TIRN::MMS::Event;
using namespace Keys;

namespace {


const QString kSelect = QStringLiteral("select");
const QString kEnabled = QStringLiteral("enabled");

const char *pressSound(bool leaf)
{
    return leaf ? "select" : "child_menu";
}

} // namespace

// ---- the handle ----

MenuWidget::MenuWidget(const char *fileName) : ListWidget(fileName)
{
    mClassName = "MenuWidget";
    delete mImpl;
    mImpl = new MenuWidgetImpl;
}

MenuWidget::~MenuWidget() = default;

SVGWidgetImpl *MenuWidget::makeImpl() const
{
    return new MenuWidgetImpl;
}

MenuWidgetImpl *MenuWidget::menuImpl() const
{
    return dynamic_cast<MenuWidgetImpl *>(mImpl);
}

void MenuWidget::recreate(const char *fileName)
{
    MenuImplTag *tag = getTag();
    ListWidget::recreate(fileName);
    if (MenuWidgetImpl *impl = menuImpl())
        impl->mpMenuTag = tag;
}

void MenuWidget::setTag(UITag *tag)
{
    if (MenuWidgetImpl *impl = menuImpl())
        impl->mpMenuTag = dynamic_cast<MenuImplTag *>(tag);
}

MenuImplTag *MenuWidget::getTag() const
{
    MenuWidgetImpl *impl = menuImpl();
    return impl ? impl->mpMenuTag : nullptr;
}

void MenuWidget::setPosition(unsigned long x, unsigned long y)
{
    if (MenuWidgetImpl *impl = menuImpl())
        impl->setPosition(x, y);
}

// ---- the implementation ----

MenuWidgetImpl::MenuWidgetImpl() = default;

MenuWidgetImpl::~MenuWidgetImpl() = default;

void MenuWidgetImpl::refresh()
{
    // The first binding, as the widget is realized, uses the model its tag has
    // just made: another one would gather the same entries again.
    if (mpMenuTag && mRealized) {
        // Mend: the model being replaced may be the one whose select is running
        // (a popup opened or closed from it refreshes the soft keys): it is deleted
        // later, from the event loop.
        SVGDataModel *old = mModel;
        ViewTag *view = mpMenuTag->getView();
        setDataModel(new MenuImplDM(mpMenuTag, view ? view->getFocused() : nullptr, mpMenuTag->getEntry()));
        if (old)
            MenuReaper::later([old] { delete old; });
    }
    ListWidgetImpl::refresh();
}

// Whether the code that just ran closed or deleted this menu: the key handling
// then touches nothing of it any more.
bool MenuWidgetImpl::menuGone(const std::weak_ptr<char> &alive) const
{
    return alive.expired() || !mpMenuTag || mpMenuTag->isClosed();
}

int MenuWidgetImpl::handleKeyEvent(Event *event)
{
    auto *model = dynamic_cast<MenuImplDM *>(mModel);
    if (!event || !model || !mpMenuTag)
        return 0;
    const unsigned long key = event->keyIdentifier;
    const bool pressed = event->code != Event::KEYUP;
    if (!pressed)
        mbArmed = false;
    if (key == KEY_CLEAR && !pressed) {
        mpMenuTag->hide();
        return 1;
    }
    if (key == KEY_END) {
        // Mend: the end key reaches the view once per stroke, on its release,
        // through the model (the view widget does the same for unconsumed keys).
        model->endkey(quint32(mCurrentIndex), pressed ? 1 : 0, event);
        return 1;
    }
    if (mpMenuTag->getLevel() == MenuImplTag::LEVEL_SOFTKEYS)
        return handleSoftkey(model, key, pressed);
    return handlePopupKey(model, key, pressed, event);
}

int MenuWidgetImpl::handleSoftkey(MenuImplDM *model, unsigned long key, bool pressed)
{
    if (key != KEY_LSK && key != KEY_RSK)
        return 0;
    const unsigned long index = key == KEY_LSK ? 0 : 1;
    armWithSound(pressed, pressSound(model->isLeaf(index)));
    const std::weak_ptr<char> alive = mAlive;
    const MenuImplTag *shown = mpMenuTag->getPopup();
    const quint64 bindings = mBindings;
    model->select(index, pressed ? 1 : 0);
    if (alive.expired())
        return 1;
    // A popup the key opened had the view refresh this bar as it opened, the
    // last thing the key did: binding its labels again would set each once more.
    const bool opened = mpMenuTag->getPopup() && mpMenuTag->getPopup() != shown;
    if (!opened || mBindings == bindings)
        ListWidgetImpl::refresh();
    return 1;
}

void MenuWidgetImpl::armWithSound(bool pressed, const char *sound)
{
    if (!pressed || mbArmed)
        return;
    playSound(sound);
    mbArmed = true;
}

void MenuWidgetImpl::highlightOutermost(MenuImplTag *outermost, bool pressed, unsigned long softkey)
{
    if (MenuWidget *bar = outermost ? outermost->menuWidget() : nullptr)
        bar->highlightSK(pressed ? 1 : 0, softkey);
}

int MenuWidgetImpl::handlePopupKey(MenuImplDM *model, unsigned long key, bool pressed, Event *event)
{
    const std::weak_ptr<char> alive = mAlive;
    MenuImplTag *outermost = mpMenuTag->getOutermost();
    if (key == KEY_LEFT || key == KEY_RSK) {
        if (key == KEY_RSK)
            highlightOutermost(outermost, pressed, 1);
        armWithSound(pressed, "parent_menu");
        if (!pressed)
            mpMenuTag->hide();
        return 1;
    }
    if (key != KEY_RIGHT && key != kSelectKey && key != KEY_LSK) {
        if (key >= '0' && key <= '9' && mbEnableShortcuts)
            return handleShortcut(model, key, pressed);
        return ListWidgetImpl::handleKeyEvent(event);
    }
    const unsigned long index = quint32(mCurrentIndex);
    armWithSound(pressed, pressSound(model->isLeaf(index)));
    if (key == KEY_LSK)
        highlightOutermost(outermost, pressed, 0);
    if (key == KEY_RIGHT) {
        Tag *entry = model->entryAt(index);
        if (!pressed && entry && entry->getName() == QLatin1String("menu") &&
            entry->getAttribute(kEnabled, true) != QLatin1String("false")) {
            entry->executeHandler(kSelect, false);
            if (menuGone(alive))
                return 1;
        }
        model->openSubMenu(index, pressed ? 1 : 0);
    } else {
        model->select(index, pressed ? 1 : 0);
    }
    if (menuGone(alive))
        return 1;
    if (outermost->getPopup())
        ListWidgetImpl::refresh();
    return 1;
}

int MenuWidgetImpl::handleShortcut(MenuImplDM *model, unsigned long key, bool pressed)
{
    const unsigned long index = key == '0' ? 9 : key - '1';
    if (pressed) {
        armWithSound(true, pressSound(model->isLeaf(index)));
        return 1;
    }
    const std::weak_ptr<char> alive = mAlive;
    model->focus(index);
    model->select(index, 1);
    if (menuGone(alive))
        return 1;
    ListWidgetImpl::refresh();
    model->select(index, 0);
    return 1;
}
