#pragma once
// The phone's Java application services, as far as the main menu asks them, over
// the JSON store that VESK_JAVA_STORE names, keyed by Java id (javastore.h gives
// its form).
//
// Every call checks its Java id (negative: none) and permission group (0 to 12)
// and answers its failure for a bad one without reading the store. A call whose
// store field is missing answers its failure; the store's "fail" makes any call
// answer a given code. Calls with an effect change the store (and the registry,
// for the package manager) and are recorded (platformRecord), one line each:
//   J2ME_JAID_SetConnectionProfile 4 VESK Internet
//   J2ME_JAID_SetProtected 4 1
//   J2ME_JAID_Splashscreen
//   J2ME_JAID_SetPermPolicy 4 1 2
//   J2ME_JAID_PackageManager::uninstall 4
//   J2ME_JAID_PackageManager::moveJavaApp 4 1 2
// The line is recorded before the call acts, so an observer of the record sees the
// caller's state during the call.
#include <QString>

enum JAID_MOVE_TYPE_T { JAID_MOVE_TYPE_0 = 0, JAID_MOVE_TYPE_1 = 1 };

// The permission groups of an application: indices 0 to 12.
constexpr int kJavaPermissionGroups = 13;

// 0 with url set to the descriptor's address ("jadUrl"); non-zero when there is none.
int J2ME_JAID_GetMidletJadUrl(int javaId, QString &url);
// Asks the services to check every application for updates; true when taken.
bool J2ME_JAID_MarkForCheckForUpdate(bool mark);
// Non-zero when the application may be moved in that way ("movable").
int J2ME_JAID_CheckMovable(int javaId, JAID_MOVE_TYPE_T type);
// 0 with path set to the application's installed package ("jar", a platform path);
// non-zero when there is none.
int J2ME_JAID_ToIBPJar(int javaId, QString &path);

// The application's descriptor as the services keep it ("properties"). Texts the
// store lacks stay as the caller made them.
struct J2ME_JAID_PROP
{
    QString name;
    QString vendor;
    QString version;
    int appsInSuite = 0;
    QString url;
    QString jarPath;
};
int J2ME_JAID_GetJavaProperties(int javaId, J2ME_JAID_PROP &prop);

// The network profile ("profile") and whether the descriptor sets it ("profileInJad").
int J2ME_JAID_GetConnectionProfile(int javaId, QString &profile, bool &setInJad);
int J2ME_JAID_SetConnectionProfile(int javaId, const QString &profile);
// Protection from deletion ("protected").
int J2ME_JAID_IsProtected(int javaId, bool &isProtected);
int J2ME_JAID_SetProtected(int javaId, bool isProtected);
// Shows the Java splash screen; answers 0.
int J2ME_JAID_Splashscreen();
// The certificate texts ("ca": "domain", "serial", "subject").
int J2ME_JAID_GetCAInfo(int javaId, QString &domain, QString &serial, QString &subject);
// The storage device ("device").
int J2ME_JAID_GetDeviceById(int javaId, int &device);

// The permission policies, one byte per group ("policies": 13 numbers).
int J2ME_JAID_GetPermPolicies(int javaId, unsigned char policies[kJavaPermissionGroups]);
// The permission settings, a pair of bytes per group ("settings": 13 numbers, the
// first byte of each pair; the second is 0).
int J2ME_JAID_GetPermsettings(int javaId, unsigned char settings[kJavaPermissionGroups][2]);
// Non-zero when the setting allows the level: the setting has the level's bit.
int J2ME_JAID_IsPermissionAllowed(int group, unsigned char level, unsigned char setting);
// One group's policy, or sets it (stored whole, not only its low byte).
int J2ME_JAID_GetPermPolicy(int javaId, int group, int &policy);
int J2ME_JAID_SetPermPolicy(int javaId, int group, int policy);

// The permission levels, one bit each.
class J2ME_SEC_Permission
{
public:
    static constexpr unsigned char USER_DENIED = 0x01;
    static constexpr unsigned char ONE_SHOT = 0x02;
    static constexpr unsigned char SESSION = 0x04;
    static constexpr unsigned char BLANKET = 0x08;
    static constexpr unsigned char BLANKET_GRANTED = 0x10;
};

// Installs, removes and moves Java applications. Each change updates the store and
// the application registry, which signals it (removed, updated).
class J2ME_JAID_PackageManager
{
public:
    // Non-zero when the application is gone from the store and the registry.
    int uninstall(int javaId, bool removeData, int flags);
    // Non-zero when the application's device is now "to", in the store and in the
    // registry. A move to where it already is, is made all the same.
    int moveJavaApp(int javaId, int from, int to);
};

// How many calls the Java services have had in this process (tests check that
// a caller asked nothing).
int javaServiceCalls();

// The phone's feature bits (getFlexBit of phonestatus.h): the simulated phone
// state's "setup.flexbits", the numbers of the bits that are set, separated by ",",
// or "unreadable".
class SETUP_Utility
{
public:
    // Non-zero, with value set, when the bit could be read.
    int getFlexBit(int bit, bool &value);
};
