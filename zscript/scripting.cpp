#include "zscript/scripting.h"

#include "core/exception.h"
#include "core/logmgr.h"
#include "platform/files/outsidefile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

// A whole file mapped read-only, unmapped when it goes out of scope.
class FileMapping
{
public:
    FileMapping(int fd, size_t size)
        : mSize(size), mData(::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0))
    {
    }
    ~FileMapping()
    {
        if (isMapped())
            ::munmap(mData, mSize);
    }
    FileMapping(const FileMapping &) = delete;
    FileMapping &operator=(const FileMapping &) = delete;
    bool isMapped() const { return mData != MAP_FAILED; }
    const char *data() const { return static_cast<const char *>(mData); }

private:
    size_t mSize;
    void *mData;
};

} // namespace

Scripting *Scripting::getScripting()
{
    static Scripting instance;
    return &instance;
}

Scripting::Scripting() : mContext(mZScript.initContext())
{
    if (!mContext) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "Invalid script context";
        throw e;
    }
}

Scripting::~Scripting()
{
    destroyContext();
}

void Scripting::destroyContext()
{
    // Forgotten first: the nodes released while the context goes may run native
    // code (the player's destructor) that asks for this again.
    ZScriptContext *context = mContext;
    mContext = nullptr;
    if (context)
        mZScript.destroyContext(context);
}

void *Scripting::loadScript(const QString &text, const QString &sourceUrl, int firstLine)
{
    const QByteArray latin1 = text.toLatin1();
    return mZScript.loadScript(mContext, latin1.constData(), latin1.size(),
                               sourceUrl.toLatin1().constData(), firstLine);
}

void Scripting::evalScript(void *handle, variant &result)
{
    mZScript.eval(mContext, handle, result);
}

void Scripting::unloadScript(void *handle)
{
    mZScript.unloadScript(mContext, handle);
}

void *Scripting::loadAndEvalScript(const QString &text, int length, variant &result,
                                   const QString &sourceUrl, int firstLine)
{
    const QString evaluated = length < 0 ? text : text.left(length);
    const QByteArray latin1 = evaluated.toLatin1();
    return mZScript.loadAndEval(mContext, latin1.constData(), latin1.size(), result,
                                sourceUrl.toLatin1().constData(), firstLine);
}

void *Scripting::loadScriptFile(const QString &path, unsigned long *inode)
{
    if (inode)
        *inode = 0;
    struct stat status;
    // A file run before (known by its inode) is not opened again: a view that is
    // shown again imports its scripts again.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        uintmax_t(status.st_size) <= MaxOutsideFileBytes && mLoadedFiles.contains(status.st_dev, status.st_ino))
        return nullptr;
    OutsideRead read;
    const FileDescriptor file(openOutsideFile(path, &status, &read));
    if (file.get() < 0) {
        if (read == OutsideRead::Missing) {
            errno = ENOENT;
            VLOG_SYSERROR(QStringLiteral("Couldn't open ") + path);
        }
        return nullptr;
    }
    if (mLoadedFiles.contains(status.st_dev, status.st_ino))
        return nullptr;
    if (status.st_size > INT_MAX) {
        errno = EFBIG;
        VLOG_SYSERROR(QStringLiteral("Couldn't read ") + path);
        return nullptr;
    }
    const FileMapping mapping(file.get(), size_t(status.st_size));
    if (!mapping.isMapped()) {
        VLOG_SYSERROR(QStringLiteral("Couldn't read ") + path);
        return nullptr;
    }
    // The text ends at the first NUL byte or at the end of the file; the mapping
    // itself has no terminating NUL.
    const auto *end = static_cast<const char *>(std::memchr(mapping.data(), 0, size_t(status.st_size)));
    const int length = end ? int(end - mapping.data()) : int(status.st_size);

    variant ignored;
    void *handle = mZScript.loadAndEval(mContext, mapping.data(), length, ignored,
                                        QFile::encodeName(path).constData(), 0);
    if (handle) {
        mLoadedFiles.add(status.st_dev, status.st_ino);
        if (inode)
            *inode = status.st_ino;
    }
    return handle;
}

bool Scripting::addScriptFile(const QString &path)
{
    void *handle = loadScriptFile(path, nullptr);
    if (!handle)
        return false;
    unloadScript(handle);
    return true;
}

void ZScriptTrasher::unload()
{
    if (mHandle && mScripting)
        mScripting->unloadScript(mHandle);
    mHandle = nullptr;
}
