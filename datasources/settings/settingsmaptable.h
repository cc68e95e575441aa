#pragma once
// The table that shapes the settings tree and binds each node to where its value
// lives: a section of one of the platform's configuration files, a key of such a
// section, or a path of the device-management tree.
//
// A node's children are the rows named "<node's short name>.<child's short name>";
// the root "Settings" is the one parent that is no row's child. Names are unique
// and hold exactly one dot; they are matched exactly (case-sensitively). A file or
// mapping key of " " or "" names nothing; the two spellings are kept as the rows
// carry them. Read-only; built once, on first use, in row order.
#include <QString>
#include <QVector>

enum class SettingsNodeType { CAT_NODE, GRP_NODE, LEAF_NODE };

// One row as the table's data holds it.
struct SettingsMapRow
{
    const char *name;
    const char *file;
    const char *mappingkey;
    SettingsNodeType nodetype;
};

extern const SettingsMapRow kSettingsMapRows[];
extern const int kSettingsMapRowCount;

// One row as the tree reads it.
struct SettingsMapEntry
{
    QString name;
    QString file;
    QString mappingkey;
    QString nodetype; // "CAT_NODE", "GRP_NODE" or "LEAF_NODE"
};

// The node type's name, as a node's attribute "type" shows it.
QString settingsNodeTypeName(SettingsNodeType type);

// Every row, in table order.
const QVector<SettingsMapEntry> &settingsMapTable();
// The row of that exact name; null when there is none.
const SettingsMapEntry *findSettingsMapEntry(const QString &name);
