#pragma once
// One entry of the phone's application registry, an application or a folder, as the
// main-menu documents' scripts see it. The node has no property map of its own: it
// answers every member from its member table, metaMainMenuNode.
//
//   entry.ALL            makes the folder's children (once) and answers the entry
//   entry.length, [i]    the children made so far
//   entry.uid, appId     registry uid; the application's identifier (null for a folder)
//   entry.appName        the display name, a translation node (see dmGetAppName)
//   entry.svgIcon, simpleIcon, VELMSmallIcon, VELMbigIcon   icon paths ("/velm/" put
//                        in front of a relative one)
//   entry.folder, dirty, midletEnabled, emailEnabled, allowDeletionEnabled, movable
//   entry.invVisible     whether the containing folder has a carrier link; stores it
//                        for getInvURL() and getInvLabel()
//   entry.refresh()      reads the entry again and makes new children
//   entry.reorder(node)  the folder's order from the node's children's "uid"
//   entry.moveToFolder(node)  into the folder whose uid the node has
//   entry.getURL(), markCheckVersion(), sendToCard()   Java application services
//   entry.java, preloadedJava, userInstalledJava, preloadedQtApp, userInstalledQtApp
//                        the application's kind (category 2 preloaded, 3 user-installed;
//                        type 1 Java, 0 Qt)
//   entry.hasUrl, updatable, connectionSetInJAD, installerOnMemoryCard, securityDomain,
//   connectionProfile, protectedFromDeletion, getDevice(), launchJavaSplashScreen()
//                        what the Java services say of a Java application
//   entry.appProperties  the details screen's node: "GetJavaPropertiesNode" (javaId,
//                        details, cert) or "GetNativeAppPropertiesNode" (name, vendor, size)
//   entry.getPermissions(), getPermissionIndices(), getAvailablePermissions(group),
//   getPermissionPolicy(group), getPolicyName(group), setPermissionPolicy(group,
//   current, requested)  the Java permission groups and their policies
// A node that is not a Java application has the Java id -1: its Java members answer
// their failure values (false, null, "Untrusted", "_None", "PermNAError") without
// asking the Java services.
//
// A child holds no reference to its parent: a folder that drops its children
// clears their parent pointers, and a node whose registry object has gone answers
// false, null or no children. GUI thread only.
#include "core/node.h"

#include <QList>
#include <QString>

class AM_RegistryObject;
class MainMenuRootNode;
class MemNode;

class MainMenuNode : public Node
{
public:
    MainMenuNode(AM_RegistryObject *object, Node *parent);
    ~MainMenuNode() override;

    // "MainMenuNode".
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;

    QString dmGetUid() const { return mUid; }
    int getRegObjType() const { return mObjType; }
    int getAppType() const { return mAppType; }
    int getAppCategory() const { return mAppCategory; }
    int getJavaId() const { return mJavaId; }
    bool isDirty() const { return mDirty; }
    Node *parentNode() const { return mParent; }

    // The display name for this node: field 0 of the names ("list;grid;spinner"),
    // or at the top level the field of the root's view mode when it is not empty.
    variant dmGetAppName(AM_RegistryObject *object, bool firstField = false);
    void clearChildNodes();
    void refreshCurrentNode();
    static bool isCardPresent();

    // Set by the root's folder marking when the registry changed this folder.
    void markDirty() { mDirty = true; }
    // The parent dropped this node.
    void detachFromParent() { mParent = nullptr; }

    // The order list of a reorder: each child's "uid" as text (empty when it is not
    // a string).
    static QStringList orderList(Node *order);
    // Gives the registry the folder's new order (a reorder of the root or of a
    // folder node); true when it took it. Refused before the registry is asked for
    // an empty folder uid or a missing order node.
    static bool storeOrder(const QString &folderUid, Node *order);

    // The application kinds.
    bool dmIsPreloadedJava();
    bool dmIsUserInstalledJava();
    bool dmIsJava();

