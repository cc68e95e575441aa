#include "datasources/mainmenu/mainmenuuinode.h"

#include "amactiondata.h"
#include "amappregistry.h"
#include "core/aplogprintf.h"
#include "javaservices.h"
#include "player/player.h"
#include "sharing.h"

namespace {

AM_AppRegistry *&javaIdConnection()
{
    static AM_AppRegistry *registry = nullptr;
    return registry;
}

AM_AppRegistry *&deviceConnection()
{
    static AM_AppRegistry *registry = nullptr;
    return registry;
}

// The application object of a uid, or null (a folder, an unknown uid).
AM_RegistryObject *application(AM_AppRegistry *registry, const QString &uid)
{
    AM_RegistryObject *object = registry->getRegistryObject(uid);
    if (!object || object->getType() != AM_RegistryObject::APPLICATION) {
        VLOG(8, "%s is not an application", qPrintable(uid));
        return nullptr;
    }
    VLOG(8, "APP's native name is %s", qPrintable(uid));
    return object;
}

} // namespace

struct MainMenuUINode::ActionRow
{
    const char *name;
    bool (MainMenuUINode::*action)(const QString &uid);
};

unsigned int MainMenuUINode::getSupportedTypes(const QString &name)
{
    VLOG(8, "key value, %s", qPrintable(name));
    return findAction(name) ? VARIANT_TYPE_METHOD : VARIANT_TYPE_INVALID;
}

variant MainMenuUINode::getNativeProperty(const QString &)
{
    return VARIANT_INVALID;
}

variant MainMenuUINode::callNative(const QString &name, int argc, variant *argv)
{
    VLOG(8, "Performing Action: %s", qPrintable(name));
    if (argc != 1 || !argv || argv[0].type() != VARIANT_TYPE_STRING || argv[0].text().isEmpty())
        return VARIANT_INVALID;
    const ActionRow *row = findAction(name);
    if (!row) {
        VLOG(4, "Unknown action %s", qPrintable(name));
        return VARIANT_INVALID;
    }
    return variant((this->*row->action)(argv[0].text()));
}

AM_AppRegistry *MainMenuUINode::javaIdRegistry()
{
    // Lives to the end of the process, like the registry it views.
    if (!javaIdConnection())
        javaIdConnection() = new AM_AppRegistry(nullptr, nullptr);
    return javaIdConnection();
}

AM_AppRegistry *MainMenuUINode::deviceRegistry()
{
    if (!deviceConnection())
        deviceConnection() = new AM_AppRegistry(nullptr, nullptr);
    return deviceConnection();
}

int MainMenuUINode::getJavaID(const QString &uid)
{
    AM_AppRegistry *registry = javaIdRegistry();
    VLOG(8, "appUid value is %s", qPrintable(uid));
    if (uid.isEmpty()) {
        VLOG(5, "invalid appUid %s", qPrintable(uid));
        return -1;
    }
    AM_RegistryObject *object = application(registry, uid);
    return object ? object->getJavaId() : -1;
}

int MainMenuUINode::getDevice(const QString &uid)
{
    AM_AppRegistry *registry = deviceRegistry();
    VLOG(8, "appUid value %s", qPrintable(uid));
    if (uid.isEmpty()) {
        VLOG(5, "invalid appUid %s", qPrintable(uid));
        return -1;
    }
    AM_RegistryObject *object = application(registry, uid);
    return object ? int(object->getDevice()) : -1;
}

void MainMenuUINode::setHasLongPYMUI(bool value)
{
    Player *player = Player::getPlayer();
    Node *flow = player ? player->getFlowContext() : nullptr;
    if (flow)
        flow->setNativeProperty(QStringLiteral("hasLongPYMUI"), variant(value));
}

bool MainMenuUINode::javaApplication(const QString &uid, int &javaId)
{
    javaId = getJavaID(uid);
    if (javaId < 0) {
        VLOG(8, "appUid %s is not a Java application", qPrintable(uid));
        return false;
    }
    return true;
}

bool MainMenuUINode::packagePath(int javaId, QString &path)
{
    if (J2ME_JAID_ToIBPJar(javaId, path) != 0) {
        VLOG(5, "J2ME_JAID_ToIBPJar call failed");
        return false;
    }
    return true;
}

bool MainMenuUINode::deleteMidlet(const QString &uid)
{
    int javaId = -1;
    if (!javaApplication(uid, javaId))
        return false;
    J2ME_JAID_PackageManager manager;
    if (manager.uninstall(javaId, true, 0) == 0) {
        VLOG(5, "appUid %s deletion failed", qPrintable(uid));
        return false;
    }
    return true;
}

bool MainMenuUINode::copyToBluetooth(const QString &uid)
{
    int javaId = -1;
    QString path;
    if (!javaApplication(uid, javaId) || !packagePath(javaId, path))
        return false;
    if (SHARE_Tool::shareByBt(SHARE_Tool::OBJECT_INFO(), path, false) == 0) {
        VLOG(5, "SHARE_Tool::shareByBt call failed");
        return false;
    }
    return true;
}

bool MainMenuUINode::copyToMessage(const QString &uid)
{
    int javaId = -1;
    QString path;
    if (!javaApplication(uid, javaId) || !packagePath(javaId, path))
        return false;
    AM_ActionData request;
    request.setAction(QStringLiteral("SendMMSSMS"));
    request.setValue(QStringLiteral("Files"), path);
    request.setValue(QStringLiteral("Compose"), QStringLiteral("yes"));
    // Mend: the answer is whether the composer got the request; true whatever
    // happened told the user a message was on its way when none was.
    return request.invoke(false);
}

bool MainMenuUINode::copyToEMail(const QString &uid)
{
    int javaId = -1;
    QString path;
    if (!javaApplication(uid, javaId) || !packagePath(javaId, path))
        return false;
    // Mend: the mail service's own answer, not true whatever it said.
    return EMAIL_SendMail::sendMail(path, 0) == 0;
}

bool MainMenuUINode::moveToCard(const QString &uid)
{
    return move(uid, 2);
}

bool MainMenuUINode::moveToPhone(const QString &uid)
{
    return move(uid, 1);
}

bool MainMenuUINode::moveToMSIM(const QString &)
{
    return false;
}

// The window's activation leaves the canvas alone while the platform moves the
// application, however long that takes.
bool MainMenuUINode::move(const QString &uid, int target)
{
    int javaId = -1;
    if (!javaApplication(uid, javaId))
        return false;
    J2ME_JAID_PackageManager manager;
    setHasLongPYMUI(true);
    const int current = getDevice(uid);
    const int moved = manager.moveJavaApp(javaId, current, target);
    setHasLongPYMUI(false);
    if (moved != 0)
        return true;
    if (target == 2)
        VLOG(5, "appUid %s failed to be moved", qPrintable(uid));
    else
        VLOG(5, "appUid %s move failed", qPrintable(uid));
    return false;
}

// The actions in the order the dispatch compares them, case-sensitively.
const MainMenuUINode::ActionRow *MainMenuUINode::findAction(const QString &name)
{
    static const ActionRow rows[] = {
        {"Delete", &MainMenuUINode::deleteMidlet},       {"CopyToBluetooth", &MainMenuUINode::copyToBluetooth},
        {"CopyToMessage", &MainMenuUINode::copyToMessage}, {"CopyToEmail", &MainMenuUINode::copyToEMail},
        {"MoveToCard", &MainMenuUINode::moveToCard},     {"MoveToPhone", &MainMenuUINode::moveToPhone},
        {"MoveToMSIM", &MainMenuUINode::moveToMSIM},
    };
    for (const ActionRow &row : rows) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}
