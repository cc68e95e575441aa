#include "ui/tags/models/listdm.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/tags/listtag.h"

#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "core/node.h"
#include "zscript/scripting.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

char kRowItem[] = "item";
constexpr char kItemTag[] = "item";
char kFieldVisible[] = "___v_ListDM";
char kFieldEnabled[] = "___e_ListDM";
char kFieldSelected[] = "___s_ListDM";
char kFieldIndent[] = "___i_ListDM";

// The skin's "item": the child widget of the row, then its four events.
const FieldMapping kListRows[] = {
    {FieldMapping::kChildWidget, nullptr, kRowItem, 0},
    {FieldMapping::kEvent, kFieldVisible, kRowItem, 0},
    {FieldMapping::kEvent, kFieldEnabled, kRowItem, 0},
    {FieldMapping::kEvent, kFieldSelected, kRowItem, 0},
    {FieldMapping::kEvent, kFieldIndent, kRowItem, 0},
};

const QString kAppend = QStringLiteral("append");
const QString kRemove = QStringLiteral("remove");
const QString kEntryItem = QStringLiteral("n");
const QString kEntryParent = QStringLiteral("p");
const QString kStaticListItems = QStringLiteral("staticListItems");

QString propertyText(Node *node, const QString &name)
{
    return node ? node->getNativeProperty(name).toString() : QString();
}

void callWithNode(Node *target, const QString &method, Node *argument)
{
    if (!target || !argument)
        return;
    variant arg(argument);
    target->callNative(method, 1, &arg);
}

// Where the walk of expandList stands: the nodes from the top down to the parent,
// the entries made so far and whether an entry was left out for the entry limit.
struct TreeWalk
{
    std::vector<Node *> path;
    int entries = 0;
    bool cut = false;
};

bool onPath(const TreeWalk &walk, Node *node)
{
    return std::find(walk.path.begin(), walk.path.end(), node) != walk.path.end();
}

// Pre-order walk of expandList.
// Mend: script trees may hold non-nodes, cycles and shared subtrees, so the walk skips
// non-node children and nodes on the path, and stops at kMaxTreeDepth levels and at
// kMaxTreeEntries entries.
void expandInto(Node &out, Node *parent, int depth, bool top, TreeWalk &walk)
{
    if (!parent || int(walk.path.size()) >= ListDM::kMaxTreeDepth)
        return;
    walk.path.push_back(parent);
    const int count = parent->getChildCount();
    for (int i = 0; i < count && !walk.cut; ++i) {
        const variant child = parent->getChild(i);
        Node *node = child.nodeValue();
        if (!node || onPath(walk, node))
            continue;
        if (walk.entries >= ListDM::kMaxTreeEntries) {
            walk.cut = true;
            break;
        }
        auto *entry = new MemNode(QString());
        variant entryValue(static_cast<Node *>(entry));
        entry->setProperty(kEntryItem, child);
        entry->setProperty(kEntryParent, top ? VARIANT_NULL : variant(parent));
        out.callNative(kAppend, 1, &entryValue);
        ++walk.entries;
        if (depth > 0)
            expandInto(out, node, depth - 1, false, walk);
    }
    walk.path.pop_back();
}

} // namespace

ListDM::ListDM(ListTag *tag) : TagDM(tag)
{
}

ListDM::~ListDM()
{
    Scripting *scripting = Scripting::getScripting();
    for (void *handle : std::as_const(mFieldScripts)) {
        if (handle)
            scripting->unloadScript(handle);
    }
    delete mKeyTranslator;
}

ListTag *ListDM::listTag() const
{
    return static_cast<ListTag *>(mTag);
}

int ListDM::selectionMode() const
{
    return mTag ? listTag()->selectionMode() : 0;
}

void ListDM::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    TagDM::getFieldMapping(rows, count);
    appendFieldMapping(kListRows, sizeof kListRows / sizeof kListRows[0]);
    *rows = mRows;
    *count = mRowCount;
}

const FieldMapping *ListDM::heldRows(unsigned long *count) const
{
    *count = mRowCount;
    return mRows;
}

unsigned long ListDM::getItemCount()
{
    Node *data = mDataNode.nodeValue();
    if (!data)
        return 0;
    return static_cast<unsigned long>(qMax(0, data->getChildCount()));
}

