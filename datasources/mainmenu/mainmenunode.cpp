#include "datasources/mainmenu/mainmenunode.h"

#include "amappregistry.h"
#include "core/aplogprintf.h"
#include "datasources/i18n/i18ntranslationnode.h"
#include "datasources/mainmenu/mainmenurootnode.h"
#include "datasources/mainmenu/registryfactory.h"
#include "javaservices.h"
#include "phonedevices.h"
#include "platformpaths.h"
#include "zconfig.h"

#include "platform/files/outsidefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <vector>

namespace {

// The feature bits of sending by e-mail and of deleting applications.
constexpr int kEmailFlexBit = 205;
constexpr int kDeletionFlexBit = 159;

// The card's folder.
const char kCardFolder[] = "/mmc/mmca1";

// What "getURL" answers when the Java services know no descriptor.
const char kDefaultJadUrl[] = "http://java.vesk.example/";

qint64 gCardWriteLimit = -1;
// Tests: the last step of a copy to the card fails.
bool gCardRenameFails = false;

QString iconPath(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/velm/") + path;
}

bool isJavaKind(int appType, int category)
{
    return appType == 1 && (category == 2 || category == 3);
}

AM_RegistryObject *registryObject(const QString &uid)
{
    return RegistryFactory::getRegistry()->getRegistryObject(uid);
}

// The package is read under the rule for outside files: a regular file of at most
// this size, opened without blocking, so that a FIFO or a device put in its place
// can neither hold the GUI thread in open() nor be copied without end.
constexpr size_t kMaxPackageBytes = MaxOutsideFileBytes;

// Copies the package into the folder under its own name: written to a temporary
// name first, checked for its size, synced and then renamed over any older copy in
// one step, so that a failed copy leaves nothing half-written on the card and the
// card holds one whole copy at every instant.
bool copyToFolder(const QString &source, const QString &folder)
{
    struct stat status;
    OutsideRead read;
    const int fd = openOutsideFile(source, &status, &read, kMaxPackageBytes);
    QFile in;
    if (fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    const QString partial = target + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // No more than the size the package had when opened: a file that grows meanwhile
    // is not followed.
    const qint64 size = qint64(status.st_size);
    qint64 written = 0;
    bool ok = true;
    std::vector<char> buffer(64 * 1024);
    while (ok && written < size) {
        const qint64 got = in.read(buffer.data(), qMin(qint64(buffer.size()), size - written));
        if (got <= 0) {
            ok = false;
            break;
        }
        qint64 allowed = got;
        if (gCardWriteLimit >= 0 && written + got > gCardWriteLimit)
            allowed = gCardWriteLimit - written;
        if (out.write(buffer.data(), allowed) != allowed || allowed != got)
            ok = false;
        written += ok ? got : 0;
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0 && written == size;
    out.close();
    ok = ok && !gCardRenameFails
         && ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok)
        QFile::remove(partial);
    return ok;
}

} // namespace

MainMenuNode::MetaMainMenuNode MainMenuNode::metaMainMenuNode = MainMenuNode::buildTable();

MainMenuNode::MetaMainMenuNode MainMenuNode::buildTable()
{
    using M = MainMenuNode;
    MetaMainMenuNode t;
    t.addProperty(QStringLiteral("ALL"), VARIANT_TYPE_NODE, &M::getAll);
    t.addProperty(QStringLiteral("uid"), VARIANT_TYPE_STRING, &M::getUid);
    t.addProperty(QStringLiteral("appId"), VARIANT_TYPE_STRING, &M::getAppID);
    t.addProperty(QStringLiteral("appName"), VARIANT_TYPE_NODE, &M::getAppName);
    t.addProperty(QStringLiteral("svgIcon"), VARIANT_TYPE_STRING, &M::getSVGIcon);
    t.addProperty(QStringLiteral("simpleIcon"), VARIANT_TYPE_STRING, &M::getSimpleIcon);
    t.addProperty(QStringLiteral("VELMSmallIcon"), VARIANT_TYPE_STRING, &M::getVELMSmallIcon);
    t.addProperty(QStringLiteral("VELMbigIcon"), VARIANT_TYPE_STRING, &M::getVELMBigIcon);
    t.addProperty(QStringLiteral("securityDomain"), VARIANT_TYPE_STRING, &M::getSecurityDomain);
    t.addProperty(QStringLiteral("folder"), VARIANT_TYPE_BOOL, &M::isFolder);
    t.addProperty(QStringLiteral("dirty"), VARIANT_TYPE_BOOL, &M::getDirty);
    t.addProperty(QStringLiteral("midletEnabled"), VARIANT_TYPE_BOOL, &M::isMidletEnabled);
    t.addProperty(QStringLiteral("java"), VARIANT_TYPE_BOOL, &M::isJava);
    t.addProperty(QStringLiteral("emailEnabled"), VARIANT_TYPE_BOOL, &M::isSendToEmailEnabled);
    t.addProperty(QStringLiteral("allowDeletionEnabled"), VARIANT_TYPE_BOOL, &M::isAllowDeletionEnabled);
    t.addProperty(QStringLiteral("movable"), VARIANT_TYPE_BOOL, &M::isMovable);
    t.addProperty(QStringLiteral("hasUrl"), VARIANT_TYPE_BOOL, &M::isUrlExist);
    t.addProperty(QStringLiteral("preloadedJava"), VARIANT_TYPE_BOOL, &M::isPreloadedJava);
    t.addProperty(QStringLiteral("userInstalledJava"), VARIANT_TYPE_BOOL, &M::isUserInstalledJava);
    t.addProperty(QStringLiteral("updatable"), VARIANT_TYPE_BOOL, &M::isUpdatable);
    t.addProperty(QStringLiteral("connectionSetInJAD"), VARIANT_TYPE_BOOL, &M::isConnectionSetInJAD);
    t.addProperty(QStringLiteral("installerOnMemoryCard"), VARIANT_TYPE_BOOL, &M::isInstallerOnMemoryCard);
    t.addProperty(QStringLiteral("preloadedQtApp"), VARIANT_TYPE_BOOL, &M::isPreloadedQtApp);
    t.addProperty(QStringLiteral("userInstalledQtApp"), VARIANT_TYPE_BOOL, &M::isUserInstalledQtApp);
    t.addProperty(QStringLiteral("invVisible"), VARIANT_TYPE_BOOL, &M::IsInvVisible);
    t.addProperty(QStringLiteral("appProperties"), VARIANT_TYPE_NODE, &M::getAppProperties);
    t.addProperty(QStringLiteral("connectionProfile"), VARIANT_TYPE_STRING, &M::getConnectionProfile,
                  &M::setConnectionProfile);
    t.addProperty(QStringLiteral("protectedFromDeletion"), VARIANT_TYPE_BOOL, &M::getProtected, &M::setProtected);
    t.addMethod(QStringLiteral("getPermissionPolicy"), VARIANT_TYPE_INT, &M::getPermissionPolicy, 1, 1,
                {VARIANT_TYPE_INT});
    t.addMethod(QStringLiteral("setPermissionPolicy"), VARIANT_TYPE_STRING, &M::setPermissionPolicy, 3, 3,
                {VARIANT_TYPE_INT, VARIANT_TYPE_INT, VARIANT_TYPE_INT});
    t.addMethod(QStringLiteral("getDevice"), VARIANT_TYPE_STRING, &M::getDevice, 0, 0);
    t.addMethod(QStringLiteral("getURL"), VARIANT_TYPE_STRING, &M::getURL, 0, 0);
    t.addMethod(QStringLiteral("launchJavaSplashScreen"), VARIANT_TYPE_NODE, &M::launchJavaSplashScreen, 0, 0);
    t.addMethod(QStringLiteral("moveToFolder"), VARIANT_TYPE_BOOL, &M::moveToFolder, 1, 1, {VARIANT_TYPE_NODE});
    t.addMethod(QStringLiteral("getAvailablePermissions"), VARIANT_TYPE_NODE, &M::getAvailablePermissions, 1, 1,
                {VARIANT_TYPE_INT});
    t.addMethod(QStringLiteral("getPermissions"), VARIANT_TYPE_NODE, &M::getPermissions, 0, 0);
    t.addMethod(QStringLiteral("getPermissionIndices"), VARIANT_TYPE_NODE, &M::getPermissionIndices, 0, 0);
    t.addMethod(QStringLiteral("getPolicyName"), VARIANT_TYPE_STRING, &M::getPolicyName, 1, 1, {VARIANT_TYPE_INT});
    t.addMethod(QStringLiteral("sendToCard"), VARIANT_TYPE_BOOL, &M::sendToCard, 0, 0);
    t.addMethod(QStringLiteral("reorder"), VARIANT_TYPE_BOOL, &M::reorder, 1, 1, {VARIANT_TYPE_NODE});
    t.addMethod(QStringLiteral("refresh"), VARIANT_TYPE_NODE, &M::refresh, 0, 0);
    t.addMethod(QStringLiteral("getInvLabel"), VARIANT_TYPE_STRING, &M::getInvLabel, 0, 0);
    t.addMethod(QStringLiteral("getInvURL"), VARIANT_TYPE_STRING, &M::getInvURL, 0, 0);
    t.addMethod(QStringLiteral("markCheckVersion"), VARIANT_TYPE_BOOL, &M::markCheckVersion, 0, 0);
    return t;
}

MainMenuNode::MainMenuNode(AM_RegistryObject *object, Node *parent) : mParent(parent)
{
    mpMetaNode = &metaMainMenuNode;
    readFields(object, false);
    AM_RegistryObject *folder = object->getContainingFolder();
    mRegistryParentUid = folder ? folder->getUid() : QString();
    mDirty = false;
    if (mJavaId >= 0)
        VLOG(7, "JavaId : %d\n", mJavaId);
    VLOG(6, "AppId->%s BigIcon->%s\n", qPrintable(mAppId), qPrintable(mBigIcon));
}

MainMenuNode::~MainMenuNode()
{
    clearChildNodes();
}

// The fields that construction and refreshCurrentNode read, in their order.
void MainMenuNode::readFields(AM_RegistryObject *object, bool firstField)
{
    const bool application = object->getType() == AM_RegistryObject::APPLICATION;
    mAppId = application ? object->getAppId().toString() : QString();
    mName = dmGetAppName(object, firstField);
    mBigIcon = iconPath(object->getBigIcon());
    mSmallIcon = iconPath(object->getSmallIcon());
    mSvgIcon = iconPath(object->getSvgIcon());
    mSimpleIcon = iconPath(object->getSimpleIcon());
    mUid = object->getUid();
    mObjType = object->getType();
    mAppType = application ? object->getAppType() : -1;
    mAppCategory = application ? object->getCategory() : 0;
    // Only a Java application has a Java id; -1 keeps every other node away from
    // the Java services.
    mJavaId = isJavaKind(mAppType, mAppCategory) ? object->getJavaId() : -1;
}

QString MainMenuNode::getName()
{
    return QStringLiteral("MainMenuNode");
}

variant MainMenuNode::dmGetAppName(AM_RegistryObject *object, bool firstField)
{
    QString comment, names;
    object->getName(comment, names);
    const QStringList fields = names.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    QString chosen = fields.at(0);
    if (!firstField && mParent && mParent->getName() == QLatin1String("MainMenuRootNode")) {
        const int index = static_cast<MainMenuRootNode *>(mParent)->viewMode();
        if (index >= 0 && index < fields.size() && !fields.at(index).isEmpty())
            chosen = fields.at(index);
    }
    return variant(static_cast<Node *>(new I18NTranslationNode(chosen, comment)));
}

int MainMenuNode::getChildCount()
{
    return mChildCount;
}

variant MainMenuNode::getChild(int index)
{
    if (index < 0 || index >= mChildren.size())
        return VARIANT_INVALID;
    return mChildren.at(index);
}

void MainMenuNode::clearChildNodes()
{
    for (const variant &child : qAsConst(mChildren))
        static_cast<MainMenuNode *>(child.nodeValue())->detachFromParent();
    mChildren = QList<variant>();
    mChildCount = 0;
}

void MainMenuNode::refreshCurrentNode()
{
    AM_RegistryObject *object = registryObject(mUid);
    if (!object)
        return;
    readFields(object, true);
}

bool MainMenuNode::isCardPresent()
{
    std::vector<unsigned char> block(kMmcsdInfoSize, 0);
    return UTIL_GetMMCSDInfo(block.data(), "/dev/mmca") == 1 && (block[2] & 4);
}

QStringList MainMenuNode::orderList(Node *order)
{
    QStringList uids;
    const int count = order->getChildCount();
    for (int i = 0; i < count; ++i) {
        Node *child = order->getChild(i).nodeValue();
        const variant uid = child ? child->getNativeProperty(QStringLiteral("uid")) : VARIANT_NULL;
        uids << (uid.type() == VARIANT_TYPE_STRING ? uid.text() : QString());
    }
    return uids;
}

bool MainMenuNode::storeOrder(const QString &folderUid, Node *order)
{
    if (folderUid.isEmpty() || !order)
        return false;
    VLOG(6, "reorder:Folderid%s\n", qPrintable(folderUid));
    return RegistryFactory::getRegistry()->updateFolderOrder(folderUid, orderList(order)) == 0;
}

void MainMenuNode::setCardWriteLimit(qint64 bytes)
{
    gCardWriteLimit = bytes;
}

void MainMenuNode::setCardRenameFails(bool fails)
{
    gCardRenameFails = fails;
}

MainMenuRootNode *MainMenuNode::topRoot() const
{
    Node *node = const_cast<MainMenuNode *>(this);
    while (node && node->getName() == QLatin1String("MainMenuNode"))
        node = static_cast<MainMenuNode *>(node)->mParent;
    if (!node || node->getName() != QLatin1String("MainMenuRootNode"))
        return nullptr;
    return static_cast<MainMenuRootNode *>(node);
}

variant MainMenuNode::getAll()
{
    if (mChildren.isEmpty()) {
        mChildCount = 0;
        AM_RegistryObject *object = registryObject(mUid);
        if (object && object->isFolder()) {
            for (AM_RegistryObject *entry : object->getEntries(0)) {
                mChildren << variant(static_cast<Node *>(new MainMenuNode(entry, this)));
                ++mChildCount;
            }
        }
    }
    return variant(static_cast<Node *>(this));
}

variant MainMenuNode::getUid()
{
    return variant(mUid);
}

variant MainMenuNode::getAppID()
{
    return variant(mAppId);
}

variant MainMenuNode::getAppName()
{
    return mName;
}

variant MainMenuNode::getSVGIcon()
{
    return variant(mSvgIcon);
}

variant MainMenuNode::getSimpleIcon()
{
    return variant(mSimpleIcon);
}

variant MainMenuNode::getVELMSmallIcon()
{
    return variant(mSmallIcon);
}

variant MainMenuNode::getVELMBigIcon()
{
    return variant(mBigIcon);
}

variant MainMenuNode::isFolder()
{
    if (mObjType != AM_RegistryObject::FOLDER)
        return VARIANT_FALSE;
    VLOG(7, "Node is a folder\n");
    return VARIANT_TRUE;
}

variant MainMenuNode::getDirty()
{
    return variant(mDirty);
}

variant MainMenuNode::isMidletEnabled()
{
    if (mObjType != AM_RegistryObject::FOLDER) {
        VLOG(7, "Failed: Attempting to call isMidletEnabled() on a non-folder object!\n");
        return VARIANT_FALSE;
    }
    AM_RegistryObject *object = registryObject(mUid);
    return variant(object && object->isFolder() && object->isMidletEnabled());
}

variant MainMenuNode::isSendToEmailEnabled()
{
    SETUP_Utility setup;
    bool set = false;
    return variant(!(setup.getFlexBit(kEmailFlexBit, set) != 0 && !set));
}

variant MainMenuNode::isAllowDeletionEnabled()
{
    SETUP_Utility setup;
    bool set = false;
    return variant(setup.getFlexBit(kDeletionFlexBit, set) != 0 && set);
}

variant MainMenuNode::isMovable()
{
    if (mJavaId < 0)
        return VARIANT_FALSE;
    return variant(J2ME_JAID_CheckMovable(mJavaId, JAID_MOVE_TYPE_1) != 0
                   || J2ME_JAID_CheckMovable(mJavaId, JAID_MOVE_TYPE_0) != 0);
}

variant MainMenuNode::IsInvVisible()
{
    if (mRegistryParentUid.isEmpty())
        return VARIANT_FALSE;
    MainMenuRootNode *root = topRoot();
    if (!root || !root->carrierConfig())
        return VARIANT_FALSE;
    mLinkUrl = root->carrierConfig()->readEntry(mRegistryParentUid, QStringLiteral("URL"), QString());
    mLinkLabel = root->carrierConfig()->readEntry(mRegistryParentUid, QStringLiteral("Name"), QString());
    return variant(!mLinkUrl.isNull() && !mLinkLabel.isNull());
}

variant MainMenuNode::getURL(int, variant *)
{
    QString url;
    if (mJavaId >= 0 && J2ME_JAID_GetMidletJadUrl(mJavaId, url) == 0)
        return variant(url);
    return variant(QString::fromLatin1(kDefaultJadUrl));
}

variant MainMenuNode::moveToFolder(int, variant *argv)
{
    Node *target = argv[0].nodeValue();
    if (!target)
        return VARIANT_FALSE;
    const QString dest = target->getNativeProperty(QStringLiteral("uid")).toString();
    return variant(RegistryFactory::getRegistry()->moveRegistryObject(mUid, dest, -1) == 0);
}

variant MainMenuNode::sendToCard(int, variant *)
{
    QString package;
    if (!isCardPresent() || mJavaId < 0 || J2ME_JAID_ToIBPJar(mJavaId, package) != 0)
        return VARIANT_FALSE;
    const QString card = platformPath(kCardFolder);
    struct statfs info;
    if (statfs(QFile::encodeName(card).constData(), &info) != 0)
        return VARIANT_FALSE;
    // In 64 bits: a large card's free bytes do not fit 32.
    const quint64 free = quint64(info.f_bsize) * quint64(info.f_bfree);
    if (free < quint64(QFileInfo(package).size()))
        return VARIANT_FALSE;
    // Mend: copied here rather than through a shell command line, which a quote in
    // the package's name could break out of, and through a temporary name, so that a
    // failed copy leaves no partial package on the card.
    return variant(copyToFolder(package, card));
}

variant MainMenuNode::reorder(int, variant *argv)
{
    Node *order = argv[0].nodeValue();
    if (!storeOrder(mUid, order))
        return VARIANT_FALSE;
    clearChildNodes();
    getAll();
    return VARIANT_TRUE;
}

variant MainMenuNode::refresh(int, variant *)
{
    mDirty = false;
    clearChildNodes();
    refreshCurrentNode();
    return getAll();
}

variant MainMenuNode::getInvLabel(int, variant *)
{
    return variant(mLinkLabel);
}

variant MainMenuNode::getInvURL(int, variant *)
{
    return variant(mLinkUrl);
}

variant MainMenuNode::markCheckVersion(int, variant *)
{
    VLOG(7, "call Java api:J2ME_JAID_MarkForCheckForUpdate\n");
    return variant(J2ME_JAID_MarkForCheckForUpdate(true));
}
