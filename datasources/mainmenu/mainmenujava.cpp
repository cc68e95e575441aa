// The members of a main-menu entry that tell the application's kind and what the
// Java services know of a Java application: its descriptor, storage, security
// domain, connection profile, protection and signing certificate.
#include "datasources/mainmenu/mainmenunode.h"

#include "amappregistry.h"
#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "datasources/i18n/i18ntranslationnode.h"
#include "datasources/mainmenu/registryfactory.h"
#include "javaservices.h"
#include "platformpaths.h"

#include <QFile>

#include <sys/statfs.h>

namespace {

constexpr int kPreloaded = 2;
constexpr int kUserInstalled = 3;
constexpr int kJavaType = 1;
constexpr int kQtType = 0;

AM_RegistryObject *registryObject(const QString &uid)
{
    return RegistryFactory::getRegistry()->getRegistryObject(uid);
}

variant translatable(const char *key, const char *comment)
{
    return variant(static_cast<Node *>(new I18NTranslationNode(QString::fromLatin1(key), QString::fromLatin1(comment))));
}

// A text the platform left null or empty, as the empty string.
QString orEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("") : text;
}

variant newMemNode(const char *name, MemNode *&node)
{
    node = new MemNode(QString::fromLatin1(name));
    return variant(static_cast<Node *>(node));
}

// Mend: the registry name is put into a path on the card; one that climbs out of
// the card folder or names a sub-folder is no installer there.
bool safeFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
}

} // namespace

bool MainMenuNode::dmIsPreloadedJava()
{
    if (mAppCategory != kPreloaded || mAppType != kJavaType)
        return false;
    VLOG(7, "Node is Java \n");
    return true;
}

bool MainMenuNode::dmIsUserInstalledJava()
{
    if (mAppCategory != kUserInstalled || mAppType != kJavaType)
        return false;
    VLOG(7, "Node is Java \n");
    return true;
}

bool MainMenuNode::dmIsJava()
{
    return dmIsUserInstalledJava() || dmIsPreloadedJava();
}

variant MainMenuNode::isJava()
{
    return variant(dmIsJava());
}

variant MainMenuNode::isPreloadedJava()
{
    return variant(dmIsPreloadedJava());
}

variant MainMenuNode::isUserInstalledJava()
{
    return variant(dmIsUserInstalledJava());
}

variant MainMenuNode::isPreloadedQtApp()
{
    if (mAppCategory != kPreloaded || mAppType != kQtType)
        return VARIANT_FALSE;
    VLOG(7, "Node is native \n");
    return VARIANT_TRUE;
}

variant MainMenuNode::isUserInstalledQtApp()
{
    if (mAppCategory != kUserInstalled || mAppType != kQtType)
        return VARIANT_FALSE;
    VLOG(7, "Node is native \n");
    return VARIANT_TRUE;
}

variant MainMenuNode::isUrlExist()
{
    if (mJavaId < 0)
        return VARIANT_FALSE;
    QString url;
    return variant(J2ME_JAID_GetMidletJadUrl(mJavaId, url) >= 0 && !url.isEmpty());
}

variant MainMenuNode::isUpdatable()
{
    if (!dmIsJava())
        return VARIANT_FALSE;
    QString url;
    return variant(J2ME_JAID_GetMidletJadUrl(mJavaId, url) == 0);
}

variant MainMenuNode::isConnectionSetInJAD()
{
    bool inJad = false;
    if (!dmIsJava())
        return VARIANT_FALSE;
    QString profile;
    J2ME_JAID_GetConnectionProfile(mJavaId, profile, inJad);
    return variant(inJad);
}

variant MainMenuNode::isInstallerOnMemoryCard()
{
    if (!dmIsUserInstalledJava())
        return VARIANT_FALSE;
    AM_RegistryObject *object = registryObject(mUid);
    if (!object || !safeFileName(object->getAppName()))
        return VARIANT_FALSE;
    const QString path = platformPath(QStringLiteral("/mmc/mmca1/") + object->getAppName() + QStringLiteral(".jar"));
    struct statfs info;
    return variant(statfs(QFile::encodeName(path).constData(), &info) == 0);
}

