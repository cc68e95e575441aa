#include "ui/tags/models/menuimpldm.h"

#include "player/player.h"
#include "ui/core/keys/keys.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menutag.h"
#include "ui/tags/viewtag.h"

#include "core/node.h"

namespace {

const QString kMenu = QStringLiteral("menu");
const QString kMenuItem = QStringLiteral("menuItem");
const QString kGroup = QStringLiteral("group");
const QString kLabel = QStringLiteral("label");
const QString kEnabled = QStringLiteral("enabled");
const QString kVisible = QStringLiteral("visible");
const QString kChecked = QStringLiteral("checked");
const QString kData = QStringLiteral("data");
const QString kCheckedItems = QStringLiteral("checkedItems");
const QString kFields = QStringLiteral("fields");
const QString kSelect = QStringLiteral("select");
const QString kFalse = QStringLiteral("false");
const QString kTrue = QStringLiteral("true");
const QString kPrimary = QStringLiteral("primary");
const QString kSecondary = QStringLiteral("secondary");

bool isFalse(Tag *tag, const QString &name)
{
    return tag->getAttribute(name, true) == kFalse;
}

bool isMenuElement(const Tag *tag)
{
    return tag && tag->getName() == kMenu;
}

// Appends each entry under the entry whose evaluated "visible" is not "false".
void appendVisibleChildren(Tag *entry, MenuItems *items)
{
    for (Tag *child : entry->getChildren()) {
        if (MenuImplDM::isMenuEntry(child) && !isFalse(child, kVisible))
            items->append(child);
    }
}

// Whether the first entry under the entry (handlers aside) is a "menuItem".
bool firstEntryIsItem(Tag *entry)
{
    for (Tag *child : entry->getChildren()) {
        if (MenuImplDM::isMenuEntry(child))
            return child->getName() == kMenuItem;
    }
    return false;
}

// The children of an entry, or the entries made from its data.
void appendEntriesOf(Tag *entry, MenuItems *items, MenuItems *generated)
{
    if (Node *data = MenuImplDM::retrieveDataNode(entry)) {
        MenuImplDM::appendMenuData(items, data, MenuImplDM::retrieveAttrExprNode(entry, kCheckedItems), entry,
                                   generated);
        return;
    }
    appendVisibleChildren(entry, items);
}

// A property of a data node as text; null when the node has no such value.
QString nodeText(Node *node, const QString &name)
{
    const variant value = node->getNativeProperty(name);
    if (value.type() == VARIANT_TYPE_NULL || value.type() == VARIANT_TYPE_INVALID)
        return QString();
    return value.toString();
}

} // namespace

const FieldMapping MenuImplDM::kStaticRows[4] = {
    {FieldMapping::kEvent, const_cast<char *>("___v_ListDM"), const_cast<char *>("item"), 0},
    {FieldMapping::kEvent, const_cast<char *>("___e_ListDM"), const_cast<char *>("item"), 0},
    {FieldMapping::kEvent, const_cast<char *>("___s_ListDM"), const_cast<char *>("item"), 0},
    {FieldMapping::kEvent, const_cast<char *>("___c_ListDM"), const_cast<char *>("item"), 0},
};

// ---- MenuItems ----

MenuItems::MenuItems() = default;

MenuItems::~MenuItems()
{
    qDeleteAll(mAdopted);
}

void MenuItems::append(Tag *entry)
{
    mEntries.append(entry);
}

void MenuItems::adopt(MenuDataEntry *entry)
{
    if (!entry)
        return;
    mEntries.append(entry);
    mAdopted.append(entry);
}

bool MenuItems::isAdopted(const Tag *entry) const
{
    for (const MenuDataEntry *adopted : mAdopted) {
        if (adopted == entry)
            return true;
    }
    return false;
}

QList<MenuDataEntry *> MenuItems::takeAdopted()
{
    QList<MenuDataEntry *> taken;
    taken.swap(mAdopted);
    return taken;
}

// ---- MenuImplDM ----

