#include "ui/core/keys/keytranslator.h"

#include "ui/core/keys/keycodes.h"

#include <QByteArray>

namespace {

bool endsName(char c)
{
    return static_cast<unsigned char>(c) <= ' ' || c == ';' || c == ',';
}

} // namespace

void KeyTranslator::parseKeyCodes(const QString &text, QList<int> &codes)
{
    if (text.isEmpty())
        return;
    const QByteArray latin1 = text.toLatin1();
    const char *cursor = latin1.constData();
    const char *const end = cursor + latin1.size();
    while (cursor < end) {
        while (cursor < end && endsName(*cursor))
            ++cursor;
        const char *const name = cursor;
        while (cursor < end && !endsName(*cursor))
            ++cursor;
        if (cursor == name)
            continue;
        if (const SarnKeyName *entry = SARN_getKeyCode(name, static_cast<unsigned int>(cursor - name)))
            codes.append(entry->code);
    }
}

bool KeyTranslator::checkNavigationKeyList(QList<int> codes, unsigned long key)
{
    for (int code : codes)
        if (static_cast<unsigned long>(code) == key)
            return true;
    return false;
}
