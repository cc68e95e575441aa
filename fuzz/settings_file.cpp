// Arbitrary bytes as a settings file: loading and every lookup must hold up, whatever the
// lines, bytes or line ends. Besides "no crash", it checks what loading promises:
//   - the section "" always exists, and the section "dev" never holds an entry;
//   - every key is non-empty, and keys and values carry no blanks at either end;
//   - a lookup answers exactly what is stored, and never creates a section.
#include "core/settingsfile.h"

#include <QBuffer>
#include <QByteArray>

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

bool isTrimmed(const QString &text)
{
    return text == text.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QByteArray counts in int.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                               static_cast<int>(size));
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return 0;
    SettingsFile settings;
    settings.load(device, QStringLiteral("fuzz.ini"));

    // Read back everything that was stored, the way the readers do.
    const SettingsFile::SectionMap sections = settings.getSectionMap();
    check(sections.contains(QString()));
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const SettingsFile::KeyMap keys = *section.value();
        check(section.key() != QLatin1String("dev") || keys.isEmpty());
        for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
            check(!entry.key().isEmpty() && isTrimmed(entry.key()) && isTrimmed(entry.value()));
            check(settings.getString(entry.key(), section.key()) == entry.value());
            settings.getInt(entry.key(), section.key());
        }
    }
    settings.getString(QStringLiteral("log_level"), QStringLiteral("debugging"));
    settings.getInt(QStringLiteral("log_level"), QStringLiteral("no such section"));
    check(settings.getSectionMap().size() == sections.size());
    return 0;
}
