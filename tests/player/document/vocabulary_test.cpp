// The vocabulary of VESK documents: every constant's text, the C-string forms, and
// the intern table.
#include "player/document/vocabulary.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

struct Constant
{
    const QString *constant;
    const char *text;
};

// Every constant of the five families with its text, in the order they are built.
const Constant kConstants[] = {
        {&VC_CALL_PARAMS, "_call_params"},
        {&VC_RETURN_PARAMS, "_return_params"},
        {&VC_NATIVE_CALL_PARAMS, "_native_call_params"},
        {&VC_NATIVE_RETURN_PARAMS, "_native_return_params"},
        {&VC_VIEWURI, "viewUri"},
        {&ATTR_CDATA, "#text"},
        {&ATTR_CHECKED, "checked"},
        {&ATTR_CLASS, "class"},
        {&ATTR_CONTENTTYPE, "contentType"},
        {&ATTR_CONTEXT, "context"},
        {&ATTR_TITLE, "title"},
        {&ATTR_DISABLED, "disabled"},
        {&ATTR_EXPR, "expr"},
        {&ATTR_FILE, "file"},
        {&ATTR_FILES, "files"},
        {&ATTR_FIELDS, "fields"},
        {&ATTR_FLOW, "flow"},
        {&ATTR_FOCUS_DURATION, "focusDuration"},
        {&ATTR_FOCUSED, "focused"},
        {&ATTR_GROUP, "group"},
        {&ATTR_HIDE, "hide"},
        {&ATTR_ID, "id"},
        {&ATTR_IN_HISTORY, "inHistory"},
        {&ATTR_NAME, "name"},
        {&ATTR_NEW_CONTEXT, "newContext"},
        {&ATTR_NOTIF_CANC, "Cancel"},
        {&ATTR_NOTIF_OK, "OK"},
        {&ATTR_NOTIF_YN, "YesNo"},
        {&ATTR_TIMEOUT, "timeout"},
        {&ATTR_EVENT, "event"},
        {&ATTR_PUBLIC, "public"},
        {&ATTR_READ_ONLY, "readOnly"},
        {&ATTR_RESULT, "result"},
        {&ATTR_SELECTED_ITEMS, "selectedItems"},
        {&ATTR_SEPARATOR, "separator"},
        {&ATTR_SETUP, "setup"},
        {&ATTR_SHOW, "show"},
        {&ATTR_START_FLOW, "startFlow"},
        {&ATTR_TARGET, "target"},
        {&ATTR_TEXT, "text"},
        {&ATTR_TRANSIENT, "transient"},
        {&ATTR_TYPE, "type"},
        {&ATTR_URI, "uri"},
        {&ATTR_WRAP, "wrap"},
        {&ATTR_JUMPBOX, "jumpbox"},
        {&ATTR_JUMPBOXENABLED, "jumpBoxEnabled"},
        {&ATTR_PRIMARY, "primary"},
        {&ATTR_SECONDARY, "secondary"},
        {&ATTR_DATA, "data"},
        {&ATTR_ENABLE, "enabled"},
        {&ATTR_FOCUSED_ITEM, "focusedItem"},
        {&ATTR_ICON, "icon"},
        {&ATTR_LABEL, "label"},
        {&ATTR_MODE, "mode"},
        {&ATTR_VALUE, "value"},
        {&ATTR_VISIBILITY, "visible"},
        {&ATTR_FOCUSEDINDEX, "focusedIndex"},
        {&ENUM_TRUE, "true"},
        {&ENUM_FALSE, "false"},
        {&EVENT_RETURNED, "returned"},
        {&EVENT_SHOW, "show"},
        {&EVENT_INIT, "init"},
        {&EVENT_FINI, "fini"},
        {&EVENT_SELECT, "select"},
        {&EVENT_FOCUS, "focus"},
        {&EVENT_LONG_FOCUS, "longFocus"},
        {&EVENT_CONTENT_CHANGED, "contentChanged"},
        {&EVENT_NEXT_FIELD, "nextField"},
        {&EVENT_PREV_FIELD, "prevField"},
        {&TAG_CANVAS, "canvas"},
        {&TAG_EDITOR, "editor"},
        {&TAG_EVAL, "eval"},
        {&TAG_EXPECTS, "expects"},
        {&TAG_PROPERTY, "property"},
        {&TAG_FORM, "form"},
        {&TAG_HANDLER, "handler"},
        {&TAG_HANDLERS, "handlers"},
        {&TAG_HREF, "href"},
        {&TAG_LIST, "list"},
        {&TAG_LSK, "lsk"},
        {&TAG_MENU, "menu"},
        {&TAG_MENUITEM, "menuItem"},
        {&TAG_META, "meta"},
        {&TAG_NOTIFICATION, "notification"},
        {&TAG_RSK, "rsk"},
        {&TAG_SCRIPT, "script"},
        {&TAG_STYLE, "style"},
        {&TAG_SET_PROPERTY, "setProperty"},
        {&TAG_TAB, "tab"},
        {&TAG_TABGRP, "tabGroup"},
        {&TAG_TITLE, "title"},
        {&TAG_TREE, "tree"},
        {&TAG_TREEITEM, "treeItem"},
        {&TAG_VIEW, "view"},
        {&TAG_TEXT, "label"},
        {&TAG_BUTTON, "button"},
        {&TAG_ITEM, "item"},
        {&TAG_ITEM_FIELDS, "itemFields"},
        {&TAG_PROGRESSBAR, "progressBar"},
        {&TAG_CHOICE, "choice"},
        {&TAG_FLOWURI, "flowName"},
};

} // namespace

