// vesk-binmap SOURCE OUTPUT: writes a binary string map from a text file of
// "key<TAB>value" lines (each line UTF-8 text that Latin-1 can hold, or, when its
// bytes are not UTF-8, Latin-1; blank lines and lines starting with "#" are
// skipped). The source is read as outsidefile.h says (a regular file of at most
// 32 MiB).
//
// The map keeps what its readers rely on: group keys (a key's first two bytes, the
// first the low byte) sorted and unique, every key in its group's record, each
// record at most 1024 bytes of at most 128 pairs, keys and values free of NUL
// bytes. A source that cannot keep them (an empty key, a repeated key, a NUL, a
// character outside Latin-1, a group too large) is refused with a message naming the
// line, and nothing is written. The output is replaced atomically; a device, FIFO or
// folder at its name is refused and left as it was.
//
// Exit status 0 on success, 1 for a refused source or a failed write, 2 for a
// usage error.
#include "outsidefile.h"
#include "storedfile.h"

#include <QByteArray>
#include <QMap>
#include <QTextCodec>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kMaxRecordBytes = 1024;
constexpr int kMaxPairs = 128;

struct Pair
{
    QByteArray key;
    QByteArray value;
};

void appendU32(QByteArray &out, quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

void appendU16(QByteArray &out, quint16 value)
{
    uchar bytes[2];
    qToLittleEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 2);
}

quint16 groupKey(const QByteArray &key)
{
    return quint16(quint8(key.at(0)) | ((key.size() > 1 ? quint8(key.at(1)) : 0) << 8));
}

// A source line: UTF-8 when its bytes are UTF-8, Latin-1 otherwise (every byte
// string is Latin-1 text).
QString decodeLine(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars > 0 ? QString::fromLatin1(bytes) : text;
}

// Latin-1 bytes of the text; "" or why not.
const char *toLatin1(const QString &text, const char *what, QByteArray *out)
{
    static char why[64];
    for (const QChar c : text) {
        if (c.unicode() == 0) {
            std::snprintf(why, sizeof why, "a NUL in the %s", what);
            return why;
        }
        if (c.unicode() > 0xff) {
            std::snprintf(why, sizeof why, "a character outside Latin-1 in the %s", what);
            return why;
        }
    }
    *out = text.toLatin1();
    return "";
}

int refuse(const char *source, int line, const char *why)
{
    std::fprintf(stderr, "vesk-binmap: %s:%d: %s; nothing written\n", source, line, why);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argc > 0 ? argv[0] : "vesk-binmap");
        return 2;
    }
    QByteArray bytes;
    const std::string unread = readOutsideFile(argv[1], &bytes);
    if (!unread.empty()) {
        std::fprintf(stderr, "vesk-binmap: cannot read %s: %s\n", argv[1], unread.c_str());
        return 1;
    }
    QMap<quint16, QList<Pair>> groups;
    QMap<QByteArray, int> seen;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = decodeLine(lines.at(i)).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        Pair pair;
        if (tab <= 0)
            return refuse(argv[1], i + 1, "no key before a tab");
        const char *why = toLatin1(line.left(tab), "key", &pair.key);
        if (!*why)
            why = toLatin1(line.mid(tab + 1), "value", &pair.value);
        if (*why)
            return refuse(argv[1], i + 1, why);
        if (seen.contains(pair.key))
            return refuse(argv[1], i + 1, "the key is repeated");
        seen.insert(pair.key, i + 1);
        QList<Pair> &members = groups[groupKey(pair.key)];
        members << pair;
        int bytes = 0;
        for (const Pair &member : members)
            bytes += member.key.size() + member.value.size() + 2;
        if (bytes > kMaxRecordBytes || members.size() > kMaxPairs)
            return refuse(argv[1], i + 1, "the key's group exceeds 1024 bytes or 128 pairs");
    }

    QByteArray out;
    appendU32(out, quint32(groups.size()));
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        appendU16(out, it.key());
    quint32 offset = quint32(4 + 6 * groups.size());
    QByteArray records;
    for (const QList<Pair> &members : groups) {
        QByteArray area;
        for (const Pair &member : members)
            area += member.key + '\0' + member.value + '\0';
        appendU32(out, offset + quint32(records.size()));
        appendU32(records, quint32(area.size()));
        appendU32(records, quint32(members.size()));
        records += area;
    }
    out += records;

    QString why;
    if (!replaceStoredFile(QString::fromLocal8Bit(argv[2]), out, &why)) {
        std::fprintf(stderr, "vesk-binmap: cannot write %s: %s\n", argv[2], qPrintable(why));
        return 1;
    }
    return 0;
}
