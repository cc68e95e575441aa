#include "player/document/vocabulary.h"

#include <QMap>

// Built in this order during static initialisation, and destroyed in the reverse
// order at exit. Every text is a literal, so no constant holds memory of its own and
// copying one never counts references. The nine attribute names that also exist as C
// strings are checked against them when this file is compiled.

const QString VC_CALL_PARAMS = QStringLiteral("_call_params");
const QString VC_RETURN_PARAMS = QStringLiteral("_return_params");
const QString VC_NATIVE_CALL_PARAMS = QStringLiteral("_native_call_params");
const QString VC_NATIVE_RETURN_PARAMS = QStringLiteral("_native_return_params");
const QString VC_VIEWURI = QStringLiteral("viewUri");
const QString VC_VIEWID = QStringLiteral("viewId");
const QString VC_NEXT_VIEW = QStringLiteral("_nextView");
const QString VC_RETURN_CONTEXT = QStringLiteral("_returnContext");

const QString ATTR_CDATA = QStringLiteral("#text");
const QString ATTR_CHECKED = QStringLiteral("checked");
const QString ATTR_CLASS = QStringLiteral("class");
const QString ATTR_CONTENTTYPE = QStringLiteral("contentType");
const QString ATTR_CONTEXT = QStringLiteral("context");
const QString ATTR_TITLE = QStringLiteral("title");
const QString ATTR_DISABLED = QStringLiteral("disabled");
const QString ATTR_EXPR = QStringLiteral("expr");
const QString ATTR_FILE = QStringLiteral("file");
const QString ATTR_FILES = QStringLiteral("files");
const QString ATTR_FIELDS = QStringLiteral("fields");
const QString ATTR_FLOW = QStringLiteral("flow");
const QString ATTR_FOCUS_DURATION = QStringLiteral("focusDuration");
const QString ATTR_FOCUSED = QStringLiteral("focused");
const QString ATTR_GROUP = QStringLiteral("group");
const QString ATTR_HIDE = QStringLiteral("hide");
const QString ATTR_ID = QStringLiteral("id");
const QString ATTR_IN_HISTORY = QStringLiteral("inHistory");
const QString ATTR_NAME = QStringLiteral("name");
const QString ATTR_NEW_CONTEXT = QStringLiteral("newContext");
const QString ATTR_NOTIF_CANC = QStringLiteral("Cancel");
const QString ATTR_NOTIF_OK = QStringLiteral("OK");
const QString ATTR_NOTIF_YN = QStringLiteral("YesNo");
const QString ATTR_TIMEOUT = QStringLiteral("timeout");
const QString ATTR_EVENT = QStringLiteral("event");
const QString ATTR_PUBLIC = QStringLiteral("public");
const QString ATTR_READ_ONLY = QStringLiteral("readOnly");
const QString ATTR_RESULT = QStringLiteral("result");
const QString ATTR_SELECTED_ITEMS = QStringLiteral("selectedItems");
const QString ATTR_SEPARATOR = QStringLiteral("separator");
const QString ATTR_SETUP = QStringLiteral("setup");
const QString ATTR_SHOW = QStringLiteral("show");
const QString ATTR_START_FLOW = QStringLiteral("startFlow");
const QString ATTR_TARGET = QStringLiteral("target");
const QString ATTR_TEXT = QStringLiteral("text");
const QString ATTR_TRANSIENT = QStringLiteral("transient");
const QString ATTR_TYPE = QStringLiteral("type");
const QString ATTR_URI = QStringLiteral("uri");
const QString ATTR_WRAP = QStringLiteral("wrap");
const QString ATTR_JUMPBOX = QStringLiteral("jumpbox");
const QString ATTR_JUMPBOXENABLED = QStringLiteral("jumpBoxEnabled");
const QString ATTR_PRIMARY = QStringLiteral("primary");
const QString ATTR_SECONDARY = QStringLiteral("secondary");
const QString ATTR_DATA = QStringLiteral("data");
const QString ATTR_ENABLE = QStringLiteral("enabled");
const QString ATTR_FOCUSED_ITEM = QStringLiteral("focusedItem");
const QString ATTR_ICON = QStringLiteral("icon");
const QString ATTR_LABEL = QStringLiteral("label");
const QString ATTR_MODE = QStringLiteral("mode");
const QString ATTR_VALUE = QStringLiteral("value");
const QString ATTR_VISIBILITY = QStringLiteral("visible");
const QString ATTR_FOCUSEDINDEX = QStringLiteral("focusedIndex");

