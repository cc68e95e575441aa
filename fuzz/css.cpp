// Arbitrary bytes as one style sheet: scanned and parsed, then looked up. Nothing may
// crash, hang, leak or end the process, whatever the bytes.
#include "player/css/cssfile.h"
#include "player/css/cssparser.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                    static_cast<int>(size));
    CSSFile file(QStringLiteral("fuzz.css"));
    parseStyleSheet(text, file);
    // Look up the keys that the text itself is most likely to have produced.
    const SelectorSet &sheet = file.selectorSet();
    for (const char *key : {"*", "list", "*.a", "list#a", "a"})
        for (const char *property : {"a", "b", "color"})
            (void)sheet.findProperty(key, property);
    return 0;
}
