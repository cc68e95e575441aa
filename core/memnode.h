#pragma once
// The general-purpose node: a named bag of properties and an ordered list of
// children, kept in memory.
//
// Scripts make one with the global constructor "Node"; native code uses it for
// view and flow contexts, href arguments and the nodes that data sources and
// tags publish. Every stored node variant holds a reference, so a memory node
// keeps its property values and children alive.
//
// Memory nodes are the nodes that travel in messages between processes; a
// subclass keeps the class id "core.MemNode" and travels as a plain one.
//
// Script methods: "append" (one node: added to the children), "remove" (one
// child node: its first occurrence removed), "clear" (children only), "dump"
// (properties to standard output); each answers the node itself, and a call
// that does not fit answers VARIANT_INVALID and changes nothing. "newNode" is
// reported as a method but has no behaviour.
#include "core/node.h"

#include <QList>
#include <QMap>
#include <QString>

// The class id of memory nodes.
inline constexpr char HASHNODE[] = "core.MemNode";

class MemNode : public Node
{
public:
    explicit MemNode(const QString &name);
    ~MemNode() override;

    // A new memory node with the empty name, as a node variant (count 1). The
    // maker that NodeMaker uses for "core.MemNode".
    static variant createNode();

    // 512 for the script methods; 400 (node, string or integer) for any other name.
    unsigned int getSupportedTypes(const QString &name) override;
    // The stored value, or VARIANT_NULL for a name never set.
    variant getNativeProperty(const QString &name) override;
    // Stores a copy under the name, whatever its type, and answers true.
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    QString getName() override;
    QString getClassId() override;
    bool isSerializable() override;
    int getChildCount() override;
    variant getChild(int index) override;
    // Below the count: replaces; at the count: appends; outside: ignored. Any type.
    void setChild(int index, variant value) override;

    // Appends a copy when the value holds a node; anything else is ignored.
    void append(const variant &value);
    // Removes the first child equal to the value; false when none is.
    bool remove(const variant &value);
    // Removes every child; the properties stay.
    void clear();
    // Writes each property, in name order, as "Key=%s\n" and "Value=%s\n"
    // (Latin-1) to standard output. Children are not written.
    void dump();

    const QMap<QString, variant> &getProperties() const { return mProperties; }
    const QList<variant> &getChildren() const { return mChildren; }

protected:
    QMap<QString, variant> mProperties;
    QList<variant> mChildren;
    QString mName;
};
