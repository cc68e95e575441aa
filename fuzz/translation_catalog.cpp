// Arbitrary bytes as a translation catalog: loading must hold up whatever the
// lines, tabs, NUL bytes or invalid UTF-8, and keep what it promises:
//   - every line of four or more fields with a non-empty text is found by its
//     context, key and comment, the last such line of a triple winning;
//   - the catalog holds no more entries than there are lines;
//   - translate() answers the same as lookup() where the fields hold no NUL.
#include "catalogtranslator.h"

#include <QByteArray>
#include <QHash>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > static_cast<size_t>(CatalogTranslator::kMaxFileSize))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    CatalogTranslator catalog;
    catalog.loadBytes(bytes);

    struct Entry
    {
        QString context, key, comment, text;
    };
    QHash<QString, Entry> expected;
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QList<QString> fields = CatalogTranslator::splitLine(line);
        if (line.isEmpty() || fields.size() < 4)
            continue;
        QStringList textParts = fields.mid(3);
        const QString text = textParts.join(QLatin1Char('\t'));
        if (text.isEmpty())
            continue;
        expected.insert(CatalogTranslator::lookupKey(fields[0], fields[1], fields[2]),
                        {fields[0], fields[1], fields[2], text});
    }
    check(catalog.count() == expected.size());
    check(catalog.count() <= lines.size());
    for (const Entry &entry : expected) {
        check(catalog.lookup(entry.context, entry.key, entry.comment) == entry.text);
        const QByteArray context = entry.context.toUtf8();
        const QByteArray key = entry.key.toUtf8();
        const QByteArray comment = entry.comment.toUtf8();
        if (!context.contains('\0') && !key.contains('\0') && !comment.contains('\0')) {
            // Invalid UTF-8 was replaced on reading, so the UTF-8 of the fields finds it.
            check(catalog.translate(context.constData(), key.constData(), comment.constData()) == entry.text);
        }
    }
    return 0;
}