MenuImplDM::MenuImplDM(MenuImplTag *menu, UITag *focused, Tag *entry)
    : TagDM(menu), mMenu(menu), mFocused(focused)
{
    const int level = menu ? int(menu->getLevel()) : 0;
    Tag *from = focused;
    // An options popup collects around the view's current focus.
    if (level == MenuImplTag::LEVEL_POPUP && menu && menu->getView() && menu->getView()->getFocused())
        from = menu->getView()->getFocused();
    const QString group = entry ? entry->getAttribute(kGroup, true) : QString();
    mItems = getMenuItems(from, level, group, entry, mGenerated);
}

MenuImplDM::~MenuImplDM()
{
    delete mGenerated;
    delete mItems;
}

MenuItems *MenuImplDM::getMenuItems(Tag *focused, int level, const QString &group, Tag *entry,
                                    MenuItems *&generated)
{
    auto *items = new MenuItems;
    generated = new MenuItems;
    if (level == MenuImplTag::LEVEL_SOFTKEYS) {
        items->append(getSoftkeyTag(focused, kPrimary));
        items->append(getSoftkeyTag(focused, kSecondary));
    } else if (level == MenuImplTag::LEVEL_POPUP) {
        getLevel1MenuItems(focused, group, items, generated);
    } else if (level == MenuImplTag::LEVEL_SUBMENU && entry) {
        if (Node *data = retrieveDataNode(entry)) {
            appendMenuData(items, data, retrieveAttrExprNode(entry, kCheckedItems), entry, generated);
        } else if (firstEntryIsItem(entry)) {
            appendVisibleChildren(entry, items);
        }
    }
    return items;
}

void MenuImplDM::getLevel1MenuItems(Tag *tag, const QString &group, MenuItems *items, MenuItems *generated)
{
    // The ancestors first, root outermost: walked without recursion, deep trees
    // included.
    QList<Tag *> chain;
    for (Tag *walk = tag; walk; walk = walk->getParent())
        chain.prepend(walk);
    for (Tag *link : std::as_const(chain)) {
        if (Tag *menu = link->findChildTag(kMenu)) {
            for (Tag *child : menu->getChildren()) {
                if (child->getAttribute(kGroup, true) == group)
                    appendEntriesOf(child, items, generated);
            }
        }
        if (link->getFlags() & Tag::kFlagVisible)
            static_cast<UITag *>(link)->augmentMenu(group, items);
    }
}

Tag *MenuImplDM::getSoftkeyTag(Tag *tag, const QString &group)
{
    for (Tag *walk = tag; walk; walk = walk->getParent()) {
        Tag *menu = walk->findChildTag(kMenu);
        if (!menu)
            continue;
        for (Tag *child : menu->getChildren()) {
            if (child->getAttribute(kGroup, true) == group)
                return isFalse(child, kVisible) ? nullptr : child;
        }
    }
    return nullptr;
}

variant MenuImplDM::getSoftkeyLabel(Tag *tag, const QString &group)
{
    for (Tag *walk = tag; walk; walk = walk->getParent()) {
        Tag *menu = walk->findChildTag(kMenu);
        if (!menu)
            continue;
        for (Tag *child : menu->getChildren()) {
            if (child->getAttribute(kGroup, true) == group)
                return variant(child->getAttribute(kLabel, true));
        }
    }
    return VARIANT_NULL;
}

void MenuImplDM::appendMenuData(MenuItems *items, Node *data, Node *checked, Tag *holder, MenuItems *generated)
{
    if (!data)
        return;
    const int count = data->getChildCount();
    for (int i = 0; i < count; ++i) {
        const variant child = data->getChild(i);
        Node *node = child.nodeValue();
        if (!node || !isNodeVisible(node))
            continue;
        auto *entry = new MenuDataEntry(holder);
        entry->setId(nodeText(node, QStringLiteral("id")));
        entry->setAttribute(kLabel, nodeText(node, kLabel));
        const QString enabled = nodeText(node, kEnabled);
        entry->setAttribute(kEnabled, enabled.isNull() ? kTrue : enabled);
        entry->setAttribute(kChecked, node == checked ? kTrue : kFalse);
        items->adopt(entry);
        if (generated)
            generated->append(entry);
    }
}