    // The details screen: the "details" node added to parent, its "storage" value,
    // and the two kinds of properties node (VARIANT_NULL when they cannot be made).
    void getJavaAppDetails(int javaId, MemNode *parent, AM_RegistryObject *object);
    static variant getJavaAppDetailsStorage(int javaId);
    variant getJavaAppProperties(AM_RegistryObject *object);
    static variant getNativeAppProperties(AM_RegistryObject *object);

    // The signing certificate: the "cert" node added to properties, and the subject
    // text's "C", "CN" and "O" parts set on cert as "country", "signer" and
    // "organization", in the order of the parts.
    static void getJavaAppCertificate(int javaId, MemNode *properties);
    static void parseCertificate(const QString &subject, Node *cert);

    // The permission policies: a policy's display text (a translation node for 0 to
    // 4, else "_None"), and whether the requested policy is of higher risk.
    static variant getSettingText(unsigned char policy);
    static bool higherRisk(int requested, int current);

    // The member table of the main menu's entries.
    using MetaMainMenuNode = MetaBase::MetaNode;
    static MetaMainMenuNode metaMainMenuNode;

    // Stops a copy to the card after this many bytes (tests: a card that fills up);
    // -1 for no limit.
    static void setCardWriteLimit(qint64 bytes);
    // Makes the rename that puts a copy in place fail (tests: a card that refuses it).
    static void setCardRenameFails(bool fails);

private:
    static MetaMainMenuNode buildTable();
    void readFields(AM_RegistryObject *object, bool firstField);
    MainMenuRootNode *topRoot() const;

    variant getAll();
    variant getUid();
    variant getAppID();
    variant getAppName();
    variant getSVGIcon();
    variant getSimpleIcon();
    variant getVELMSmallIcon();
    variant getVELMBigIcon();
    variant isFolder();
    variant getDirty();
    variant isMidletEnabled();
    variant isSendToEmailEnabled();
    variant isAllowDeletionEnabled();
    variant isMovable();
    variant IsInvVisible();
    variant isJava();
    variant isPreloadedJava();
    variant isUserInstalledJava();
    variant isPreloadedQtApp();
    variant isUserInstalledQtApp();
    variant isUrlExist();
    variant isUpdatable();
    variant isConnectionSetInJAD();
    variant isInstallerOnMemoryCard();
    variant getSecurityDomain();
    variant getAppProperties();
    variant getConnectionProfile();
    void setConnectionProfile(variant value);
    variant getProtected();
    void setProtected(variant value);
    variant getDevice(int argc, variant *argv);
    variant launchJavaSplashScreen(int argc, variant *argv);
    variant getPermissions(int argc, variant *argv);
    variant getPermissionIndices(int argc, variant *argv);
    variant getAvailablePermissions(int argc, variant *argv);
    variant getPermissionPolicy(int argc, variant *argv);
    variant getPolicyName(int argc, variant *argv);
    variant setPermissionPolicy(int argc, variant *argv);
    bool storePolicy(int group, int policy);
    variant getURL(int argc, variant *argv);
    variant moveToFolder(int argc, variant *argv);
    variant sendToCard(int argc, variant *argv);
    variant reorder(int argc, variant *argv);
    variant refresh(int argc, variant *argv);
    variant getInvLabel(int argc, variant *argv);
    variant getInvURL(int argc, variant *argv);
    variant markCheckVersion(int argc, variant *argv);

    bool mDirty = false;
    int mAppType = -1;
    int mAppCategory = 0;
    int mObjType = 0;
    QString mBigIcon;
    QString mSmallIcon;
    variant mName;
    QString mAppId;
    QString mUid;
    QString mSvgIcon;
    QString mSimpleIcon;
    int mJavaId = -1;
    int mChildCount = 0;
    QList<variant> mChildren;
    Node *mParent = nullptr; // not held; cleared when the parent drops this node
    QString mLinkUrl;
    QString mLinkLabel;
    QString mRegistryParentUid; // the containing folder at construction
};
