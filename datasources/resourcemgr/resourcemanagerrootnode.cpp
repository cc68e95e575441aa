#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include "datasources/resourcemgr/velmskinnode.h"

#include "core/aplogprintf.h"
#include "core/globalsettings.h"
#include "core/hostinghooks.h"

#include "setuptheme.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace {

const QString kSkins = QStringLiteral("skins");
const QString kCurrentSkin = QStringLiteral("currentSkin");
const QString kCurrentTheme = QStringLiteral("currentTheme");
const QString kWallpaper = QStringLiteral("wallpaper");
const QString kVelmSkin = QStringLiteral("velmSkin");
const QString kPath = QStringLiteral("path");
const QString kName = QStringLiteral("name");
const QString kDefaultSkin = QStringLiteral("default");
const QString kWallpaperImage = QStringLiteral(".WALLPAPER");

const QString kGetSkin = QStringLiteral("getSkin");
const QString kSetSkin = QStringLiteral("setSkin");
const QString kGetImage = QStringLiteral("getImage");
const QString kAddListener = QStringLiteral("addListener");
const QString kRemoveListener = QStringLiteral("removeListener");
const QString kVelmThemeChanged = QStringLiteral("velmThemeChanged");

bool isOneString(int argc, const variant *argv)
{
    return argc == 1 && argv && argv[0].type() == VARIANT_TYPE_STRING;
}

QString configuredSkinName()
{
    return GlobalSettings::getGlobalSettings()->getString(QStringLiteral("skin"), QStringLiteral("skinning"));
}

variant namedNode(const QString &name)
{
    return variant(static_cast<Node *>(new MemNode(name)));
}

void updateHostingSkin(const QString &name)
{
    HostingHooks::callUpdateSkin(name.toLatin1().constData());
    HostingHooks::callClearResourceCache();
}

} // namespace

QString GetSARNSkinName()
{
    const QString themePath = SETUP_THEME::getThemeValue(SETUP_THEME::ThemeSkinPath);
    if (!themePath.isEmpty()) {
        const QString base = themePath.mid(themePath.lastIndexOf(QLatin1Char('/')) + 1);
        if (!base.isEmpty())
            return base;
    }
    const QString configured = configuredSkinName();
    return configured.isEmpty() ? kDefaultSkin : configured;
}

ResourceManagerRootNode::ResourceManagerRootNode() : MemNode(QStringLiteral("resMgr"))
{
    const variant skins = initSkinsNode();
    Node *skinsNode = skins.nodeValue();

    QString skinName = configuredSkinName();
    if (skinName.isEmpty())
        skinName = GetSARNSkinName();
    updateHostingSkin(skinName);
    variant current = skinsNode->getNativeProperty(skinName);
    if (current.type() != VARIANT_TYPE_NODE)
        current = skinsNode->getNativeProperty(kDefaultSkin);
    if (current.type() != VARIANT_TYPE_NODE) {
        VLOG(4, "Couldn't get default skin!\n");
        current = VARIANT_NULL;
    }
    setNativeProperty(kCurrentSkin, current);
    mSkinsNode = skins;

    setNativeProperty(kCurrentTheme, namedNode(SETUP_THEME::getThemeValue(SETUP_THEME::ThemeName)));
    setNativeProperty(kWallpaper, namedNode(SETUP_Utility().getWallpaperFileName()));
}

ResourceManagerRootNode::~ResourceManagerRootNode() = default;

QString ResourceManagerRootNode::skinsFolder()
{
    const QByteArray base = qgetenv("SARN_RESOURCE_PATH");
    return (base.isNull() ? QDir::currentPath() : QString::fromLocal8Bit(base)) + "/skins";
}

variant ResourceManagerRootNode::initSkinsNode()
{
    const variant skins = namedNode(kSkins);
    setNativeProperty(kSkins, skins);
    Node *skinsNode = skins.nodeValue();
    const QString folder = skinsFolder();
    skinsNode->setNativeProperty(kPath, variant(folder));

    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                               QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (entry == QLatin1String("CVS"))
            continue;
        const QString path = folder + "/" + entry;
        const variant skin = namedNode(entry);
        skin.nodeValue()->setNativeProperty(kName, variant(entry));
        skin.nodeValue()->setNativeProperty(kPath, variant(path));
        VLOG(7, "Adding skin: name: %s, path: %s\n", qPrintable(entry), qPrintable(path));
        skinsNode->setNativeProperty(entry, skin);
    }
    return skins;
}