void *ListDM::getItem(unsigned long index)
{
    if (index >= getItemCount())
        return nullptr;
    mCurrentIndex = int(index);
    mHeldItem = mDataNode.nodeValue()->getChild(int(index));
    return mHeldItem.nodeValue();
}

Node *ListDM::listItemNode(unsigned long index)
{
    if (index >= getItemCount())
        return nullptr;
    mCurrentIndex = int(index);
    mHeldListItem = mDataNode.nodeValue()->getChild(int(index));
    if (mExpandLevel > 0) {
        Node *entry = mHeldListItem.nodeValue();
        mHeldListItem = entry ? entry->getProperty(kEntryItem) : VARIANT_NULL;
    }
    return mHeldListItem.nodeValue();
}

void *ListDM::getListItem(unsigned long index)
{
    return listItemNode(index);
}

Node *ListDM::itemNode(void *item)
{
    Node *node = static_cast<Node *>(item);
    if (!node || mExpandLevel <= 0)
        return node;
    // A tree's entry carries its item as "n"; the entry (held by the root) keeps it.
    // Bracket fields and properties read that item too.
    return node->getProperty(kEntryItem).nodeValue();
}

QString ListDM::getField(void *item, char *field)
{
    // Mend: the skin's child-widget row has no field, which would be read past; it
    // reads as nothing.
    if (!item || !field)
        return QString(QLatin1String(""));
    Node *node = itemNode(item);
    if (field[0] == '_') {
        // In a tree these read the item behind the entry, as select does, so a
        // disabled item shows disabled.
        if (std::strcmp(field, kFieldVisible) == 0)
            return QLatin1String(propertyText(node, ATTR_VISIBILITY) == ENUM_FALSE ? "hide" : "show");
        if (std::strcmp(field, kFieldEnabled) == 0)
            return QLatin1String(propertyText(node, ATTR_ENABLE) == ENUM_FALSE ? "disable" : "enable");
        if (std::strcmp(field, kFieldSelected) == 0)
            return QLatin1String(mCurrentIndex >= 0 && isSelected(static_cast<unsigned long>(mCurrentIndex))
                                     ? "select"
                                     : "unselect");
        if (std::strcmp(field, kFieldIndent) == 0) {
            Node *entry = static_cast<Node *>(item);
            const bool indent = mExpandLevel > 0 && entry->getProperty(kEntryParent) != VARIANT_NULL;
            return QLatin1String(indent ? "indent" : "unindent");
        }
    }
    if (field[0] == '1') {
        mFieldText = QLatin1String(propertyText(node, ATTR_ENABLE) == ENUM_TRUE ? "enable" : "disable");
        return mFieldText;
    }
    const QString name = QString::fromLatin1(field);
    bool scripted = false;
    const QString scriptText = itemFieldScript(name, &scripted);
    if (scripted)
        mFieldText = scriptText;
    else if (name.contains(QLatin1Char('[')))
        mFieldText = ListTag::evalAttribute(name, node); // the item behind a tree's entry too
    else
        mFieldText = node ? node->getNativeProperty(name).toString() : QString(QLatin1String(""));
    if (mFieldText.isNull())
        mFieldText = QLatin1String("");
    return mFieldText;
}

// The field's "itemFields" script, compiled on first use and then only run. found
// tells whether the field is a scripted one.
QString ListDM::itemFieldScript(const QString &name, bool *found)
{
    auto known = mFieldScripts.constFind(name);
    if (known != mFieldScripts.constEnd()) {
        *found = true;
        return evalFieldScript(known.value());
    }
    *found = false;
    if (!mItemFields)
        return QString();
    const QString source = mItemFields->getAttributeExpr(name);
    if (source.isNull())
        return QString();
    *found = true;
    // A script that does not compile keeps a null handle: its field reads as "" and
    // it is not compiled again at every bind.
    void *handle = Scripting::getScripting()->loadScript(source, QString(), 0);
    mFieldScripts.insert(name, handle);
    return evalFieldScript(handle);
}

QString ListDM::evalFieldScript(void *handle)
{
    if (!handle)
        return QString(QLatin1String(""));
    variant result = VARIANT_INVALID;
    Scripting::getScripting()->evalScript(handle, result);
    return result.type() == VARIANT_TYPE_STRING ? result.text() : QString(QLatin1String(""));
}

