// Arbitrary bytes as a settings file: loading and every lookup must hold up, whatever the
// lines, bytes or line ends.
#include "core/settingsfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <limits>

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
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const SettingsFile::KeyMap keys = *section.value();
        for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
            settings.getString(entry.key(), section.key());
            settings.getInt(entry.key(), section.key());
        }
    }
    settings.getString(QStringLiteral("log_level"), QStringLiteral("debugging"));
    settings.getSection(QStringLiteral("dev"), false);
    return 0;
}
