// Skin names and file names from untrusted text through the global context: the
// input is "skin\nname" (each may hold anything: "/", "..", very long runs). The
// skin is switched to, then the name looked up in a small resource tree, with a
// file beside the tree that no relative name may reach. Checks, besides "no crash":
//   - the skin directory stays a directory right under the tree's skins folder;
//   - a relative name found lies inside the tree's resource or external directories
//     and exists with the size answered.
#include "ui/core/globalcontext.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Tree
{
    QTemporaryDir dir;
    QByteArray res;
    QByteArray ext;

    Tree()
    {
        res = QFile::encodeName(dir.path()) + "/res";
        ext = QFile::encodeName(dir.path()) + "/ext";
        for (const char *file : {"/res/skins/default/view/root.svg", "/res/skins/default/colors.css",
                                 "/res/skins/blue/view/root.svg", "/ext/skin/blue/colors.css", "/ext/icon/mycolors.css",
                                 "/outside.svg", "/res/outside.css"}) {
            const QString path = dir.path() + QLatin1String(file);
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            check(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        qputenv("SARN_RESOURCE_PATH", res);
        qputenv("SARN_EXT_RESOURCE_PATH", ext);
        GlobalContext::getContext()->initSkinPath();
        GlobalContext::getContext()->initExtResourcePath();
    }
};

bool inside(const QByteArray &path, const QByteArray &root)
{
    char *real = realpath(path.constData(), nullptr);
    char *realRoot = realpath(root.constData(), nullptr);
    const bool result = real && realRoot && std::strncmp(real, realRoot, std::strlen(realRoot)) == 0 &&
                        real[std::strlen(realRoot)] == '/';
    std::free(real);
    std::free(realRoot);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Tree tree;
    if (size > 8192)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int newline = input.indexOf('\n');
    // Strings end at a 0 byte, as C strings do.
    const QByteArray skin = QByteArray(input.left(newline < 0 ? input.size() : newline).constData());
    const QByteArray name = newline < 0 ? QByteArray() : QByteArray(input.mid(newline + 1).constData());

    GlobalContext *context = GlobalContext::getContext();
    context->updateSkin(skin.constData());
    const QByteArray skinPath = context->skinPath();
    const int slash = skinPath.lastIndexOf('/');
    check(skinPath.left(slash) == tree.res + "/skins");

    qint64 found = -1;
    char *path = context->getFullFileName(newline < 0 ? nullptr : name.constData(), &found);
    if (path && name[0] != '/') {
        check(inside(path, tree.res + "/skins") || inside(path, tree.ext));
        struct stat info;
        check(::stat(path, &info) == 0 && info.st_size == found && found > 0);
    }
    if (path && path != name.constData())
        std::free(path);
    context->updateSkin("default");
    return 0;
}