bool ListDM::isSelected(unsigned long index)
{
    if (index >= getItemCount())
        return false;
    switch (selectionMode()) {
    case 2:
        // Mend: items that the data node gained since the flags were made are
        // unselected, not read past the flags.
        return index < mSelectionFlags.size() && mSelectionFlags[index] != 0;
    case 1:
        return mSelectedIndex != -1 && static_cast<unsigned long>(mSelectedIndex) == index;
    default:
        return false;
    }
}

void ListDM::select(unsigned long index, unsigned char state)
{
    if (index >= getItemCount())
        return;
    if (propertyText(listItemNode(index), ATTR_ENABLE) == ENUM_FALSE)
        return;
    mSelectedIndex = int(index);
    const int mode = selectionMode();
    if (mode == 2) {
        // Mend: the flags were counted at the last attribute read; the data node may
        // have grown since, so the array grows with the selection.
        if (index >= mSelectionFlags.size())
            mSelectionFlags.resize(index + 1, 0);
        mSelectionFlags[index] = state ? 1 : 0;
    }
    // A copy: the handler below may replace the list's "selectedItems".
    const variant mirror = mSelectedItems;
    if (Node *selected = mirror.nodeValue()) {
        if (mode == 1) {
            variant first = selected->getChild(0);
            selected->callNative(kRemove, 1, &first);
            callWithNode(selected, kAppend, listItemNode(index));
        } else if (mode == 2) {
            callWithNode(selected, mSelectionFlags[index] ? kAppend : kRemove, listItemNode(index));
        }
    }
    if (!mTag)
        return;
    mTag->UITag::refreshTag();
    mTag->executeHandler(EVENT_SELECT, false);
}

void ListDM::focus(unsigned long index)
{
    if (index >= getItemCount())
        return;
    mFocusedIndex = int(index);
    TagDM::focus(index);
}

void ListDM::resetSelection(unsigned long count, const variant &selectedItems)
{
    mSelectedIndex = -1;
    mSelectionFlags.assign(count, 0);
    mSelectedItems = selectedItems.nodeValue() ? selectedItems : VARIANT_NULL;
}

void ListDM::markSelected(unsigned long index)
{
    if (index >= mSelectionFlags.size())
        mSelectionFlags.resize(index + 1, 0);
    mSelectionFlags[index] = 1;
    mSelectedIndex = int(index);
}

int ListDM::handleKey(unsigned long key)
{
    if (!mTag)
        return 0;
    if (!mKeyTranslator) {
        mKeyTranslator = new KeyTranslator;
        KeyTranslator::parseKeyCodes(mTag->getAttribute(UITag::CSS_nextField, true), mKeyTranslator->mNextField);
        KeyTranslator::parseKeyCodes(mTag->getAttribute(UITag::CSS_prevField, true), mKeyTranslator->mPrevField);
    }
    if (KeyTranslator::checkNavigationKeyList(mKeyTranslator->mNextField, key)) {
        mTag->executeHandler(EVENT_NEXT_FIELD, false);
        return 1;
    }
    if (KeyTranslator::checkNavigationKeyList(mKeyTranslator->mPrevField, key)) {
        mTag->executeHandler(EVENT_PREV_FIELD, false);
        return 1;
    }
    return 0;
}

variant ListDM::evaluateDataNode(Tag *tag)
{
    const variant data = tag->getAttributeV(ATTR_DATA, true);
    if (data.nodeValue())
        return data;
    auto *items = new MemNode(kStaticListItems);
    variant itemsValue(static_cast<Node *>(items));
    for (Tag *child : tag->findChildTags(kItemTag)) {
        variant node = child->getNodeV();
        items->callNative(kAppend, 1, &node);
    }
    return itemsValue;
}

void ListDM::expandList(Node &out, Node *parent, int depth, bool top)
{
    TreeWalk walk;
    walk.entries = out.getChildCount();
    expandInto(out, parent, depth, top, walk);
    // A list cut short shows no sign of it on screen: say so where a developer looks.
    if (walk.cut)
        VLOG(3, "ListDM: the tree list is cut at %d entries\n", kMaxTreeEntries);
}
