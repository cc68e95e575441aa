// Random text as a tag's "fields" attribute through the model's parser: at most
// one row per ";"-separated entry, every row with both strings and kind 0 or 1;
// parsing again and deleting free every copy (LeakSanitizer).
#include "ui/tags/models/tagdm.h"

#include <QString>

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
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TagDM model(nullptr);
    for (int round = 0; round < 2; ++round) {
        model.parseFieldMap(text);
        FieldMapping *rows = nullptr;
        unsigned long count = 0;
        model.getFieldMapping(&rows, &count);
        check(count <= static_cast<unsigned long>(text.count(QLatin1Char(';'))) + 1);
        check((count == 0) == (rows == nullptr) || count == 0);
        for (unsigned long i = 0; i < count; ++i) {
            check(rows[i].field && rows[i].elementId);
            check(rows[i].kind == FieldMapping::kContent || rows[i].kind == FieldMapping::kEvent);
            check(rows[i].owned == 1);
        }
    }
    model.deleteFieldMap();
    return 0;
}
