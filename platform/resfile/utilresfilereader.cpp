#include "utilresfilereader.h"

#include "platformrecord.h"

#include "outsidefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<int> gLiveReaders{0};

void logLine(const QByteArray &line)
{
    std::fprintf(stderr, "UTIL_ResFileReader: %s\n", line.constData());
}

} // namespace

void (*UTIL_ResFileReader::sOpenObserver)(const QString &) = nullptr;

UTIL_ResFileReader::UTIL_ResFileReader(const QString &indexPath)
{
    ++gLiveReaders;
    readIndex(indexPath);
    platformRecord("UTIL_ResFileReader " + indexPath.toLocal8Bit() + ' ' + QByteArray::number(mFiles.size()));
}

UTIL_ResFileReader::~UTIL_ResFileReader()
{
    --gLiveReaders;
}

int UTIL_ResFileReader::liveCount()
{
    return gLiveReaders.load();
}

bool UTIL_ResFileReader::isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

void UTIL_ResFileReader::readIndex(const QString &indexPath)
{
    mDirectory = QFileInfo(indexPath).path();
    QByteArray bytes;
    if (!outsideFileRead(indexPath, &bytes, size_t(kMaxIndexBytes)))
        return;
    int skipped = 0;
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const int tab = line.indexOf('\t');
        const QString key = QString::fromUtf8(line.left(tab));
        const QString file = QString::fromUtf8(line.mid(tab + 1));
        // A NUL would cut the name short where the file system reads it.
        if (tab <= 0 || line.contains('\0') || !isSafeFileName(file)) {
            ++skipped;
            continue;
        }
        if (!mFiles.contains(key))
            mFiles.insert(key, file);
    }
    if (skipped)
        logLine(QByteArray::number(skipped) + " bad lines skipped in " + indexPath.toLocal8Bit());
}

bool UTIL_ResFileReader::isResExist(const QString &key) const
{
    return mFiles.contains(key);
}

QPixmap *UTIL_ResFileReader::getPixmap(const QString &key) const
{
    const auto found = mFiles.constFind(key);
    if (found == mFiles.constEnd())
        return nullptr;
    const QString path = mDirectory + QLatin1Char('/') + *found;
    if (sOpenObserver)
        sOpenObserver(path);
    QByteArray bytes;
    if (!outsideFileRead(path, &bytes))
        return nullptr;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return nullptr;
    // Kept in the decoder's format (straight alpha, as the pictures the hosting reads
    // from files), which also spares a conversion per request.
    return new QPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
}