namespace {

constexpr bool sameText(const char *a, const char *b)
{
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}

static_assert(sameText(ATTR_DATA_CHAR_STR, "data"));
static_assert(sameText(ATTR_ENABLE_CHAR_STR, "enabled"));
static_assert(sameText(ATTR_FOCUSED_ITEM_CHAR_STR, "focusedItem"));
static_assert(sameText(ATTR_ICON_CHAR_STR, "icon"));
static_assert(sameText(ATTR_LABEL_CHAR_STR, "label"));
static_assert(sameText(ATTR_MODE_CHAR_STR, "mode"));
static_assert(sameText(ATTR_VALUE_CHAR_STR, "value"));
static_assert(sameText(ATTR_VISIBILITY_CHAR_STR, "visible"));
static_assert(sameText(ATTR_FOCUSEDINDEX_CHAR_STR, "focusedIndex"));

} // namespace

const QString ENUM_TRUE = QStringLiteral("true");
const QString ENUM_FALSE = QStringLiteral("false");

const QString EVENT_RETURNED = QStringLiteral("returned");
const QString EVENT_SHOW = QStringLiteral("show");
const QString EVENT_INIT = QStringLiteral("init");
const QString EVENT_FINI = QStringLiteral("fini");
const QString EVENT_SELECT = QStringLiteral("select");
const QString EVENT_FOCUS = QStringLiteral("focus");
const QString EVENT_LONG_FOCUS = QStringLiteral("longFocus");
const QString EVENT_CONTENT_CHANGED = QStringLiteral("contentChanged");
const QString EVENT_NEXT_FIELD = QStringLiteral("nextField");
const QString EVENT_PREV_FIELD = QStringLiteral("prevField");

// Element names; "label" is TAG_TEXT and "flowName" TAG_FLOWURI.
const QString TAG_CANVAS = QStringLiteral("canvas");
const QString TAG_EDITOR = QStringLiteral("editor");
const QString TAG_EVAL = QStringLiteral("eval");
const QString TAG_EXPECTS = QStringLiteral("expects");
const QString TAG_PROPERTY = QStringLiteral("property");
const QString TAG_FORM = QStringLiteral("form");
const QString TAG_HANDLER = QStringLiteral("handler");
const QString TAG_HANDLERS = QStringLiteral("handlers");
const QString TAG_HREF = QStringLiteral("href");
const QString TAG_LIST = QStringLiteral("list");
const QString TAG_LSK = QStringLiteral("lsk");
const QString TAG_MENU = QStringLiteral("menu");
const QString TAG_MENUITEM = QStringLiteral("menuItem");
const QString TAG_META = QStringLiteral("meta");
const QString TAG_NOTIFICATION = QStringLiteral("notification");
const QString TAG_RSK = QStringLiteral("rsk");
const QString TAG_SCRIPT = QStringLiteral("script");
const QString TAG_STYLE = QStringLiteral("style");
const QString TAG_SET_PROPERTY = QStringLiteral("setProperty");
const QString TAG_TAB = QStringLiteral("tab");
const QString TAG_TABGRP = QStringLiteral("tabGroup");
const QString TAG_TITLE = QStringLiteral("title");
const QString TAG_TREE = QStringLiteral("tree");
const QString TAG_TREEITEM = QStringLiteral("treeItem");
const QString TAG_VIEW = QStringLiteral("view");
const QString TAG_TEXT = QStringLiteral("label");
const QString TAG_BUTTON = QStringLiteral("button");
const QString TAG_ITEM = QStringLiteral("item");
const QString TAG_ITEM_FIELDS = QStringLiteral("itemFields");
const QString TAG_PROGRESSBAR = QStringLiteral("progressBar");
const QString TAG_CHOICE = QStringLiteral("choice");
const QString TAG_FLOWURI = QStringLiteral("flowName");