TEST(Vocabulary, EveryConstantHoldsItsText)
{
    for (const Constant &row : kConstants)
        EXPECT_EQ(*row.constant, QLatin1String(row.text)) << row.text;
}

TEST(Vocabulary, CStringFormsMatchTheirAttributeNames)
{
    const struct
    {
        const char *cString;
        const QString *constant;
    } pairs[] = {
        {ATTR_DATA_CHAR_STR, &ATTR_DATA},
        {ATTR_ENABLE_CHAR_STR, &ATTR_ENABLE},
        {ATTR_FOCUSED_ITEM_CHAR_STR, &ATTR_FOCUSED_ITEM},
        {ATTR_ICON_CHAR_STR, &ATTR_ICON},
        {ATTR_LABEL_CHAR_STR, &ATTR_LABEL},
        {ATTR_MODE_CHAR_STR, &ATTR_MODE},
        {ATTR_VALUE_CHAR_STR, &ATTR_VALUE},
        {ATTR_VISIBILITY_CHAR_STR, &ATTR_VISIBILITY},
        {ATTR_FOCUSEDINDEX_CHAR_STR, &ATTR_FOCUSEDINDEX},
    };
    for (const auto &pair : pairs)
        EXPECT_EQ(*pair.constant, QLatin1String(pair.cString));
}

TEST(Vocabulary, NamesWhoseTextDiffersFromTheName)
{
    EXPECT_EQ(TAG_TEXT, ATTR_LABEL);
    EXPECT_EQ(TAG_FLOWURI, QStringLiteral("flowName"));
    EXPECT_EQ(ATTR_VISIBILITY, QStringLiteral("visible"));
    EXPECT_EQ(ATTR_CDATA, QStringLiteral("#text"));
    EXPECT_NE(ATTR_JUMPBOX, ATTR_JUMPBOXENABLED.toLower());
    for (const Constant &row : kConstants)
        EXPECT_NE(*row.constant, QStringLiteral("visibility"));
}

// Every TAG_, ATTR_, ENUM_ and EVENT_ text finds a constant of that text, whatever the
// intern table holds; the view-context names and any other text find none.
TEST(Vocabulary, VocabularyStringsAreFoundByTheirText)
{
    for (const Constant &row : kConstants) {
        const QString *found = findVocabularyString(QLatin1String(row.text));
        if (row.constant->startsWith(QLatin1String("_")) || row.constant == &VC_VIEWURI) {
            EXPECT_EQ(found, nullptr) << row.text;
            continue;
        }
        ASSERT_NE(found, nullptr) << row.text;
        EXPECT_EQ(*found, QLatin1String(row.text));
    }
    for (const char *other : {"noSuchName", "", "VIEW", "labels"})
        EXPECT_EQ(findVocabularyString(QLatin1String(other)), nullptr) << other;
}

// Until createLanguageMap runs the table is empty and every lookup is a new string
// with the same text; afterwards known names answer the table's string. Either way
// the text is the same, and the table never grows from lookups. One test, since the
// table is process-wide.
TEST(Vocabulary, InternTableLookupsAndFilling)
{
    // The table is the process's: start from an empty one and leave one behind.
    clearLanguageMap();
    struct Emptied
    {
        ~Emptied() { clearLanguageMap(); }
    } emptied;
    ASSERT_EQ(internTableSize(), 0);
    EXPECT_EQ(getInternedString("view"), TAG_VIEW);
    EXPECT_EQ(getInternedString("noSuchName"), QStringLiteral("noSuchName"));
    EXPECT_EQ(internTableSize(), 0);

    createLanguageMap();
    const int filled = internTableSize();
    // Every TAG_, ATTR_, ENUM_ and EVENT_ text, once each (a few texts serve two
    // families: "title", "show", "label").
    QSet<QString> texts;
    for (const Constant &row : kConstants) {
        if (!row.constant->startsWith(QLatin1String("_")) && row.constant != &VC_VIEWURI)
            texts.insert(*row.constant);
    }
    EXPECT_EQ(filled, texts.size());
    // The view-context names are not entered.
    EXPECT_FALSE(getInternedString("viewUri").isSharedWith(VC_VIEWURI));

    createLanguageMap();
    EXPECT_EQ(internTableSize(), filled);

    const QString view = getInternedString("view");
    EXPECT_EQ(view, TAG_VIEW);
    EXPECT_TRUE(view.isSharedWith(TAG_VIEW));
    EXPECT_EQ(getInternedString("noSuchName"), QStringLiteral("noSuchName"));
    EXPECT_EQ(internTableSize(), filled);
}
