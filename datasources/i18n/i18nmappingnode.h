#pragma once
// A binary string map published to scripts: every property read answers a new
// I18NLookupNode whose text is the string the map holds for that key, or the key
// itself when it holds none.
//
//   var strings = settingsNode.strings;      // an I18NMappingNode
//   String(strings.Ring_Volume)              // "Ring volume", or "Ring_Volume"
//
// The file stays on disk: each lookup reads the index and the one record that can
// hold the key, and keeps nothing. Its format (little-endian, no padding):
//
//   u32 N | u16 keys[N] (sorted, unique) | u32 offsets[N] | records ...
//   record: u32 byteLen (<= 1024) | u32 pairCount (<= 128) | byteLen bytes of
//           pairCount pairs "key\0value\0" (Latin-1)
//
// A text key belongs to the group of its first two bytes read as a little-endian
// u16 (a one-byte key has a zero high byte). Anything that does not fit (a short
// read, an offset beyond the file, a record above its limits, pairs past their
// record, a key table that does not fit the file) makes the key map to itself;
// nothing is logged.
//
// The file is "<SARN_RESOURCE_PATH>/binmaps/<name>" (the variable stripped of blanks,
// one "/" added when needed), or the bare name when the variable is unset. It is
// opened once, at construction. GUI thread only.
#include "core/node.h"

#include <QString>
#include <QtGlobal>

class QBuffer;

class I18NMappingNode : public Node
{
public:
    // Records and pairs beyond these make a group map its keys to themselves.
    static constexpr quint32 kMaxRecordBytes = 1024;
    static constexpr quint32 kMaxPairs = 128;

    I18NMappingNode(const QString &catalog, const QString &fileName);
    ~I18NMappingNode() override;

    // 256 for every name.
    unsigned int getSupportedTypes(const QString &name) override;
    // A new I18NLookupNode for the key.
    variant getNativeProperty(const QString &name) override;
    // Ignores the write (answers false).
    bool setNativeProperty(const QString &name, const variant &value) override;
    // VARIANT_NULL.
    variant callNative(const QString &name, int argc, variant *argv) override;
    // "strings", whatever the catalog.
    QString getName() override;
    int getChildCount() override { return 0; }
    variant getChild(int) override { return VARIANT_NULL; }

    virtual bool isLeaf() { return true; }
    virtual QString getType() { return QStringLiteral("STRING"); }

    // The string the map holds for the key; a null string when it holds none.
    QString lookupMappingFile(const QString &key);
    // The index of an entry equal to the key in the sorted keys, or -1.
    static int bsearch(quint16 key, const quint16 *keys, int count);
    // Where a map of that name is looked for.
    static QString mapPath(const QString &fileName);

    // The file, open for reading; null when it did not exist at construction.
    QBuffer *mMapFile = nullptr; // the whole map file
    QString mCatalog;
};
