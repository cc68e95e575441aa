// Arbitrary bytes as a binary string map, and keys taken from the input, through
// I18NMappingNode::lookupMappingFile. Besides "no memory error", it checks what a
// lookup promises: the answer is null (the key maps to itself) or a string that
// stands in the file, followed there by a NUL byte.
//
// Input: one byte n, then n bytes of key (at most 8 keys this way, while the input
// lasts), then the rest is the file.
#include "datasources/i18n/i18nmappingnode.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    QList<QByteArray> keys;
    int position = 0;
    while (keys.size() < 8 && position < input.size()) {
        const int length = quint8(input.at(position));
        if (position + 1 + length > input.size())
            break;
        keys << input.mid(position + 1, length);
        position += 1 + length;
    }
    const QByteArray file = input.mid(position);

    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/map.binmap");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
        return 0;
    out.close();

    qunsetenv("SARN_RESOURCE_PATH");
    I18NMappingNode map(QStringLiteral("systemsetup"), path);
    for (const QByteArray &key : keys) {
        const QString mapped = map.lookupMappingFile(QString::fromLatin1(key));
        if (mapped.isNull())
            continue;
        check(file.contains(mapped.toLatin1() + '\0'));
    }
    return 0;
}