variant MainMenuNode::getDevice(int, variant *)
{
    VLOG(6, "MainMenuNode::getDevice() \n");
    if (!dmIsJava())
        return VARIANT_NULL;
    AM_RegistryObject *object = registryObject(mUid);
    if (!object)
        return VARIANT_NULL;
    switch (object->getDevice()) {
    case 2:
    case 3:
        return variant(QStringLiteral("Memory Card"));
    case 1:
    case 4:
        return variant(QStringLiteral("Phone"));
    default:
        return VARIANT_NULL;
    }
}

variant MainMenuNode::getSecurityDomain()
{
    QString domain, serial, subject;
    if (mJavaId < 0 || J2ME_JAID_GetCAInfo(mJavaId, domain, serial, subject) != 0) {
        VLOG(8, "Call to get security domain from platform failed");
        return variant(QStringLiteral("Untrusted"));
    }
    return variant(domain);
}

variant MainMenuNode::getConnectionProfile()
{
    VLOG_ENTRY("MainMenuNode::getConnectionProfile");
    QString profile;
    bool inJad = false;
    if (mJavaId < 0 || J2ME_JAID_GetConnectionProfile(mJavaId, profile, inJad) != 0)
        return VARIANT_NULL;
    return variant(profile);
}

void MainMenuNode::setConnectionProfile(variant value)
{
    VLOG_ENTRY("MainMenuNode::setConnectionProfile");
    if (mJavaId >= 0)
        J2ME_JAID_SetConnectionProfile(mJavaId, value.text());
}

variant MainMenuNode::getProtected()
{
    VLOG_ENTRY("MainMenuNode::isProtected");
    if (dmIsPreloadedJava())
        return VARIANT_TRUE;
    bool isProtected = false;
    if (mJavaId < 0)
        return VARIANT_FALSE;
    return variant(J2ME_JAID_IsProtected(mJavaId, isProtected) == 0 && isProtected);
}

void MainMenuNode::setProtected(variant value)
{
    VLOG_ENTRY("MainMenuNode::setProtected");
    if (dmIsPreloadedJava() || mJavaId < 0)
        return;
    J2ME_JAID_SetProtected(mJavaId, value.boolValue());
}

variant MainMenuNode::launchJavaSplashScreen(int, variant *)
{
    // The splash screen names no application: every node may show it.
    J2ME_JAID_Splashscreen();
    return VARIANT_NULL;
}

variant MainMenuNode::getAppProperties()
{
    AM_RegistryObject *object = registryObject(mUid);
    if (!object)
        return VARIANT_NULL;
    return dmIsJava() ? getJavaAppProperties(object) : getNativeAppProperties(object);
}

variant MainMenuNode::getJavaAppProperties(AM_RegistryObject *object)
{
    VLOG_ENTRY("MainMenuNode::getJavaAppProperties");
    MemNode *properties = nullptr;
    const variant holder = newMemNode("GetJavaPropertiesNode", properties);
    const int javaId = object->getJavaId();
    properties->setNativeProperty(QStringLiteral("javaId"), variant(javaId));
    getJavaAppDetails(javaId, properties, object);
    getJavaAppCertificate(javaId, properties);
    J2ME_JAID_PROP prop;
    if (J2ME_JAID_GetJavaProperties(javaId, prop) != 0)
        return VARIANT_NULL;
    return holder;
}

