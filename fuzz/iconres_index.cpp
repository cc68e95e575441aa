// Icon resource files from untrusted bytes, through the icons node of "resourcemgr".
// The input is three parts separated by the two bytes 0xFF 0xFE: the index
// "iconres.pym" (anything: no tabs, huge lines, NULs, absolute names, ".."), the
// bytes of "pic.png" beside it (a picture an entry may name, corrupt or not), and
// names to look up, one a line. Checks, besides "no crash" and no leak:
//   - no picture file is opened outside the index's directory;
//   - every answer is a new pixmap (freed here), the integer 0, or null for an
//     empty name; an unknown key answers the integer 0;
//   - the key of every name equals a small reference model of the key rule.
#include "datasources/resourcemgr/velmskinnode.h"

#include "utilresfilereader.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString gDirectory;

void opened(const QString &path)
{
    const QString inside = QFileInfo(path).absolutePath();
    check(inside == gDirectory || inside.startsWith(gDirectory + QLatin1Char('/')));
    check(!path.split(QLatin1Char('/')).contains(QStringLiteral("..")));
}

// The key rule, written apart from the node's: cut at the last dot unless it is the
// first character, then keep what follows the last slash.
QString referenceKey(const QString &name)
{
    std::u16string text(reinterpret_cast<const char16_t *>(name.utf16()), size_t(name.size()));
    const size_t dot = text.rfind(u'.');
    if (dot != std::u16string::npos && dot != 0)
        text.erase(dot);
    const size_t slash = text.rfind(u'/');
    if (slash != std::u16string::npos)
        text.erase(0, slash + 1);
    return QString::fromUtf16(text.data(), int(text.size()));
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_iconres_index";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)application;
    static QTemporaryDir dir;
    if (size > 512 * 1024)
        return 0;

    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QList<QByteArray> parts = input.split('\xFF');
    QByteArray index, picture, names;
    // Parts are joined back where an 0xFF is not followed by 0xFE.
    int part = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QByteArray piece = parts[i];
        if (i > 0 && piece.startsWith('\xFE') && part < 2) {
            ++part;
            piece.remove(0, 1);
        } else if (i > 0) {
            piece.prepend('\xFF');
        }
        (part == 0 ? index : part == 1 ? picture : names) += piece;
    }

    const QString icons = dir.path() + QStringLiteral("/icons");
    QDir().mkpath(icons);
    gDirectory = QFileInfo(icons).absoluteFilePath();
    write(icons + QStringLiteral("/iconres.pym"), index);
    write(icons + QStringLiteral("/pic.png"), picture);
    // A file beside the directory that no entry may reach.
    write(dir.path() + QStringLiteral("/outside.png"), picture);

    qputenv("PYM_RES_ICON_PATH", QFile::encodeName(icons));
    qunsetenv("PYM_DOWNLOAD_RES_ICON_PATH");
    UTIL_ResFileReader::sOpenObserver = &opened;
    const int live = UTIL_ResFileReader::liveCount();
    {
        const UTIL_ResFileReader reference(icons + QStringLiteral("/iconres.pym"));
        const variant holder(static_cast<Node *>(new VELMSkinNode(QStringLiteral("velmSkin"))));
        Node &node = *holder.nodeValue();
        int lookups = 0;
        for (const QByteArray &line : names.split('\n')) {
            if (++lookups > 64)
                break;
            const QString requested = QString::fromUtf8(line);
            const QString key = VELMSkinNode::keyOf(requested);
            check(key == referenceKey(requested));
            const variant answer = node.getNativeProperty(requested);
            if (requested.isEmpty()) {
                check(answer.type() == VARIANT_TYPE_NULL);
            } else if (answer.type() == VARIANT_TYPE_RAW) {
                check(reference.isResExist(key));
                delete static_cast<QPixmap *>(answer.rawBytes());
            } else {
                check(answer == variant(0));
            }
        }
        check(node.getName() == QStringLiteral("velmSkin"));
    }
    check(UTIL_ResFileReader::liveCount() == live);
    UTIL_ResFileReader::sOpenObserver = nullptr;
    return 0;
}
