#include "ui/tags/menus/menuimpltag.h"

#include "player/css/css.h"
#include "ui/core/mainwidget.h"
#include "ui/core/widgets/menuwidget.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "core/logmgr.h"

namespace {

const QString kMenu = QStringLiteral("menu");
const QString kFiles = QStringLiteral("files");
const QString kGroup = QStringLiteral("group");
const QString kVisible = QStringLiteral("visible");
const QString kFalse = QStringLiteral("false");

// The outermost tag from the focus up that has a "menu" child: that child.
Tag *outermostMarkupMenu(Tag *focused)
{
    Tag *found = nullptr;
    for (Tag *walk = focused; walk; walk = walk->getParent()) {
        if (Tag *menu = walk->findChildTag(kMenu))
            found = menu;
    }
    return found;
}

// The names of a "files" list, which ";", spaces and control characters separate.
QStringList fileNames(const QString &list)
{
    QStringList names;
    int start = -1;
    for (int i = 0; i <= list.size(); ++i) {
        const bool separator = i == list.size() || list[i] == QLatin1Char(';') || list[i].unicode() <= 0x20;
        if (!separator && start < 0) {
            start = i;
        } else if (separator && start >= 0) {
            names.append(list.mid(start, i - start));
            start = -1;
        }
    }
    return names;
}

bool hasVisibleChild(Tag *entry)
{
    for (Tag *child : entry->getChildren()) {
        if (MenuImplDM::isMenuEntry(child) && child->getAttribute(kVisible, true) != kFalse)
            return true;
    }
    return false;
}

} // namespace

MenuImplTag::MenuImplTag(ViewTag *view, MenuLevel level, Tag *entry, unsigned long x, unsigned long y,
                         unsigned long z)
    : mView(view), mEntry(entry), mLevel(level), mX(quint32(x)), mY(quint32(y)), mZ(quint32(z))
{
    setName(QStringLiteral("menuImpl"));
}

MenuImplTag::~MenuImplTag()
{
    // The soft keys are not refreshed: their menu may be the one going.
    if (mPopup)
        mPopup->close(false);
}

MenuImplTag *MenuImplTag::getOpener() const
{
    return dynamic_cast<MenuImplTag *>(mParent);
}

MenuImplTag *MenuImplTag::getOutermost()
{
    MenuImplTag *menu = this;
    while (MenuImplTag *opener = menu->getOpener())
        menu = opener;
    return menu;
}

MenuWidget *MenuImplTag::menuWidget() const
{
    return dynamic_cast<MenuWidget *>(mWidget);
}

const char *MenuImplTag::layerName() const
{
    switch (mLevel) {
    case LEVEL_SOFTKEYS:
        return nullptr;
    case LEVEL_POPUP:
        return "popup0";
    default:
        return "popup1";
    }
}

QString MenuImplTag::getAttribute(const QString &name, bool evaluate)
{
    if (!mMarkupMenu)
        mMarkupMenu = getVESKTag(mEntry);
    return mMarkupMenu ? mMarkupMenu->getAttribute(name, evaluate) : QString();
}

Tag *MenuImplTag::getVESKTag(Tag *entry)
{
    MenuItems *generated = nullptr;
    const QString group = entry ? entry->getAttribute(kGroup, true) : QString();
    MenuItems *items = MenuImplDM::getMenuItems(mView ? mView->getFocused() : nullptr, int(mLevel), group,
                                                entry, generated);
    // Mend: the first entry that exists decides (a level-0 menu without a primary
    // soft key starts with a null entry), and the entries made for the lookup go
    // with the lists instead of leaking.
    // An entry that a tag's augmentMenu made under the lookup's own container is
    // declared by none and goes with the container: it never decides.
    Tag *declaring = nullptr;
    for (Tag *candidate : items->entries()) {
        if (candidate && candidate->getParent() != items) {
            declaring = candidate->getParent();
            break;
        }
    }
    // An entry made from data answers its holder, which is no "menu" element but
    // keeps the markup's attributes all the same.
    delete generated;
    delete items;
    return declaring;
}

QString MenuImplTag::getMenuTemplates()
{
    CSS *css = mView ? mView->getCSS() : nullptr;
    if (!css)
        return QString();
    return css->findProperty("menu", nullptr, nullptr, "files");
}