void MainMenuNode::getJavaAppDetails(int javaId, MemNode *parent, AM_RegistryObject *object)
{
    MemNode *details = nullptr;
    parent->setNativeProperty(QStringLiteral("details"), newMemNode("details", details));
    details->setNativeProperty(QStringLiteral("name"), mName);
    J2ME_JAID_PROP prop;
    if (J2ME_JAID_GetJavaProperties(javaId, prop) != 0)
        return;
    details->setNativeProperty(QStringLiteral("vendor"), variant(orEmpty(prop.vendor)));
    details->setNativeProperty(QStringLiteral("version"), variant(orEmpty(prop.version)));
    details->setNativeProperty(QStringLiteral("url"), variant(orEmpty(prop.url)));
    details->setNativeProperty(QStringLiteral("type"),
                               dmIsPreloadedJava() ? translatable("TXT_RID_STANDARD_PRELOADED", "Preloaded")
                                                   : translatable("TXT_RID_STANDARD_INSTALLED", "Installed"));
    details->setNativeProperty(QStringLiteral("size"), variant(QStringLiteral("%1K").arg(object->getSize())));
    details->setNativeProperty(QStringLiteral("appsInSuite"), variant(prop.appsInSuite));
    details->setNativeProperty(QStringLiteral("storage"), getJavaAppDetailsStorage(javaId));
    details->setNativeProperty(QStringLiteral("installedDate"), variant(orEmpty(object->getInstallDate())));
}

variant MainMenuNode::getJavaAppDetailsStorage(int javaId)
{
    int device = 0;
    if (J2ME_JAID_GetDeviceById(javaId, device) != 0 || device == 4)
        return variant(QStringLiteral(""));
    if (device == 2)
        return translatable("TXT_RID_STANDARD_MEMORY_CARD", "Memory Card");
    return translatable("TXT_RID_STANDARD_PHONE", "Phone");
}

variant MainMenuNode::getNativeAppProperties(AM_RegistryObject *object)
{
    VLOG_ENTRY("MainMenuNode::getNativeAppProperties");
    if (object->getType() != AM_RegistryObject::APPLICATION) {
        VLOG(3, "MainMenuNode::getNativeAppProperties error, obj type is %d\n", object->getType());
        return VARIANT_NULL;
    }
    MemNode *properties = nullptr;
    const variant holder = newMemNode("GetNativeAppPropertiesNode", properties);
    const QString name = object->getAppName();
    VLOG(6, "get Name %s\n", qPrintable(name));
    properties->setNativeProperty(QStringLiteral("name"), variant(orEmpty(name)));
    const QString vendor = object->getVendor();
    VLOG(6, "get Vendor %s", qPrintable(vendor));
    properties->setNativeProperty(QStringLiteral("vendor"), variant(orEmpty(vendor)));
    const int size = int(object->getSize());
    VLOG(6, "get Vendor %d\n", size);
    properties->setNativeProperty(QStringLiteral("size"), variant(size));
    return holder;
}

void MainMenuNode::getJavaAppCertificate(int javaId, MemNode *properties)
{
    QString domain, serial, subject;
    if (J2ME_JAID_GetCAInfo(javaId, domain, serial, subject) != 0)
        domain = serial = subject = QString();
    MemNode *cert = nullptr;
    properties->setNativeProperty(QStringLiteral("cert"), newMemNode("cert", cert));
    if (subject.isEmpty()) {
        cert->setNativeProperty(QStringLiteral("hasCertificate"), VARIANT_FALSE);
        return;
    }
    cert->setNativeProperty(QStringLiteral("hasCertificate"), VARIANT_TRUE);
    parseCertificate(subject, cert);
    J2ME_JAID_PROP prop;
    if (J2ME_JAID_GetJavaProperties(javaId, prop) != 0)
        return;
    cert->setNativeProperty(QStringLiteral("vendor"), variant(prop.vendor));
    const int marker = serial.indexOf(QLatin1String("SN="));
    cert->setNativeProperty(QStringLiteral("serialNumber"), marker < 0 ? VARIANT_NULL : variant(serial.mid(marker + 3)));
}

void MainMenuNode::parseCertificate(const QString &subject, Node *cert)
{
    static const struct
    {
        const char *key;
        const char *property;
    } keys[] = {{"C", "country"}, {"CN", "signer"}, {"O", "organization"}};
    for (const QString &part : subject.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int equals = part.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? part : part.left(equals);
        // Mend: a part without "=" has no value; cutting its last character off made
        // "CN" a signer named "C".
        const QString value = equals < 0 ? QStringLiteral("") : part.mid(equals + 1);
        for (const auto &entry : keys) {
            if (key == QLatin1String(entry.key))
                cert->setNativeProperty(QString::fromLatin1(entry.property), variant(value));
        }
    }
}
