// The settings map table: its shape, and the spellings the rows carry on purpose.
#include "datasources/settings/settingsmaptable.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(SettingsMapTable, HasItsRowsCategoriesGroupsAndLeaves)
{
    const QVector<SettingsMapEntry> &table = settingsMapTable();
    ASSERT_EQ(table.size(), 217);
    QHash<QString, int> types;
    int deviceManagement = 0;
    QSet<QString> names;
    for (const SettingsMapEntry &row : table) {
        ++types[row.nodetype];
        deviceManagement += row.file == QLatin1String("DMT");
        EXPECT_EQ(row.name.count(QLatin1Char('.')), 1) << row.name.toStdString();
        EXPECT_FALSE(names.contains(row.name)) << row.name.toStdString();
        names.insert(row.name);
        // A file is a configuration file, the tree, or nothing.
        EXPECT_TRUE(row.file.contains(QLatin1String(".cfg")) || row.file == QLatin1String("DMT")
                    || row.file == QLatin1String(" ") || row.file.isEmpty())
            << row.name.toStdString();
    }
    EXPECT_EQ(types.value(QStringLiteral("CAT_NODE")), 10);
    EXPECT_EQ(types.value(QStringLiteral("GRP_NODE")), 49);
    EXPECT_EQ(types.value(QStringLiteral("LEAF_NODE")), 158);
    EXPECT_EQ(deviceManagement, 26);
    // Every parent but the root is a row's child.
    for (const SettingsMapEntry &row : table) {
        const QString parent = row.name.section(QLatin1Char('.'), 0, 0);
        if (parent == QLatin1String("Settings"))
            continue;
        bool found = false;
        for (const SettingsMapEntry &other : table)
            found = found || other.name.section(QLatin1Char('.'), 1) == parent;
        EXPECT_TRUE(found) << row.name.toStdString();
    }
}

// Every row against the table as written out in the fixture, so that a wrong key in
// any row (a setting that would then read and write nothing) is seen.
TEST(SettingsMapTable, EveryRowIsTheTablesRow)
{
    QFile file(QStringLiteral(VESK_FIXTURE_ROOT "/settings/map_table.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto column = [](const QString &text) {
        return text == QLatin1String("-") ? QStringLiteral(" ") : text == QLatin1String("(empty)") ? QString() : text;
    };
    const QVector<SettingsMapEntry> &table = settingsMapTable();
    int rows = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 5) << line.toStdString();
        ++rows;
        ASSERT_EQ(cells[0].toInt(), rows);
        ASSERT_LE(rows, table.size());
        const SettingsMapEntry &row = table.at(rows - 1);
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(row.name, cells[1]);
        // A single blank and the empty string are different spellings of "none".
        EXPECT_EQ(row.file, column(cells[2]));
        EXPECT_EQ(row.mappingkey, column(cells[3]));
        EXPECT_EQ(row.nodetype, cells[4]);
    }
    EXPECT_EQ(rows, table.size());
}

TEST(SettingsMapTable, FindsRowsByTheirExactName)
{
    const SettingsMapEntry *heap = findSettingsMapEntry(QStringLiteral("Java_System.heap_size"));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->file, QStringLiteral("pym_system.cfg"));
    EXPECT_EQ(heap->mappingkey, QStringLiteral("SYS_JAVA:JavaHeapSize"));
    EXPECT_EQ(findSettingsMapEntry(QStringLiteral("java_system.heap_size")), nullptr);
    EXPECT_EQ(findSettingsMapEntry(QStringLiteral("Settings")), nullptr);
    const SettingsMapEntry *wallpaper = findSettingsMapEntry(QStringLiteral("Wallpaper.current"));
    ASSERT_NE(wallpaper, nullptr);
    EXPECT_EQ(wallpaper->file, QStringLiteral("DMT"));
    EXPECT_TRUE(wallpaper->mappingkey.contains(QLatin1String("${")));
}

} // namespace
