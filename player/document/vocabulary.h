#pragma once
// The vocabulary of VESK documents: element names (TAG_), attribute names (ATTR_),
// the events that handlers react to (EVENT_), enumerated attribute values (ENUM_)
// and the property names of the player's view context (VC_).
//
// Every part of the player that reads documents, tags or view contexts compares
// against these constants instead of writing the names again. They compare by
// text; nothing relies on two strings sharing their data. A constant's text is
// what counts where it differs from its name: TAG_TEXT is "label", TAG_FLOWURI
// "flowName", ATTR_VISIBILITY "visible", ATTR_ENABLE "enabled", ATTR_CDATA "#text"
// (the attribute that holds an element's text content).
//
// The constants are built during static initialisation of vocabulary.cpp and are
// read-only afterwards. Code running in static initialisers of other files must not
// read them (the order between files is not fixed); everything else may.
#include <QString>

// ---- view-context properties
extern const QString VC_CALL_PARAMS;
extern const QString VC_RETURN_PARAMS;
extern const QString VC_NATIVE_CALL_PARAMS;
extern const QString VC_NATIVE_RETURN_PARAMS;
extern const QString VC_VIEWURI;
extern const QString VC_VIEWID;
extern const QString VC_NEXT_VIEW;
extern const QString VC_RETURN_CONTEXT;

// ---- attribute names that the visible tags' member tables also need as C strings
inline constexpr char ATTR_DATA_CHAR_STR[] = "data";
inline constexpr char ATTR_ENABLE_CHAR_STR[] = "enabled";
inline constexpr char ATTR_FOCUSED_ITEM_CHAR_STR[] = "focusedItem";
inline constexpr char ATTR_ICON_CHAR_STR[] = "icon";
inline constexpr char ATTR_LABEL_CHAR_STR[] = "label";
inline constexpr char ATTR_MODE_CHAR_STR[] = "mode";
inline constexpr char ATTR_VALUE_CHAR_STR[] = "value";
inline constexpr char ATTR_VISIBILITY_CHAR_STR[] = "visible";
inline constexpr char ATTR_FOCUSEDINDEX_CHAR_STR[] = "focusedIndex";

// ---- attribute names
extern const QString ATTR_CDATA;
extern const QString ATTR_CHECKED;
extern const QString ATTR_CLASS;
extern const QString ATTR_CONTENTTYPE;
extern const QString ATTR_CONTEXT;
extern const QString ATTR_TITLE;
extern const QString ATTR_DISABLED;
extern const QString ATTR_EXPR;
extern const QString ATTR_FILE;
extern const QString ATTR_FILES;
extern const QString ATTR_FIELDS;
extern const QString ATTR_FLOW;
extern const QString ATTR_FOCUS_DURATION;
extern const QString ATTR_FOCUSED;
extern const QString ATTR_GROUP;
extern const QString ATTR_HIDE;
extern const QString ATTR_ID;
extern const QString ATTR_IN_HISTORY;
extern const QString ATTR_NAME;
extern const QString ATTR_NEW_CONTEXT;
extern const QString ATTR_NOTIF_CANC;
extern const QString ATTR_NOTIF_OK;
extern const QString ATTR_NOTIF_YN;
extern const QString ATTR_TIMEOUT;
extern const QString ATTR_EVENT;
extern const QString ATTR_PUBLIC;
extern const QString ATTR_READ_ONLY;
extern const QString ATTR_RESULT;
extern const QString ATTR_SELECTED_ITEMS;
extern const QString ATTR_SEPARATOR;
extern const QString ATTR_SETUP;
extern const QString ATTR_SHOW;
extern const QString ATTR_START_FLOW;
extern const QString ATTR_TARGET;
extern const QString ATTR_TEXT;
extern const QString ATTR_TRANSIENT;
extern const QString ATTR_TYPE;
extern const QString ATTR_URI;
extern const QString ATTR_WRAP;
extern const QString ATTR_JUMPBOX;
extern const QString ATTR_JUMPBOXENABLED;
extern const QString ATTR_PRIMARY;
extern const QString ATTR_SECONDARY;
extern const QString ATTR_DATA;
extern const QString ATTR_ENABLE;
extern const QString ATTR_FOCUSED_ITEM;
extern const QString ATTR_ICON;
extern const QString ATTR_LABEL;
extern const QString ATTR_MODE;
extern const QString ATTR_VALUE;
extern const QString ATTR_VISIBILITY;
extern const QString ATTR_FOCUSEDINDEX;

// ---- enumerated values
extern const QString ENUM_TRUE;
extern const QString ENUM_FALSE;

// ---- events that handlers react to
extern const QString EVENT_RETURNED;
extern const QString EVENT_SHOW;
extern const QString EVENT_INIT;
extern const QString EVENT_FINI;
extern const QString EVENT_SELECT;
extern const QString EVENT_FOCUS;
extern const QString EVENT_LONG_FOCUS;
extern const QString EVENT_CONTENT_CHANGED;
extern const QString EVENT_NEXT_FIELD;
extern const QString EVENT_PREV_FIELD;

// ---- element names (the tag factory registers a maker for 29 of them)
extern const QString TAG_CANVAS;
extern const QString TAG_EDITOR;
extern const QString TAG_EVAL;
extern const QString TAG_EXPECTS;
extern const QString TAG_PROPERTY;
extern const QString TAG_FORM;
extern const QString TAG_HANDLER;
extern const QString TAG_HANDLERS;
extern const QString TAG_HREF;
extern const QString TAG_LIST;
extern const QString TAG_LSK;
extern const QString TAG_MENU;
extern const QString TAG_MENUITEM;
extern const QString TAG_META;
extern const QString TAG_NOTIFICATION;
extern const QString TAG_RSK;
extern const QString TAG_SCRIPT;
extern const QString TAG_STYLE;
extern const QString TAG_SET_PROPERTY;
extern const QString TAG_TAB;
extern const QString TAG_TABGRP;
extern const QString TAG_TITLE;
extern const QString TAG_TREE;
extern const QString TAG_TREEITEM;
extern const QString TAG_VIEW;
extern const QString TAG_TEXT;
extern const QString TAG_BUTTON;
extern const QString TAG_ITEM;
extern const QString TAG_ITEM_FIELDS;
extern const QString TAG_PROGRESSBAR;
extern const QString TAG_CHOICE;
extern const QString TAG_FLOWURI;

// The string for a name read from a document: the intern table's string when the
// table holds the text, otherwise a new string made from the C string (Latin-1).
// A lookup never changes the table. The table stays empty unless createLanguageMap
// runs, which nothing in the player does, so by default every name is a new string.
QString getInternedString(const char *name);

// The vocabulary's own string when the text is that of a TAG_, ATTR_, ENUM_ or EVENT_
// constant, whether or not the intern table is filled; null for any other text. The
// constants' characters live in the program image, so their copies share them without
// counting references: the cheapest strings to keep in many places, such as the names
// of the tags and attributes that the document builder makes.
const QString *findVocabularyString(QLatin1String text);

// Enters every TAG_, ATTR_, ENUM_ and EVENT_ constant under its own text when the
// intern table is empty (the VC_ constants are not entered); does nothing when the
// table already holds entries.
void createLanguageMap();

// Empties the intern table again, so that lookups make new strings as before
// createLanguageMap.
void clearLanguageMap();

// The number of entries of the intern table (for diagnostics and tests).
int internTableSize();
