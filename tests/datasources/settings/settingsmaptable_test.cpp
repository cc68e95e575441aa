// The settings map table: its shape, and the spellings the rows carry on purpose.
#include "datasources/settings/settingsmaptable.h"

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

TEST(SettingsMapTable, KeepsTheRowsSpellingsAndEmptyColumns)
{
    struct Case
    {
        int row;
        const char *name;
        const char *file;
        const char *key;
    };
    const Case cases[] = {
        {1, "Settings.Phone", " ", " "},
        {2, "Phone.Profiles", "pym_alert.cfg", "ProfileGlobalSetting"},
        {19, "Phone.Text_Entry", "", ""},
        {42, "Phone.Java_System", "", ""},
        {87, "SMS.active_service_profile", " ", ""},
    };
    const QVector<SettingsMapEntry> &table = settingsMapTable();
    for (const Case &c : cases) {
        const SettingsMapEntry &row = table.at(c.row - 1);
        EXPECT_EQ(row.name, QString::fromLatin1(c.name));
        EXPECT_EQ(row.file, QString::fromLatin1(c.file)) << c.name;
        EXPECT_EQ(row.mappingkey, QString::fromLatin1(c.key)) << c.name;
    }
    int validityRows = 0;
    bool turboDialing = false;
    for (const SettingsMapEntry &row : table) {
        validityRows += row.mappingkey == QLatin1String("SMS_VALIDITY_TIME");
        turboDialing = turboDialing || row.mappingkey == QLatin1String("Turbo Dialing");
    }
    EXPECT_EQ(validityRows, 2);
    EXPECT_TRUE(turboDialing);
    for (const char *text : {"AddNewChannelEnabled", "MMS_MT_Size_Limitation", "RestrictCallMO"}) {
        bool found = false;
        for (const SettingsMapEntry &row : table)
            found = found || row.mappingkey.contains(QLatin1String(text)) || row.name.contains(QLatin1String(text));
        EXPECT_TRUE(found) << text;
    }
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
