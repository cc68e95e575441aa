#include "datasources/settings/settingsmaptable.h"

QString settingsNodeTypeName(SettingsNodeType type)
{
    switch (type) {
    case SettingsNodeType::CAT_NODE:
        return QStringLiteral("CAT_NODE");
    case SettingsNodeType::GRP_NODE:
        return QStringLiteral("GRP_NODE");
    case SettingsNodeType::LEAF_NODE:
        return QStringLiteral("LEAF_NODE");
    }
    return QString();
}

const QVector<SettingsMapEntry> &settingsMapTable()
{
    static const QVector<SettingsMapEntry> table = [] {
        QVector<SettingsMapEntry> rows;
        rows.reserve(kSettingsMapRowCount);
        for (int i = 0; i < kSettingsMapRowCount; ++i) {
            const SettingsMapRow &row = kSettingsMapRows[i];
            rows.append({QString::fromLatin1(row.name), QString::fromLatin1(row.file),
                         QString::fromLatin1(row.mappingkey), settingsNodeTypeName(row.nodetype)});
        }
        return rows;
    }();
    return table;
}

const SettingsMapEntry *findSettingsMapEntry(const QString &name)
{
    // A linear scan from the first row, as the tree's lookups go: names are unique, so
    // the order costs time but changes no answer.
    for (const SettingsMapEntry &entry : settingsMapTable()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
