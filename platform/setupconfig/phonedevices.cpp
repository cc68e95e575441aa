#include "phonedevices.h"

#include "phonestate.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

NapiListAllProfileHook gProfileHook = nullptr;

QStringList profileNames()
{
    const QString list = PhoneState::instance()->value(QStringLiteral("network.profiles"));
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool stateIsTrue(const char *key)
{
    return PhoneState::instance()->value(QString::fromLatin1(key)) == QLatin1String("true");
}

// The first bytes of text that fit max bytes without splitting a character.
std::size_t cutUtf8(const QByteArray &text, std::size_t max)
{
    std::size_t length = std::min<std::size_t>(text.size(), max);
    if (length < std::size_t(text.size())) {
        // Back off the continuation bytes of a character cut in two.
        while (length > 0 && (uchar(text.at(int(length))) & 0xC0) == 0x80)
            --length;
    }
    return length;
}

} // namespace

void setNapiListAllProfileHook(NapiListAllProfileHook hook)
{
    gProfileHook = hook;
}

int NAPI_ListAllProfile(void *buffer, int *count)
{
    if (gProfileHook)
        return gProfileHook(buffer, count);
    if (!count)
        return -1;
    const QStringList names = profileNames();
    if (!buffer) {
        *count = names.size();
        return 0;
    }
    if (*count != names.size())
        return -1;
    char *records = static_cast<char *>(buffer);
    std::memset(records, 0, std::size_t(names.size()) * kNapiProfileRecordSize);
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray name = names.at(i).toUtf8();
        std::memcpy(records + std::size_t(i) * kNapiProfileRecordSize, name.constData(),
                    cutUtf8(name, kNapiProfileRecordSize - 1));
    }
    return 0;
}

int UTIL_GetMMCSDInfo(void *info, const char *device)
{
    if (!info)
        return 0;
    unsigned char *block = static_cast<unsigned char *>(info);
    std::memset(block, 0, kMmcsdInfoSize);
    if (!device || std::strcmp(device, "/dev/mmca") != 0)
        return 0;
    if (stateIsTrue("storage.card"))
        block[2] = 4;
    return 1;
}

int STUFF_Global::isDeviceMounted(int device)
{
    if (device == 1)
        return stateIsTrue("storage.msim");
    if (device == 2)
        return stateIsTrue("storage.card");
    return 0;
}
