#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include "core/aplogprintf.h"
#include "core/hostinghooks.h"
#include "core/globalsettings.h"

#include <QColor>
#include <QDir>
#include <QPixmap>

namespace {

const QString kSkins = QStringLiteral("skins");
const QString kCurrentSkin = QStringLiteral("currentSkin");
const QString kPath = QStringLiteral("path");
const QString kName = QStringLiteral("name");
const QString kDefaultSkin = QStringLiteral("default");

const QString kGetSkin = QStringLiteral("getSkin");
const QString kSetSkin = QStringLiteral("setSkin");
const QString kGetImage = QStringLiteral("getImage");
const QString kAddListener = QStringLiteral("addListener");
const QString kRemoveListener = QStringLiteral("removeListener");

bool isOneString(int argc, const variant *argv)
{
    return argc == 1 && argv && argv[0].type() == VARIANT_TYPE_STRING;
}

} // namespace

ResourceManagerRootNode::ResourceManagerRootNode() : MemNode(QStringLiteral("resMgr"))
{
    const variant skins = makeSkinsNode();
    setNativeProperty(kSkins, skins);
    Node *skinsNode = VARIANT_TO_NODE(skins);

    variant current = skinsNode->getNativeProperty(configuredSkinName());
    if (current.type() != VARIANT_TYPE_NODE)
        current = skinsNode->getNativeProperty(kDefaultSkin);
    if (current.type() != VARIANT_TYPE_NODE) {
        VLOG(4, "Couldn't get default skin!\n");
        current = VARIANT_NULL;
    }
    setNativeProperty(kCurrentSkin, current);
    mSkinsNode = skins;
    reskinHosting();
}

QString ResourceManagerRootNode::currentSkinName()
{
    Node *skin = getNativeProperty(kCurrentSkin).nodeValue();
    return skin ? skin->getNativeProperty(kName).toString() : QString();
}

void ResourceManagerRootNode::reskinHosting()
{
    const QString name = currentSkinName();
    if (!name.isEmpty())
        HostingHooks::callUpdateSkin(name.toLatin1().constData());
    HostingHooks::callClearResourceCache();
}

ResourceManagerRootNode::~ResourceManagerRootNode() = default;

QString ResourceManagerRootNode::skinsFolder()
{
    const QByteArray base = qgetenv("SARN_RESOURCE_PATH");
    return (base.isNull() ? QDir::currentPath() : QString::fromLocal8Bit(base)) + "/skins";
}

QString ResourceManagerRootNode::configuredSkinName()
{
    const QString configured =
        GlobalSettings::getGlobalSettings()->getString(QStringLiteral("skin"),
                                                       QStringLiteral("skinning"));
    return configured.isEmpty() ? kDefaultSkin : configured;
}

variant ResourceManagerRootNode::makeSkinsNode()
{
    const QString folder = skinsFolder();
    variant skins(new MemNode(kSkins));
    Node *skinsNode = VARIANT_TO_NODE(skins);
    skinsNode->setNativeProperty(kPath, variant(folder));

    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (entry == QLatin1String("CVS"))
            continue;
        const QString path = folder + "/" + entry;
        variant skin(new MemNode(entry));
        VARIANT_TO_NODE(skin)->setNativeProperty(kName, variant(entry));
        VARIANT_TO_NODE(skin)->setNativeProperty(kPath, variant(path));
        VLOG(7, "Adding skin: name: %s, path: %s\n", qPrintable(entry), qPrintable(path));
        skinsNode->setNativeProperty(entry, skin);
    }
    return skins;
}

unsigned int ResourceManagerRootNode::getSupportedTypes(const QString &name)
{
    if (name == kGetSkin || name == kSetSkin || name == kGetImage || name == kAddListener
        || name == kRemoveListener)
        return VARIANT_TYPE_METHOD;
    if (name == kCurrentSkin || name == kSkins)
        return VARIANT_TYPE_NODE;
    return MemNode::getSupportedTypes(name);
}

variant ResourceManagerRootNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == kGetSkin) {
        if (argc == 0)
            return getSkin(QString());
        return isOneString(argc, argv) ? getSkin(argv[0].text()) : VARIANT_INVALID;
    }
    if (name == kSetSkin) {
        if (!isOneString(argc, argv))
            return VARIANT_INVALID;
        setSkin(argv[0].text());
        return VARIANT_NULL;
    }
    if (name == kGetImage)
        return getImage(isOneString(argc, argv) ? argv[0].text() : QString());
    if (name == kAddListener)
        return addListener(argc, argv);
    if (name == kRemoveListener)
        return removeListener(argc, argv);
    return MemNode::callNative(name, argc, argv);
}

bool ResourceManagerRootNode::setSkin(const QString &name)
{
    Node *skinsNode = VARIANT_TO_NODE(mSkinsNode);
    const variant skin = skinsNode ? skinsNode->getNativeProperty(name) : VARIANT_NULL;
    if (name.isEmpty() || skin.type() != VARIANT_TYPE_NODE) {
        VLOG(4, "setSkin: Unknown skin: %s\n", qPrintable(name));
        return false;
    }
    setNativeProperty(kCurrentSkin, skin);
    callPropertyListeners(kCurrentSkin);
    reskinHosting();
    return true;
}

variant ResourceManagerRootNode::getImage(const QString &name)
{
    // The test images: "test/<colour>", a 16 x 16 picture of that colour.
    static const QString kTestPrefix = QStringLiteral("test/");
    if (!name.startsWith(kTestPrefix))
        return variant(0);
    const QString colour = name.mid(kTestPrefix.size());
    if (!QColor::isValidColor(colour))
        return variant(0);
    auto *pixmap = new QPixmap(16, 16);
    pixmap->fill(QColor(colour));
    return variant::fromRawBytes(pixmap);
}

variant ResourceManagerRootNode::getSkin(const QString &name)
{
    if (name.isNull())
        return getNativeProperty(kCurrentSkin);
    Node *skinsNode = VARIANT_TO_NODE(mSkinsNode);
    return skinsNode ? skinsNode->getNativeProperty(name) : VARIANT_NULL;
}
