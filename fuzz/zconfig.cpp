// The phone's configuration files (ZConfig): arbitrary bytes as the file, and a
// group, key and value taken from the input's last line. Reading must hold up
// whatever the bytes; an accepted write must
//   - keep every line of the file but the entry's own (a new entry adds lines and
//     changes nothing before them), byte for byte, line ends included;
//   - read back: the written value is what the key now reads;
//   - leave every other entry reading as before.
#include "zconfig.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    return bytes.split('\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    // "file bytes" NUL "group" NUL "key" NUL "value"; missing parts are empty.
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray file = parts.value(0);
    const QString group = QString::fromUtf8(parts.value(1));
    const QString key = QString::fromUtf8(parts.value(2));
    const QString value = QString::fromUtf8(parts.value(3));

    ZConfig config(QString(), false);
    config.setBytes(file);
    check(config.bytes() == file);
    const QString other = QStringLiteral("other");
    const QString before = config.readEntry(group, other);
    config.readNumEntry(group, key, -1);
    const QString old = config.readEntry(group, key.trimmed());

    if (!config.editEntry(group, key, value)) {
        check(config.bytes() == file);
        return 0;
    }
    check(config.readEntry(group, key.trimmed()) == value);
    check(!config.readEntry(group, key.trimmed()).isNull());
    if (key.trimmed() != other)
        check(config.readEntry(group, other) == before);

    // Every line of the old file survives, in order; at most the entry's line
    // changed, or lines were added.
    const QList<QByteArray> was = linesOf(file);
    const QList<QByteArray> now = linesOf(config.bytes());
    if (!old.isNull()) {
        check(now.size() == was.size());
        int differing = 0;
        for (int i = 0; i < was.size(); ++i)
            differing += was.at(i) != now.at(i);
        check(differing <= 1);
    } else {
        check(now.size() >= was.size());
        int matched = 0;
        for (const QByteArray &line : now) {
            if (matched < was.size() && (line == was.at(matched)
                                         || (matched == was.size() - 1 && line.startsWith(was.at(matched)))))
                ++matched;
        }
        check(matched == was.size());
    }
    return 0;
}
