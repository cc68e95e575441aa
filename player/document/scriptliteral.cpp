#include "player/document/scriptliteral.h"

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7e;

void appendUnicodeEscape(QString &out, char16_t unit)
{
    out += QStringLiteral("\\u");
    out += QString::number(unit, 16).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString scriptStringLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        switch (unit) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            // Other control characters, and everything beyond ASCII (line and
            // paragraph separators end a statement; characters beyond Latin-1 would
            // not survive the 8-bit conversion), go in as escapes.
            if (unit < kFirstPrintable || unit > kLastPrintable)
                appendUnicodeEscape(out, unit);
            else
                out += character;
            break;
        }
    }
    out += QLatin1Char('"');
    return out;
}
