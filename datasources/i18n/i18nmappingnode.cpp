#include "datasources/i18n/i18nmappingnode.h"

#include "datasources/i18n/i18nlookupnode.h"

#include "platform/files/outsidefile.h"

#include <QBuffer>
#include <QVector>
#include <QtEndian>

#include <cstring>

namespace {

// Reads exactly size bytes at the file's position; false on a short read.
bool readExactly(QIODevice *file, char *data, qint64 size)
{
    return file->read(data, size) == size;
}

bool readU32(QIODevice *file, quint32 *value)
{
    uchar bytes[4];
    if (!readExactly(file, reinterpret_cast<char *>(bytes), 4))
        return false;
    *value = qFromLittleEndian<quint32>(bytes);
    return true;
}

// The group of a key: its first two bytes, the first the low byte.
quint16 groupKey(const QByteArray &key)
{
    const quint16 low = quint8(key.at(0));
    const quint16 high = key.size() > 1 ? quint8(key.at(1)) : 0;
    return quint16(low | (high << 8));
}

// The value of the key among the record's pairs; null when absent or when the pairs
// run past the record.
QString findPair(const QByteArray &record, quint32 pairCount, const QByteArray &key)
{
    int position = 0;
    for (quint32 i = 0; i < pairCount; ++i) {
        const int keyEnd = record.indexOf('\0', position);
        if (keyEnd < 0)
            return QString();
        const int valueEnd = record.indexOf('\0', keyEnd + 1);
        if (valueEnd < 0)
            return QString();
        if (keyEnd - position == key.size()
            && std::memcmp(record.constData() + position, key.constData(), size_t(key.size())) == 0)
            return QString::fromLatin1(record.constData() + keyEnd + 1, valueEnd - keyEnd - 1);
        position = valueEnd + 1;
    }
    return QString();
}

} // namespace

I18NMappingNode::I18NMappingNode(const QString &catalog, const QString &fileName)
    : mCatalog(catalog)
{
    // Read whole at once (outsidefile.h): a lookup then never waits on the file.
    QByteArray bytes;
    if (outsideFileRead(mapPath(fileName), &bytes)) {
        mMapFile = new QBuffer;
        mMapFile->setData(bytes);
        mMapFile->open(QIODevice::ReadOnly);
    }
}

I18NMappingNode::~I18NMappingNode()
{
    if (mMapFile)
        mMapFile->close();
    delete mMapFile;
}

QString I18NMappingNode::mapPath(const QString &fileName)
{
    if (!qEnvironmentVariableIsSet("SARN_RESOURCE_PATH"))
        return fileName;
    QString path = QString::fromLocal8Bit(qgetenv("SARN_RESOURCE_PATH")).trimmed();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("binmaps/") + fileName;
}

unsigned int I18NMappingNode::getSupportedTypes(const QString &)
{
    return VARIANT_TYPE_NODE;
}

variant I18NMappingNode::getNativeProperty(const QString &name)
{
    QString textId;
    if (mMapFile && mMapFile->isOpen())
        textId = lookupMappingFile(name);
    if (textId.isNull())
        textId = name;
    return variant(static_cast<Node *>(new I18NLookupNode(mCatalog, textId)));
}

bool I18NMappingNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant I18NMappingNode::callNative(const QString &, int, variant *)
{
    return VARIANT_NULL;
}

QString I18NMappingNode::getName()
{
    return QStringLiteral("strings");
}

QString I18NMappingNode::lookupMappingFile(const QString &key)
{
    if (!mMapFile || !mMapFile->isOpen())
        return QString();
    const qint64 fileSize = mMapFile->size();
    quint32 count = 0;
    if (!mMapFile->seek(0) || !readU32(mMapFile, &count))
        return QString();
    // The key and offset tables must fit the file before anything is allocated for
    // them: a count from a crafted file could otherwise ask for gigabytes.
    if (4 + 6 * qint64(count) > fileSize)
        return QString();
    const QByteArray ascii = key.toLatin1();
    if (ascii.isEmpty())
        return QString();

    QVector<uchar> keyBytes(int(2 * count));
    if (!readExactly(mMapFile, reinterpret_cast<char *>(keyBytes.data()), 2 * qint64(count)))
        return QString();
    QVector<quint16> keys(static_cast<int>(count));
    for (quint32 i = 0; i < count; ++i)
        keys[int(i)] = qFromLittleEndian<quint16>(keyBytes.constData() + 2 * i);
    const int index = bsearch(groupKey(ascii), keys.constData(), int(count));
    if (index < 0)
        return QString();

    quint32 offset = 0;
    if (!mMapFile->seek(4 + 2 * qint64(count) + 4 * qint64(index)) || !readU32(mMapFile, &offset))
        return QString();
    if (qint64(offset) > fileSize || !mMapFile->seek(offset))
        return QString();
    quint32 byteLen = 0;
    quint32 pairCount = 0;
    if (!readU32(mMapFile, &byteLen) || !readU32(mMapFile, &pairCount))
        return QString();
    if (byteLen > kMaxRecordBytes || pairCount > kMaxPairs)
        return QString();
    QByteArray record(int(byteLen), Qt::Uninitialized);
    if (!readExactly(mMapFile, record.data(), byteLen))
        return QString();
    return findPair(record, pairCount, ascii);
}

int I18NMappingNode::bsearch(quint16 key, const quint16 *keys, int count)
{
    if (count <= 0)
        return -1;
    if (count == 1)
        return keys[0] == key ? 0 : -1;
    int lo = 0;
    int mid = 0;
    int hi = count - 1;
    for (;;) {
        if (keys[mid] == key)
            return mid;
        if (key > keys[mid]) {
            const int next = (mid + hi) / 2;
            if (next == mid)
                return keys[hi] == key ? hi : -1;
            lo = mid;
            mid = next;
        } else {
            if (mid == 0)
                return -1;
            hi = mid;
            const int next = (lo + mid) / 2;
            if (next == lo)
                return -1;
            mid = next;
        }
    }
}