Node *MenuImplDM::retrieveAttrExprNode(Tag *tag, const QString &name)
{
    if (!tag || tag->getAttributeExpr(name).isNull())
        return nullptr;
    // The attribute keeps the evaluated value (and its reference) alive.
    return tag->getAttributeV(name, true).nodeValue();
}

Node *MenuImplDM::retrieveDataNode(Tag *tag)
{
    Node *data = retrieveAttrExprNode(tag, kData);
    if (!data)
        return nullptr;
    return retrieveVisibleNodeAt(data, 0) ? data : nullptr;
}

Node *MenuImplDM::retrieveVisibleNodeAt(Node *node, unsigned long index)
{
    if (!node)
        return nullptr;
    const int count = node->getChildCount();
    unsigned long seen = 0;
    for (int i = 0; i < count; ++i) {
        Node *child = node->getChild(i).nodeValue();
        if (!child || !isNodeVisible(child))
            continue;
        if (seen++ == index)
            return child;
    }
    return nullptr;
}

bool MenuImplDM::isMenuEntry(const Tag *tag)
{
    // Mend: a "menu" entry also holds its own handlers ("select" runs when KEY_RIGHT
    // opens it); only "menu" and "menuItem" children are entries, so a handler never
    // shows as a blank entry nor makes an empty popup open.
    return tag && (tag->getName() == kMenu || tag->getName() == kMenuItem);
}

bool MenuImplDM::isNodeVisible(Node *node)
{
    const variant visible = node->getNativeProperty(kVisible);
    if (visible.type() == VARIANT_TYPE_NULL || visible.type() == VARIANT_TYPE_INVALID)
        return true;
    return visible.toString() != kFalse;
}

// ---- the model's operations ----

void MenuImplDM::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    Tag *first = mItems->at(0) ? mItems->at(0) : mItems->at(1);
    if (first && first->getParent()) {
        parseFieldMap(first->getParent()->getAttribute(kFields, true));
        appendFieldMapping(kStaticRows, 4);
    }
    *rows = mRows;
    *count = mRowCount;
}

Tag *MenuImplDM::entryAt(unsigned long index) const
{
    return index < static_cast<unsigned long>(mItems->count()) ? mItems->at(int(index)) : nullptr;
}

void *MenuImplDM::getItem(unsigned long index)
{
    return entryAt(index);
}

unsigned long MenuImplDM::getItemCount()
{
    return static_cast<unsigned long>(mItems->count());
}

QString MenuImplDM::getField(void *item, char *field)
{
    auto *entry = static_cast<Tag *>(item);
    if (!entry || !field)
        return QStringLiteral("");
    const QLatin1String name(field);
    if (name == QLatin1String("___v_ListDM"))
        return isFalse(entry, kVisible) ? QStringLiteral("hide") : QStringLiteral("show");
    if (name == QLatin1String("___e_ListDM"))
        return isFalse(entry, kEnabled) ? QStringLiteral("disable") : QStringLiteral("enable");
    if (name == QLatin1String("___c_ListDM"))
        return entry->getAttribute(kChecked, true) == kTrue ? QStringLiteral("check") : QStringLiteral("uncheck");
    switch (field[0]) {
    case '0': {
        const int level = mMenu ? int(mMenu->getLevel()) : 0;
        if (level != MenuImplTag::LEVEL_SOFTKEYS)
            return entry->getAttribute(kLabel, true);
        const QString group = entry->getAttribute(kGroup, true);
        if (mMenu && mMenu->getPopup()) {
            return group == kPrimary ? UITag::translate(QStringLiteral("TXT_RID_SOFTKEY_SELECT"), QStringLiteral("Select"))
                                     : UITag::translate(QStringLiteral("TXT_RID_SOFTKEY_CANCEL"), QStringLiteral("Cancel"));
        }
        const variant label = getSoftkeyLabel(mFocused, group);
        return label.type() == VARIANT_TYPE_STRING ? label.toString() : QStringLiteral("");
    }
    case '1':
        return isFalse(entry, kEnabled) ? QStringLiteral("disable") : QStringLiteral("enable");
    case '2':
        return isMenuElement(entry) ? QStringLiteral("show") : QStringLiteral("hide");
    default:
        return TagDM::getField(item, field);
    }
}