QString ResourceManagerRootNode::nodeNameOf(const QString &property)
{
    Node *node = getNativeProperty(property).nodeValue();
    return node ? node->getName() : QString();
}

unsigned int ResourceManagerRootNode::getSupportedTypes(const QString &name)
{
    if (name == kGetSkin || name == kSetSkin || name == kAddListener || name == kRemoveListener
        || name == kGetImage || name == kVelmThemeChanged)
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
    if (name == kAddListener)
        return addListener(argc, argv);
    if (name == kRemoveListener)
        return removeListener(argc, argv);
    if (name == kVelmThemeChanged) {
        handleVelmThemeChange();
        return VARIANT_NULL;
    }
    if (name == kGetImage)
        return getImage(imageNameOf(argc, argv));
    return MemNode::callNative(name, argc, argv);
}

variant ResourceManagerRootNode::callFromScript(const QString &name, int argc, variant *argv)
{
    if (name == kGetImage)
        return hasImage(imageNameOf(argc, argv));
    return MemNode::callFromScript(name, argc, argv);
}

QString ResourceManagerRootNode::imageNameOf(int argc, const variant *argv)
{
    // Without an argument: no name, like an empty one.
    return argc > 0 && argv ? argv[0].toString() : QString();
}

bool ResourceManagerRootNode::setSkin(const QString &name)
{
    Node *skinsNode = mSkinsNode.nodeValue();
    const variant skin = skinsNode ? skinsNode->getNativeProperty(name) : VARIANT_NULL;
    if (skin.type() != VARIANT_TYPE_NODE) {
        VLOG(4, "setSkin: Unknown skin: %s\n", qPrintable(name));
        return false;
    }
    setNativeProperty(kCurrentSkin, skin);
    callPropertyListeners(kCurrentSkin);
    updateHostingSkin(name);
    return true;
}

variant ResourceManagerRootNode::getSkin(const QString &name)
{
    if (name.isNull())
        return getNativeProperty(kCurrentSkin);
    Node *skinsNode = mSkinsNode.nodeValue();
    return skinsNode ? skinsNode->getNativeProperty(name) : VARIANT_NULL;
}

variant ResourceManagerRootNode::getImage(const QString &name)
{
    if (name.isEmpty())
        return variant(0);
    if (name == kWallpaperImage) {
        auto *pixmap = new QPixmap(nodeNameOf(kWallpaper));
        if (pixmap->isNull()) {
            delete pixmap;
            return variant(0);
        }
        return variant::fromRawBytes(pixmap);
    }
    // Natively, not through a script peer: the answer is a pixmap the caller owns,
    // which no script value can carry back.
    return icons()->getNativeProperty(name);
}

variant ResourceManagerRootNode::hasImage(const QString &name)
{
    if (name.isEmpty())
        return variant(0);
    if (name == kWallpaperImage)
        return QImageReader(nodeNameOf(kWallpaper)).canRead() ? variant::fromRawBytes(nullptr) : variant(0);
    return icons()->getScriptProperty(name);
}

Node *ResourceManagerRootNode::icons()
{
    if (Node *made = getNativeProperty(kVelmSkin).nodeValue())
        return made;
    const variant made(static_cast<Node *>(new VELMSkinNode(kVelmSkin)));
    setNativeProperty(kVelmSkin, made);
    return made.nodeValue();
}

void ResourceManagerRootNode::handleVelmThemeChange()
{
    bool changed = false;
    const QString themeSkin = GetSARNSkinName();
    if (themeSkin != nodeNameOf(kCurrentSkin)) {
        setSkin(themeSkin);
        if (getNativeProperty(kVelmSkin).nodeValue()) {
            const variant renewed(static_cast<Node *>(new VELMSkinNode(kVelmSkin)));
            HostingHooks::callClearResourceCache();
            setNativeProperty(kVelmSkin, renewed);
        }
        changed = true;
    }
    const QString wallpaper = SETUP_Utility().getWallpaperFileName();
    if (!wallpaper.isNull() && wallpaper != nodeNameOf(kWallpaper)) {
        setWallpaper(wallpaper);
        changed = true;
    }
    if (changed)
        HostingHooks::callClearResourceCache();
}

bool ResourceManagerRootNode::setWallpaper(const QString &fileName)
{
    setNativeProperty(kWallpaper, namedNode(fileName));
    return true;
}
