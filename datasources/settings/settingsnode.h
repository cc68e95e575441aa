#pragma once
// A node of the "settings" tree: a category, a group over one section of a
// configuration file, or a leaf holding one setting.
//
//   settings.Phone.Profiles.current.value         // "ActiveProfileID" of pym_alert.cfg
//   settings.Phone.Display.brightness.value = "7" // rewrites that one entry
//
// The tree's shape is the settings map table: a node's children are the rows named
// "<its name>.<child>", made the first time they are asked for and kept. Attributes
// ("name", "type", "mappingkey", "label", "value", "filename") and made children
// share one map, in key order, which is also what getChild steps through.
//
// Where values live:
//   - a group whose row names a ".cfg" file copies the section named by its mapping
//     key when it is made; its leaves with plain keys take their values from it;
//   - a leaf whose mapping key is "section:key" reads its own row's file;
//   - a leaf whose file is "DMT" reads the device-management tree at its mapping
//     key, after putting the value at the path inside its first "${...}" in place.
// Files are "$CFG_FILE_PATH" followed directly by the row's file name. A value read
// when a node is made is never read again.
//
// Writing "value" (once the node has one) writes it back: into the entry that the
// reader uses (setting the file's other bytes untouched, the file replaced
// atomically, nothing written when nothing changes), or into the tree. Writes go
// only to the table's configuration files and under "./DevDetail/Ext/".
//
// Lifetime: a parent holds its children; a child points back at its parent without
// a reference, and the pointer is cleared when the parent lets the child go, so a
// child held by a script outlives its parent safely. GUI thread only.
#include "core/node.h"

#include <QMap>
#include <QString>

class SettingsNode : public Node
{
public:
    SettingsNode(const QString &name, const QString &type, const QString &mappingKey,
                 const QString &label);
    // The four attributes stored as given (no label default, no "_" replaced).
    SettingsNode(const variant &name, const variant &type, const variant &mappingKey,
                 const variant &label);
    ~SettingsNode() override;

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    // Stores the attribute; a changed "value" is written back. Always true.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // "getValueFromDMTree" with one path argument: its value, or VARIANT_NULL when
    // it is empty, unreadable or the argument is missing. VARIANT_NULL otherwise.
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    // The children made so far.
    int getChildCount() override;
    // The entry at that position of the map, attributes counted, when it is a child;
    // VARIANT_INVALID otherwise.
    variant getChild(int index) override;

    // The string of an attribute; null when the node has none.
    QString getAttribute(const QString &name);
    bool isLeaf();
    // The device-management value at the path; null on any failure.
    QString getValueFromDMTree(const QString &path);
    // The value at the path written between the first "${" and the next "}".
    QString evaluateExpr(const QString &expression);
    void writeToFile();
    void writeToDMT();

    SettingsNode *parentNode() const { return mpParentNode; }
    // What a group copied of its section when it was made.
    const QMap<QString, QString> &sectionValueMap() const { return mSectionValueMap; }

    // The type names of the table and of "type".
    static const QString &catNode();
    static const QString &grpNode();
    static const QString &leafNode();
    // Where device-management writes may go.
    static const char *const cWritableDmtPrefix;

private:
    void storeKindDefaults();
    variant getAll(const QString &nodeName);
    variant makeChild(const QString &name, const QString &type, const QString &file,
                      const QString &mappingKey);
    variant makeDmtLeaf(const QString &name, const QString &type, const QString &mappingKey);
    // The child's parent pointer is cleared when nothing here holds it any more.
    void letGo(const variant &entry);
    QString writeFileName();
    QString groupSection();

    QMap<QString, QString> mSectionValueMap;
    SettingsNode *mpParentNode = nullptr; // not counted: the parent holds the child
    variant mStringsNode;
    int mChildCount = 0;
    QMap<QString, variant> mChildrenMapV;
};