QString MenuImplTag::getFile()
{
    UITag *focused = mView ? mView->getFocused() : nullptr;
    if (!focused)
        return QString();
    Tag *markup = outermostMarkupMenu(focused);
    const QString list = markup ? markup->getAttribute(kFiles, true) : getMenuTemplates();
    const QStringList names = fileNames(list);
    if (names.isEmpty()) {
        VLOG_ERROR(QStringLiteral("No template for menus"));
        return QString();
    }
    return names.value(int(mLevel), names.last());
}

SVGWidget *MenuImplTag::makeWidget(const char *file)
{
    auto *widget = new MenuWidget(file);
    widget->setTag(this);
    return widget;
}

void MenuImplTag::initializeWidget()
{
    UITag::initializeWidget();
    QString shortcuts;
    bool wrap = false;
    bool infinite = false;
    readUIControls(shortcuts, wrap, infinite);
    auto *widget = menuWidget();
    if (!widget)
        return;
    widget->setKeyTranslator(createKeyTranslator());
    widget->setEnableShortcuts(shortcuts);
    widget->setWrapStyle(wrap, infinite);
}

SVGDataModel *MenuImplTag::createModel()
{
    return new MenuImplDM(this, mView ? mView->getFocused() : nullptr, mEntry);
}

SVGWidget *MenuImplTag::getWidget()
{
    if (!mWidget && mView && mView->getFocused()) {
        UITag::getWidget();
        if (mLevel != LEVEL_SOFTKEYS) {
            if (MenuWidget *widget = menuWidget())
                widget->setPosition(0, 0);
        }
    }
    return mWidget;
}

MainWidget *MenuImplTag::topWindow()
{
    if (MainWidget *top = MainWidget::topInstance())
        return top;
    return MainWidget::createInstance();
}

void MenuImplTag::popup(Tag *entry)
{
    if (!entry || mClosed || mLevel >= LEVEL_SUBMENU)
        return;
    if (!hasVisibleChild(entry) && !MenuImplDM::retrieveDataNode(entry))
        return;
    if (mPopup)
        mPopup->hide();
    const bool fromPopup = mLevel == LEVEL_POPUP;
    auto *opened = new MenuImplTag(mView, MenuLevel(mLevel + 1), entry, fromPopup ? mX : 0, fromPopup ? mY : 0,
                                   fromPopup ? mZ : 0);
    opened->mParent = this;
    mPopup = opened;
    SVGWidget *widget = opened->getWidget();
    topWindow()->setLayerWidget(opened->layerName(), widget, 0);
    if (mLevel == LEVEL_SOFTKEYS && mView)
        mView->refreshSoftkeys();
}

void MenuImplTag::hide()
{
    close(true);
}

void MenuImplTag::close(bool refreshSoftkeys)
{
    if (mLevel == LEVEL_SOFTKEYS || mClosed)
        return;
    mClosed = true;
    if (mPopup)
        mPopup->close(false);
    if (MainWidget *top = MainWidget::topInstance())
        top->setLayerWidget(layerName(), nullptr, 0);
    if (MenuImplTag *opener = getOpener()) {
        if (opener->mPopup == this)
            opener->mPopup = nullptr;
    }
    mParent = nullptr;
    if (refreshSoftkeys && mView)
        mView->refreshSoftkeys();
    retire();
}

void MenuImplTag::retire()
{
    // Mend: the popup is closed from its own widget's key handling and from its
    // model's select; it is deleted (with widget and model) once those returned.
    MenuImplTag *self = this;
    MenuReaper::later([self] { delete self; });
}

void MenuImplTag::setFocusedIndexInMenu(unsigned long index)
{
    if (mPopup && !mPopup->mClosed) {
        mPopup->setFocusedIndexInMenu(index);
        return;
    }
    if (mLevel == LEVEL_SOFTKEYS)
        return;
    auto *model = dynamic_cast<MenuImplDM *>(getDataModel());
    if (!model)
        return;
    Tag *holder = nullptr;
    Node *node = model->isFocusedItemDynamic(index, holder);
    if (auto *menuTag = dynamic_cast<MenuTag *>(holder); menuTag && node)
        menuTag->setFocusedNode(node);
}