namespace {

// The intern table: empty unless createLanguageMap fills it.
QMap<QString, QString> &internTable()
{
    static QMap<QString, QString> table;
    return table;
}

// Every constant that createLanguageMap enters, family by family.
const QString *const kInternedConstants[] = {
    // element names
    &TAG_CANVAS, &TAG_EDITOR, &TAG_EVAL, &TAG_EXPECTS, &TAG_PROPERTY, &TAG_FORM, &TAG_HANDLER,
    &TAG_HANDLERS, &TAG_HREF, &TAG_LIST, &TAG_LSK, &TAG_MENU, &TAG_MENUITEM, &TAG_META,
    &TAG_NOTIFICATION, &TAG_RSK, &TAG_SCRIPT, &TAG_STYLE, &TAG_SET_PROPERTY, &TAG_TAB,
    &TAG_TABGRP, &TAG_TITLE, &TAG_TREE, &TAG_TREEITEM, &TAG_VIEW, &TAG_TEXT, &TAG_BUTTON,
    &TAG_ITEM, &TAG_ITEM_FIELDS, &TAG_PROGRESSBAR, &TAG_CHOICE, &TAG_FLOWURI,
    // attribute names
    &ATTR_CDATA, &ATTR_CHECKED, &ATTR_CLASS, &ATTR_CONTENTTYPE, &ATTR_CONTEXT, &ATTR_TITLE,
    &ATTR_DISABLED, &ATTR_EXPR, &ATTR_FILE, &ATTR_FILES, &ATTR_FIELDS, &ATTR_FLOW,
    &ATTR_FOCUS_DURATION, &ATTR_FOCUSED, &ATTR_GROUP, &ATTR_HIDE, &ATTR_ID, &ATTR_IN_HISTORY,
    &ATTR_NAME, &ATTR_NEW_CONTEXT, &ATTR_NOTIF_CANC, &ATTR_NOTIF_OK, &ATTR_NOTIF_YN,
    &ATTR_TIMEOUT, &ATTR_EVENT, &ATTR_PUBLIC, &ATTR_READ_ONLY, &ATTR_RESULT,
    &ATTR_SELECTED_ITEMS, &ATTR_SEPARATOR, &ATTR_SETUP, &ATTR_SHOW, &ATTR_START_FLOW,
    &ATTR_TARGET, &ATTR_TEXT, &ATTR_TRANSIENT, &ATTR_TYPE, &ATTR_URI, &ATTR_WRAP, &ATTR_JUMPBOX,
    &ATTR_JUMPBOXENABLED, &ATTR_PRIMARY, &ATTR_SECONDARY, &ATTR_DATA, &ATTR_ENABLE,
    &ATTR_FOCUSED_ITEM, &ATTR_ICON, &ATTR_LABEL, &ATTR_MODE, &ATTR_VALUE, &ATTR_VISIBILITY,
    &ATTR_FOCUSEDINDEX,
    // enumerated values
    &ENUM_TRUE, &ENUM_FALSE,
    // events
    &EVENT_RETURNED, &EVENT_SHOW, &EVENT_INIT, &EVENT_FINI, &EVENT_SELECT, &EVENT_FOCUS,
    &EVENT_LONG_FOCUS, &EVENT_CONTENT_CHANGED, &EVENT_NEXT_FIELD, &EVENT_PREV_FIELD,
};

} // namespace

QString getInternedString(const char *name)
{
    const QString text = QString::fromLatin1(name);
    const QMap<QString, QString> &table = internTable();
    if (table.isEmpty())
        return text;
    return table.value(text, text);
}

const QString *findVocabularyString(QLatin1String text)
{
    for (const QString *constant : kInternedConstants) {
        if (*constant == text)
            return constant;
    }
    return nullptr;
}

void createLanguageMap()
{
    QMap<QString, QString> &table = internTable();
    if (!table.isEmpty())
        return;
    for (const QString *constant : kInternedConstants)
        table.insert(*constant, *constant);
}

void clearLanguageMap()
{
    internTable().clear();
}

int internTableSize()
{
    return internTable().size();
}
