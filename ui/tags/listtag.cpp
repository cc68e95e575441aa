#include "ui/tags/listtag.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/tags/models/listdm.h"
#include "ui/tags/viewtag.h"

#include "player/document/vocabulary.h"

#include "core/memnode.h"
#include "core/node.h"

namespace {

const QString kExpandLevel = QStringLiteral("expandLevel");
const QString kDefaultLayout = QStringLiteral("defaultLayout");
const QString kGrid = QStringLiteral("grid");
const QString kCarousel = QStringLiteral("carousel");
const QString kSingleSelect = QStringLiteral("singleSelect");
const QString kMultiSelect = QStringLiteral("multiSelect");
const QString kAllListInstances = QStringLiteral("allListInstances");
const QString kRoot = QStringLiteral("root");
const QString kColumns = QStringLiteral("columns");
const QString kRows = QStringLiteral("rows");
const QString kLayout = QStringLiteral("layout");

constexpr char PROP_FOCUSED_INDEX[] = "focusedIndex";
constexpr char PROP_CURRENT_INDEX[] = "currentIndex";

} // namespace

ListTag::ListTag()
{
    mpMetaNode = &metaListTag();
    mFlags |= kFlagContainer;
}

ListTag::~ListTag() = default;

Tag *ListTag::createTag()
{
    return new ListTag;
}

MetaBase::MetaNode &ListTag::metaListTag()
{
    static MetaBase::MetaNode table = [] {
        MetaBase::MetaNode m(&UITag::metaUITag());
        m.addProperty(QLatin1String(PROP_FOCUSED_INDEX), VARIANT_TYPE_INT, &ListTag::focusedIndex,
                      &ListTag::setFocusedIndex);
        // Any value reaches the setter: one that is no item leaves the focus and reads
        // back as the focused item (null for none), not as what was written.
        m.addProperty(QLatin1String(ATTR_FOCUSED_ITEM_CHAR_STR), kAnyScriptValueTypes, &ListTag::focusedItem,
                      &ListTag::setFocusedItem);
        m.addProperty(QLatin1String(PROP_CURRENT_INDEX), VARIANT_TYPE_INT, &ListTag::currentIndex);
        return m;
    }();
    return table;
}

ListDM *ListTag::listModel()
{
    return static_cast<ListDM *>(getDataModel());
}

// ---- widget and model

void ListTag::prepareToRunLocal()
{
    getWidget();
}

QString ListTag::getFile()
{
    mGridLayout = getAttribute(kDefaultLayout, true) == kGrid ? 1 : 0;
    return getAttribute(CSS_file, true);
}

SVGWidget *ListTag::makeWidget(const char *file)
{
    return new ListWidget(file);
}

SVGDataModel *ListTag::createModel()
{
    return new ListDM(this);
}

void ListTag::initializeWidget()
{
    UITag::initializeWidget();
    auto *list = static_cast<ListWidget *>(mWidget);
    if (getAttribute(ATTR_TYPE, true) == kCarousel)
        list->setCarouselMode(true);
    const QString mode = getAttribute(ATTR_MODE, true);
    mSelectionMode = mode == kSingleSelect ? kSingleSelection
                     : mode == kMultiSelect ? kMultipleSelection
                                            : kNoSelection;
    if (mGridLayout) {
        list->setGridLayout();
        list->setGridShape(readCount(kColumns), readCount(kRows));
    } else {
        // A list is a vertical column unless its "layout" names another box, as a
        // tab group's strip does: "hbox" lays the items side by side (a strip of
        // names in a form's row), and Left and Right move along them.
        list->setVerticalLayout();
        const QString layout = getAttribute(kLayout, true);
        if (!layout.isEmpty())
            list->setLayout(layout);
    }
    if (getAttribute(kAllListInstances, true) == ENUM_TRUE)
        list->setAllListInstances(true);
    QString shortcuts;
    bool wrap = false;
    bool infinite = false;
    readUIControls(shortcuts, wrap, infinite);
    // A widget rebuilt by reloadTag keeps the translator it was given first.
    if (!list->getKeyTranslator()) {
        KeyTranslator *translator = createKeyTranslator();
        if (!translator) {
            auto *view = dynamic_cast<ViewTag *>(getParentView());
            if (KeyTranslator *viewKeys = view ? view->keyTranslator() : nullptr)
                translator = new KeyTranslator(*viewKeys);
        }
        if (translator)
            list->setKeyTranslator(translator);
    }
    list->setEnableShortcuts(shortcuts);
    list->setWrapStyle(wrap, infinite);
}

void ListTag::initializeModel(SVGDataModel *model)
{
    auto *list = static_cast<ListDM *>(model);
    list->setItemFields(findChildTag(TAG_ITEM_FIELDS));
    readModelAttributes(list);
}

void ListTag::readAttribute()
{
    if (ListDM *model = listModel())
        readModelAttributes(model);
}

void ListTag::readModelAttributes(ListDM *model)
{
    const int level = readExpandLevel();
    model->setExpandLevel(level);
    const variant data = ListDM::evaluateDataNode(this);
    if (level == 0) {
        model->setDataNode(data);
    } else {
        auto *root = new MemNode(kRoot);
        const variant rootValue(static_cast<Node *>(root));
        ListDM::expandList(*root, data.nodeValue(), level, true);
        model->setDataNode(rootValue);
    }
    readFocusedItem(model);
    readSelectedItems(model);
}

