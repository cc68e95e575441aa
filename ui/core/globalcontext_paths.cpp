// The skin and resource directories of the global context, and finding a skin file
// in them.
#include "ui/core/globalcontext.h"

#include "ui/core/resourcemanager.h"

#include "core/aplogprintf.h"

#include <QList>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::atomic<unsigned long> gFilesLookedAt{0};

// The working directory, of any length; "." when it cannot be read.
QByteArray workingDirectory()
{
    std::vector<char> buffer(256);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return QByteArrayLiteral(".");
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

// The variable's value when set, non-empty and shorter than the limit, else the
// working directory.
QByteArray baseDirectory(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    if (!value.isEmpty() && value.size() < GlobalContext::kPathLimit)
        return value;
    return workingDirectory();
}

QByteArray resourceBase()
{
    return baseDirectory("SARN_RESOURCE_PATH");
}

QByteArray externalBase()
{
    return baseDirectory("SARN_EXT_RESOURCE_PATH");
}

// The size of a plain file that exists; 0 when it does not, cannot be read or is a
// directory or device (a directory's size is not a file's: "view" is no skin file).
// *info receives the status looked at.
qint64 fileSize(const QByteArray &path, struct stat *info)
{
    gFilesLookedAt.fetch_add(1, std::memory_order_relaxed);
    if (::stat(path.constData(), info) != 0 || !S_ISREG(info->st_mode))
        return 0;
    return qint64(info->st_size);
}

// The directory + "/" + name when that file exists with a non-zero size.
bool tryFile(const QByteArray &directory, const char *name, QByteArray &result, qint64 &size,
             struct stat *info)
{
    if (directory.isNull())
        return false;
    const QByteArray candidate = directory + '/' + name;
    const qint64 candidateSize = fileSize(candidate, info);
    if (candidateSize <= 0)
        return false;
    result = candidate;
    size = candidateSize;
    return true;
}

bool endsWith(const char *name, size_t length, const char *suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::memcmp(name + length - suffixLength, suffix, suffixLength) == 0;
}

// Whether a relative name climbs out of the directory it is looked up in.
bool climbsOut(const QByteArray &name)
{
    for (const QByteArray &component : name.split('/'))
        if (component == "..")
            return true;
    return false;
}

char *copyOf(const QByteArray &text)
{
    char *copy = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
    if (copy)
        std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

} // namespace

void GlobalContext::initSkinPath()
{
    const QByteArray skins = resourceBase() + "/skins/default";
    std::lock_guard<std::mutex> lock(mPathMutex);
    mSkinPath = skins;
    mDefaultSkinPath = skins;
}

void GlobalContext::initExtResourcePath()
{
    const QByteArray base = externalBase();
    std::lock_guard<std::mutex> lock(mPathMutex);
    if (base.size() < kExtBaseLimit) {
        mIconPath = base + "/icon";
        mExtSkinPath = base + "/skin";
    } else {
        mIconPath = QByteArray();
        mExtSkinPath = QByteArray();
    }
}

GlobalContext::Paths GlobalContext::paths() const
{
    std::lock_guard<std::mutex> lock(mPathMutex);
    return {mSkinPath, mDefaultSkinPath, mExtSkinPath, mIconPath};
}

QByteArray GlobalContext::skinName() const
{
    std::lock_guard<std::mutex> lock(mPathMutex);
    return mSkinName;
}

QByteArray GlobalContext::skinPath() const
{
    return paths().skin;
}

QByteArray GlobalContext::defaultSkinPath() const
{
    return paths().defaultSkin;
}

QByteArray GlobalContext::extSkinPath() const
{
    return paths().extSkin;
}

QByteArray GlobalContext::iconPath() const
{
    return paths().icon;
}

char *GlobalContext::getFullFileName(const char *name, qint64 *size, struct stat *status) const
{
    struct stat own;
    struct stat *info = status ? status : &own;
    if (size)
        *size = 0;
    if (!name)
        return nullptr;
    const size_t length = std::strlen(name);
    const bool absolute = name[0] == '/';
    if (length == 0 || name[length - 1] == '/')
        return absolute ? const_cast<char *>(name) : nullptr;
    const Paths dirs = paths();
    if (!absolute && climbsOut(QByteArray::fromRawData(name, int(length))))
        return nullptr;

    QByteArray result;
    qint64 found = 0;
    bool nameItself = false;
    if (absolute) {
        found = fileSize(QByteArray::fromRawData(name, int(length)), info);
        nameItself = true;
    }
    // An absolute file that exists stays the answer: the colour sheets are looked up
    // elsewhere only while nothing is found, so that an existing file named by its
    // full path is never lost.
    if (!found && length >= 10 && endsWith(name, length, "colors.css") && !dirs.extSkin.isNull()) {
        nameItself = false;
        if (!tryFile(dirs.extSkin, "colors.css", result, found, info))
            tryFile(dirs.icon, name, result, found, info);
    }
    if (!found && !absolute && !dirs.skin.isNull()) {
        if (!tryFile(dirs.skin, name, result, found, info))
            tryFile(dirs.defaultSkin, name, result, found, info);
    }
    if (size)
        *size = found;
    if (nameItself)
        return const_cast<char *>(name);
    return found ? copyOf(result) : nullptr;
}

unsigned long GlobalContext::filesLookedAt()
{
    return gFilesLookedAt.load(std::memory_order_relaxed);
}

void GlobalContext::updateSkin(const char *name)
{
    const QByteArray skin(name ? name : "");
    if (skin.isEmpty() || skin == "." || skin == ".." || skin.contains('/')) {
        VLOG(3, "GlobalContext: refusing the skin name \"%s\"\n", skin.constData());
    } else {
        const QByteArray external = externalBase();
        std::lock_guard<std::mutex> lock(mPathMutex);
        const int slash = mSkinPath.lastIndexOf('/');
        const QByteArray parent = mSkinPath.left(slash + 1);
        if (mSkinPath.mid(slash + 1) != skin) {
            mSkinName = skin;
            mSkinPath = parent + skin;
            mExtSkinPath = external + "/skin/" + skin;
        }
    }
    if (ResourceManager *manager = ResourceManager::mpInstance)
        manager->clearCache();
}
