// Arbitrary device-management files and paths through the settings tree's reads
// and writes: the expression of "Wallpaper.current" (its theme's name comes from
// the file), a leaf whose path comes from the input, "getValueFromDMTree" and
// evaluateExpr. Besides "no memory error", it checks that a write only ever changes
// nodes under "./DevDetail/Ext/" and that every Initialize is undone.
//
// Input: two length bytes (path, value), those bytes, then the file.
#include "datasources/settings/settingsdatasource.h"
#include "datasources/settings/settingsnode.h"

#include "dmt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every line that differs must name a node under the prefix, with the same path.
void checkWritesStayInside(const QByteArray &before, const QByteArray &after)
{
    const QList<QByteArray> old = before.split('\n');
    const QList<QByteArray> now = after.split('\n');
    check(old.size() == now.size());
    for (int i = 0; i < old.size(); ++i) {
        if (old[i] == now[i])
            continue;
        const QByteArray path = old[i].left(old[i].indexOf('='));
        check(old[i].indexOf('=') > 0 && now[i].startsWith(path + '='));
        check(path.startsWith(SettingsNode::cWritableDmtPrefix));
        check(dmt::isValidPath(path.toStdString()));
    }
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 1 << 16)
        return 0;
    // In memory where there is such a file system: every write syncs its file.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/dmt_file-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/dmt_file-XXXXXX"));
    static const QString treePath = dir.path() + QStringLiteral("/dmt.txt");
    qputenv("VESK_DMT_FILE", treePath.toLocal8Bit());
    qputenv("VESK_APLOG_FILE", "/dev/null");
    qputenv("CFG_FILE_PATH", (dir.path() + QStringLiteral("/none/")).toLocal8Bit());

    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int pathLength = quint8(input.at(0));
    const int valueLength = quint8(input.at(1));
    if (2 + pathLength + valueLength > input.size())
        return 0;
    const QString path = QString::fromLatin1(input.mid(2, pathLength));
    const QString value = QString::fromLatin1(input.mid(2 + pathLength, valueLength));
    const QByteArray before = input.mid(2 + pathLength + valueLength);
    {
        QFile tree(treePath);
        if (!tree.open(QIODevice::WriteOnly | QIODevice::Truncate) || tree.write(before) != before.size())
            return 0;
    }

    {
        SettingsDataSource source;
        const variant root = source.getRootNode(QString());
        auto *settings = static_cast<SettingsNode *>(root.nodeValue());
        settings->evaluateExpr(path);
        variant argument(path);
        settings->callNative(QStringLiteral("getValueFromDMTree"), 1, &argument);

        // The table's leaf with an expression, written when it could be made.
        const variant display = settings->getNativeProperty(QStringLiteral("Display"));
        const variant wallpaper = display.nodeValue()->getNativeProperty(QStringLiteral("Wallpaper"));
        const variant current = wallpaper.nodeValue()->getNativeProperty(QStringLiteral("current"));
        if (current.nodeValue())
            current.nodeValue()->setNativeProperty(QStringLiteral("value"), variant(value));

        // A leaf whose path the input names.
        variant leaf(static_cast<Node *>(new SettingsNode(QStringLiteral("leaf"), SettingsNode::leafNode(),
                                                          path, QString())));
        leaf.nodeValue()->setNativeProperty(QStringLiteral("filename"), variant(QStringLiteral("DMT")));
        leaf.nodeValue()->setNativeProperty(QStringLiteral("value"), variant(QString()));
        leaf.nodeValue()->setNativeProperty(QStringLiteral("value"), variant(value));
    }
    check(DmtTreeFactory::initializeCount() == 0);
    checkWritesStayInside(before, readAll(treePath));
    return 0;
}
