#include "datasources/resourcemgr/velmskinnode.h"

#include "utilresfilereader.h"

#include <QFile>
#include <QPixmap>

namespace {

const QString kSkinPath = QStringLiteral("skinpath");

QString indexOf(const QString &directory)
{
    return directory + QStringLiteral("/iconres.pym");
}

QString environment(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? QString::fromLocal8Bit(qgetenv(name)) : QString();
}

} // namespace

VELMSkinNode::VELMSkinNode(const QString &name) : mName(name)
{
    mResIconPath = environment("PYM_RES_ICON_PATH");
    if (!mResIconPath.isNull())
        mResReader = readerOf(mResIconPath);
    mDownloadResIconPath = environment("PYM_DOWNLOAD_RES_ICON_PATH");
    if (!mDownloadResIconPath.isNull())
        mDownloadReader = mDownloadResIconPath == mResIconPath ? mResReader : readerOf(mDownloadResIconPath);
}

VELMSkinNode::~VELMSkinNode()
{
    dropDownloadReader();
    delete mResReader;
}

UTIL_ResFileReader *VELMSkinNode::readerOf(const QString &directory)
{
    const QString index = indexOf(directory);
    return QFile::exists(index) ? new UTIL_ResFileReader(index) : nullptr;
}

void VELMSkinNode::dropDownloadReader()
{
    if (mDownloadReader != mResReader)
        delete mDownloadReader;
    mDownloadReader = nullptr;
}

QString VELMSkinNode::keyOf(const QString &name)
{
    QString key = name;
    const int dot = key.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        key.truncate(dot);
    return key.mid(key.lastIndexOf(QLatin1Char('/')) + 1);
}

unsigned int VELMSkinNode::getSupportedTypes(const QString &)
{
    return VARIANT_TYPE_NODE;
}

UTIL_ResFileReader *VELMSkinNode::readerHolding(const QString &key) const
{
    for (UTIL_ResFileReader *reader : {mDownloadReader, mResReader}) {
        if (reader && reader->isResExist(key))
            return reader;
    }
    return nullptr;
}

variant VELMSkinNode::getNativeProperty(const QString &name)
{
    if (name.isEmpty())
        return VARIANT_NULL;
    const QString key = keyOf(name);
    UTIL_ResFileReader *reader = readerHolding(key);
    // A key whose picture cannot be read answers no image, rather than leaving
    // the lookup to the other file.
    QPixmap *pixmap = reader ? reader->getPixmap(key) : nullptr;
    return pixmap ? variant::fromRawBytes(pixmap) : variant(0);
}

variant VELMSkinNode::getScriptProperty(const QString &name)
{
    if (name.isEmpty())
        return VARIANT_NULL;
    return readerHolding(keyOf(name)) ? variant::fromRawBytes(nullptr) : variant(0);
}

bool VELMSkinNode::setNativeProperty(const QString &name, const variant &value)
{
    if (name != kSkinPath)
        return false;
    // The string a value carries: a null value, or a node, carries none.
    mDownloadResIconPath = value.type() == VARIANT_TYPE_STRING ? value.text() : QString();
    if (mDownloadResIconPath.isNull()) {
        dropDownloadReader();
    } else if (mDownloadResIconPath == mResIconPath) {
        dropDownloadReader();
        mDownloadReader = mResReader;
    } else if (UTIL_ResFileReader *reader = readerOf(mDownloadResIconPath)) {
        dropDownloadReader();
        mDownloadReader = reader;
    }
    return true;
}

variant VELMSkinNode::callNative(const QString &, int, variant *)
{
    return VARIANT_NULL;
}

QString VELMSkinNode::getName()
{
    return mName;
}

int VELMSkinNode::getChildCount()
{
    return 0;
}

variant VELMSkinNode::getChild(int)
{
    return VARIANT_NULL;
}

bool VELMSkinNode::isLeaf()
{
    return true;
}

QString VELMSkinNode::getType()
{
    return QStringLiteral("STRING");
}

QString VELMSkinNode::getAttribute(const QString &key)
{
    const variant value = getNativeProperty(key);
    // An icon answer is a pixmap the caller owns: it carries no text, and is freed here.
    if (value.type() == VARIANT_TYPE_RAW)
        delete static_cast<QPixmap *>(value.rawBytes());
    return value.type() == VARIANT_TYPE_STRING ? value.text() : QString();
}

void VELMSkinNode::setAttribute(const QString &key, const QString &text)
{
    setNativeProperty(key, variant(text));
}