int ListTag::readExpandLevel()
{
    return readCount(kExpandLevel);
}

int ListTag::readCount(const QString &name)
{
    const QString text = getAttribute(name, true);
    bool ok = false;
    const int count = text.isEmpty() ? 0 : text.toInt(&ok, 10);
    return ok && count > 0 ? count : 0;
}

void ListTag::readFocusedItem(ListDM *model)
{
    const variant wanted = getAttributeV(ATTR_FOCUSED_ITEM, true);
    if (Node *node = wanted.nodeValue()) {
        const unsigned long count = model->getItemCount();
        for (unsigned long i = 0; i < count; ++i) {
            if (node->equals(model->listItemNode(i))) {
                model->focus(i);
                return;
            }
        }
    }
    // Keeps the focus where it is (nothing at all while it is -1), and runs the
    // "focus" handler again when there is one.
    model->focus(model->focusedItem());
}

void ListTag::readSelectedItems(ListDM *model)
{
    const unsigned long count = model->getItemCount();
    const variant selected = getAttributeV(ATTR_SELECTED_ITEMS, true);
    model->resetSelection(count, selected);
    Node *node = selected.nodeValue();
    if (!node)
        return;
    const int children = node->getChildCount();
    for (unsigned long i = 0; i < count; ++i) {
        Node *item = model->listItemNode(i);
        if (!item)
            continue;
        const variant itemValue(item);
        for (int j = 0; j < children; ++j) {
            if (itemValue == node->getChild(j)) {
                model->markSelected(i);
                break;
            }
        }
    }
}

void ListTag::reloadTag()
{
    if (!mWidget)
        return;
    // The items now (a script may go on to focus one of them); the widget, when the
    // list's own handler asks for it, once the key that ran the handler is handled.
    readAttribute();
    mWidget->rebuild([this] {
        const QByteArray file = getFile().toUtf8();
        mWidget->recreate(file.isEmpty() ? nullptr : file.constData());
        initializeWidget();
        mWidget->setTag(this);
        mWidget->realize();
        mWidget->setFocus(false, false);
        mWidget->setFocus(true, false);
        mWidget->refresh();
        // Mend: the rebuilt list is shown at once, not only once something in it moves.
        repaintWidgetPlace();
    });
}

// ---- fields

QString ListTag::evalAttribute(const QString &field, Node *item)
{
    const int bracket = field.indexOf(QLatin1Char('['));
    const QString name = bracket >= 0 ? field.left(bracket) : field;
    int index = 0;
    if (bracket >= 0 && bracket + 1 < field.length()) {
        const QChar digit = field.at(bracket + 1);
        index = digit >= QLatin1Char('0') && digit <= QLatin1Char('9') ? digit.unicode() - '0' : 0;
    }
    const int dot = field.indexOf(QLatin1Char('.'));
    const QString property = dot >= 0 ? field.mid(dot + 1) : QString(QLatin1String(""));
    if (item) {
        const variant holder = item->getNativeProperty(name);
        if (Node *list = holder.nodeValue()) {
            const variant child = list->getChild(index);
            if (Node *childNode = child.nodeValue())
                return childNode->getNativeProperty(property).toString();
        }
    }
    return QString(QLatin1String(""));
}

QString ListTag::getField(void *item, char *field)
{
    ListDM *model = listModel();
    return model ? model->getField(item, field) : QString(QLatin1String(""));
}

const char *ListTag::getFieldByIndex(int index)
{
    ListDM *model = listModel();
    if (!model || index < 0)
        return nullptr;
    // Mend: the rows the widget holds; asking the model for its rows again would free
    // the array the widget still reads.
    unsigned long count = 0;
    const FieldMapping *rows = model->heldRows(&count);
    for (unsigned long r = 0; rows && r < count; ++r) {
        if (rows[r].kind == FieldMapping::kEvent)
            continue;
        if (index-- == 0)
            return rows[r].field;
    }
    return nullptr;
}

// ---- script properties

variant ListTag::focusedIndex()
{
    ListDM *model = listModel();
    return variant(model ? model->focusedIndex() : -1);
}

void ListTag::setFocusedIndex(variant value)
{
    ListDM *model = listModel();
    if (!model)
        return;
    const int index = value.intValue();
    if (index >= 0)
        model->focus(static_cast<unsigned long>(index));
    refreshTag();
}

variant ListTag::focusedItem()
{
    ListDM *model = listModel();
    if (!model)
        return VARIANT_FALSE;
    const int index = model->focusedIndex();
    Node *item = index >= 0 ? model->listItemNode(static_cast<unsigned long>(index)) : nullptr;
    return item ? variant(item) : VARIANT_NULL;
}

void ListTag::setFocusedItem(variant value)
{
    ListDM *model = listModel();
    if (!model)
        return;
    if (Node *node = value.nodeValue()) {
        const unsigned long count = model->getItemCount();
        for (unsigned long i = 0; i < count; ++i) {
            if (node->equals(model->listItemNode(i))) {
                model->focus(i);
                break;
            }
        }
    }
    refreshTag();
}

variant ListTag::currentIndex()
{
    ListDM *model = listModel();
    return variant(model ? model->currentIndex() : -1);
}