bool MenuImplDM::isEnabledEntry(Tag *entry) const
{
    return entry && !isFalse(entry, kEnabled);
}

bool MenuImplDM::isSelected(unsigned long index)
{
    return mArmed >= 0 && static_cast<unsigned long>(mArmed) == index;
}

void MenuImplDM::focus(unsigned long index)
{
    if (index == 0 || index < getItemCount())
        mFocusIndex = qint32(index);
}

unsigned long MenuImplDM::focusedItem()
{
    return mFocusIndex < 0 ? ~0UL : static_cast<unsigned long>(mFocusIndex);
}

bool MenuImplDM::isLeaf(unsigned long index) const
{
    Tag *entry = entryAt(index);
    const bool opens = isEnabledEntry(entry) && isMenuElement(entry) && mArmed >= 0 &&
                       static_cast<unsigned long>(mArmed) == index && mMenu && mMenu->getLevel() == MenuImplTag::LEVEL_POPUP;
    return !opens;
}

bool MenuImplDM::openSubMenu(unsigned long index, unsigned char pressed)
{
    Tag *entry = entryAt(index);
    if (!isEnabledEntry(entry))
        return false;
    if (pressed) {
        mArmed = qint32(index);
        return false;
    }
    if (mArmed < 0 || static_cast<unsigned long>(mArmed) != index)
        return false;
    mArmed = -1;
    // Mend: menus have three levels; a "menu" entry of a submenu acts as a leaf
    // instead of opening a fourth level over the submenu's own layer.
    if (!isMenuElement(entry) || !mMenu || mMenu->getLevel() >= MenuImplTag::LEVEL_SUBMENU)
        return false;
    mMenu->popup(entry);
    return true;
}

void MenuImplDM::select(unsigned long index, unsigned char pressed)
{
    Tag *entry = entryAt(index);
    if (!pressed && isMenuElement(entry) && isEnabledEntry(entry))
        entry->executeHandler(kSelect, false);
    if (openSubMenu(index, pressed))
        return;
    if (pressed || !isEnabledEntry(entry) || !mMenu)
        return;
    // The popup that showed the entry closes before its handler runs. This model
    // and the entry stay alive until the event loop deletes them (closing a popup
    // only queues its deletion), so the entry is used after the hide.
    MenuImplTag *closing = mMenu;
    while (closing->getOpener() && closing->getOpener()->getOpener())
        closing = closing->getOpener();
    closing->setFocusedIndexInMenu(index);
    closing->hide();
    entry->executeHandler(kSelect, false);
}

void MenuImplDM::endkey(unsigned long, unsigned char pressed, TIRN::MMS::Event *)
{
    if (pressed)
        return;
    Player *player = Player::instance();
    View *view = player ? dynamic_cast<View *>(player->getView()) : nullptr;
    // Without a player the menu's own view stands for the current one.
    if (!view && mMenu)
        view = mMenu->getView();
    if (view)
        view->keyEvent(Keys::KEY_END);
}

Node *MenuImplDM::isFocusedItemDynamic(unsigned long index, Tag *&holder)
{
    holder = nullptr;
    Tag *entry = entryAt(index);
    if (!entry)
        return nullptr;
    holder = entry->getParent();
    // Mend: the node is the one the entry was made from, found by the entry's place
    // among the entries its holder made, not by its place in the popup (which also
    // holds markup entries, other holders' and augmentMenu's).
    if (!holder || !mGenerated->entries().contains(entry))
        return nullptr;
    unsigned long position = 0;
    for (Tag *made : mGenerated->entries()) {
        if (made == entry)
            break;
        if (made->getParent() == holder)
            ++position;
    }
    return retrieveVisibleNodeAt(retrieveAttrExprNode(holder, kData), position);
}
