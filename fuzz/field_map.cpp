// Random text as a tag's "fields" attribute through the model's parser: at most
// one row per ";"-separated entry, every row with both strings and kind 0 or 1;
// parsing again and deleting free every copy (LeakSanitizer).
#include "ui/tags/models/tagdm.h"

#include <QString>

#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TagDM model(nullptr);
    for (int round = 0; round < 2; ++round) {
        model.parseFieldMap(text);
        FieldMapping *rows = nullptr;
        unsigned long count = 0;
        model.getFieldMapping(&rows, &count);
        fuzzCheck(count <= static_cast<unsigned long>(text.count(QLatin1Char(';'))) + 1);
        fuzzCheck(count == 0 || rows != nullptr);
        for (unsigned long i = 0; i < count; ++i) {
            fuzzCheck(rows[i].field && rows[i].elementId);
            fuzzCheck(rows[i].kind == FieldMapping::kContent || rows[i].kind == FieldMapping::kEvent);
            fuzzCheck(rows[i].owned == 1);
        }
    }
    model.deleteFieldMap();
    return 0;
}
