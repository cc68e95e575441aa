#include "javaservices.h"

#include "appregistrymodel.h"
#include "javastore.h"
#include "phonestate.h"
#include "phonestatus.h"
#include "platformpaths.h"
#include "platformrecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace {

constexpr int kFailed = -1;

int gCalls = 0;

// What a call answers once it has filled what it could: the store's code for the
// call when it names one, else 0 when the store held the call's field.
int answer(int javaId, const char *call, bool found)
{
    int code = 0;
    if (JavaStore::failure(javaId, call, code))
        return code;
    return found ? 0 : kFailed;
}

bool validGroup(int group)
{
    return group >= 0 && group < kJavaPermissionGroups;
}

void setText(const QJsonObject &object, const char *key, QString &text)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        text = value.toString();
}

// The store's 13 numbers of a permission table; false when the field is not one.
bool groupTable(const QJsonObject &record, const char *key, int table[kJavaPermissionGroups])
{
    const QJsonArray values = record.value(QLatin1String(key)).toArray();
    if (values.size() != kJavaPermissionGroups)
        return false;
    for (int i = 0; i < kJavaPermissionGroups; ++i)
        table[i] = values.at(i).toInt();
    return true;
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// A setter: records "J2ME_JAID_<call> <id> <argument>", then answers the store's
// code for the call or stores the field.
int storeField(int javaId, const char *call, const QByteArray &argument, const char *key, const QJsonValue &value)
{
    platformRecord("J2ME_JAID_" + QByteArray(call) + ' ' + number(javaId) + ' ' + argument);
    int code = 0;
    if (JavaStore::failure(javaId, call, code))
        return code;
    return JavaStore::update(javaId, [&](QJsonObject &record) { record.insert(QLatin1String(key), value); }) ? 0 : kFailed;
}

// The registry's applications of a Java id.
QList<AM_RegistryObject *> applicationsOf(int javaId)
{
    QList<AM_RegistryObject *> found;
    for (AM_RegistryObject *object : AppRegistryModel::instance()->objects()) {
        if (object->getType() == AM_RegistryObject::APPLICATION && object->getJavaId() == javaId)
            found << object;
    }
    return found;
}

} // namespace

int J2ME_JAID_GetMidletJadUrl(int javaId, QString &url)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("jadUrl"));
    if (value.isString())
        url = value.toString();
    return answer(javaId, "GetMidletJadUrl", value.isString());
}

bool J2ME_JAID_MarkForCheckForUpdate(bool mark)
{
    ++gCalls;
    platformRecord(QByteArray("J2ME_JAID_MarkForCheckForUpdate ") + (mark ? "1" : "0"));
    return true;
}

int J2ME_JAID_CheckMovable(int javaId, JAID_MOVE_TYPE_T type)
{
    ++gCalls;
    if (javaId < 0)
        return 0;
    const QJsonArray types = JavaStore::record(javaId).value(QLatin1String("movable")).toArray();
    return types.contains(QJsonValue(int(type))) ? 1 : 0;
}

int J2ME_JAID_ToIBPJar(int javaId, QString &path)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("jar"));
    const bool found = value.isString() && !value.toString().isEmpty();
    if (found)
        path = platformPath(value.toString());
    return answer(javaId, "ToIBPJar", found);
}

int J2ME_JAID_GetJavaProperties(int javaId, J2ME_JAID_PROP &prop)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("properties"));
    const QJsonObject properties = value.toObject();
    setText(properties, "name", prop.name);
    setText(properties, "vendor", prop.vendor);
    setText(properties, "version", prop.version);
    prop.appsInSuite = properties.value(QLatin1String("appsInSuite")).toInt(prop.appsInSuite);
    setText(properties, "url", prop.url);
    setText(properties, "jarPath", prop.jarPath);
    return answer(javaId, "GetJavaProperties", value.isObject());
}

int J2ME_JAID_GetConnectionProfile(int javaId, QString &profile, bool &setInJad)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonObject record = JavaStore::record(javaId);
    const QJsonValue value = record.value(QLatin1String("profile"));
    setText(record, "profile", profile);
    setInJad = record.value(QLatin1String("profileInJad")).toBool(setInJad);
    return answer(javaId, "GetConnectionProfile", value.isString());
}

int J2ME_JAID_SetConnectionProfile(int javaId, const QString &profile)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    return storeField(javaId, "SetConnectionProfile", profile.toUtf8(), "profile", profile);
}

int J2ME_JAID_IsProtected(int javaId, bool &isProtected)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("protected"));
    if (value.isBool())
        isProtected = value.toBool();
    return answer(javaId, "IsProtected", value.isBool());
}

int J2ME_JAID_SetProtected(int javaId, bool isProtected)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    return storeField(javaId, "SetProtected", number(isProtected ? 1 : 0), "protected", isProtected);
}

int J2ME_JAID_Splashscreen()
{
    ++gCalls;
    platformRecord("J2ME_JAID_Splashscreen");
    return answer(-1, "Splashscreen", true);
}

int J2ME_JAID_GetCAInfo(int javaId, QString &domain, QString &serial, QString &subject)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("ca"));
    const QJsonObject ca = value.toObject();
    setText(ca, "domain", domain);
    setText(ca, "serial", serial);
    setText(ca, "subject", subject);
    return answer(javaId, "GetCAInfo", value.isObject());
}

int J2ME_JAID_GetDeviceById(int javaId, int &device)
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    const QJsonValue value = JavaStore::record(javaId).value(QLatin1String("device"));
    if (value.isDouble())
        device = value.toInt();
    return answer(javaId, "GetDeviceById", value.isDouble());
}

int J2ME_JAID_GetPermPolicies(int javaId, unsigned char policies[kJavaPermissionGroups])
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    int table[kJavaPermissionGroups];
    const bool found = groupTable(JavaStore::record(javaId), "policies", table);
    for (int i = 0; found && i < kJavaPermissionGroups; ++i)
        policies[i] = static_cast<unsigned char>(table[i]);
    return answer(javaId, "GetPermPolicies", found);
}

int J2ME_JAID_GetPermsettings(int javaId, unsigned char settings[kJavaPermissionGroups][2])
{
    ++gCalls;
    if (javaId < 0)
        return kFailed;
    int table[kJavaPermissionGroups];
    const bool found = groupTable(JavaStore::record(javaId), "settings", table);
    for (int i = 0; found && i < kJavaPermissionGroups; ++i) {
        settings[i][0] = static_cast<unsigned char>(table[i]);
        settings[i][1] = 0;
    }
    return answer(javaId, "GetPermsettings", found);
}

int J2ME_JAID_IsPermissionAllowed(int group, unsigned char level, unsigned char setting)
{
    ++gCalls;
    if (!validGroup(group))
        return 0;
    return (setting & level) != 0 ? 1 : 0;
}

int J2ME_JAID_GetPermPolicy(int javaId, int group, int &policy)
{
    ++gCalls;
    if (javaId < 0 || !validGroup(group))
        return kFailed;
    int table[kJavaPermissionGroups];
    const bool found = groupTable(JavaStore::record(javaId), "policies", table);
    if (found)
        policy = table[group];
    return answer(javaId, "GetPermPolicy", found);
}

int J2ME_JAID_SetPermPolicy(int javaId, int group, int policy)
{
    ++gCalls;
    if (javaId < 0 || !validGroup(group))
        return kFailed;
    platformRecord("J2ME_JAID_SetPermPolicy " + number(javaId) + ' ' + number(group) + ' ' + number(policy));
    int code = 0;
    if (JavaStore::failure(javaId, "SetPermPolicy", code))
        return code;
    bool stored = false;
    JavaStore::update(javaId, [&](QJsonObject &record) {
        QJsonArray policies = record.value(QLatin1String("policies")).toArray();
        if (policies.size() != kJavaPermissionGroups)
            return;
        policies.replace(group, policy);
        record.insert(QLatin1String("policies"), policies);
        stored = true;
    });
    return stored ? 0 : kFailed;
}

int J2ME_JAID_PackageManager::uninstall(int javaId, bool, int)
{
    ++gCalls;
    if (javaId < 0)
        return 0;
    platformRecord("J2ME_JAID_PackageManager::uninstall " + number(javaId));
    int code = 0;
    if (JavaStore::failure(javaId, "uninstall", code))
        return code;
    if (!JavaStore::remove(javaId))
        return 0;
    for (AM_RegistryObject *object : applicationsOf(javaId))
        AppRegistryModel::instance()->removeObject(object->getUid());
    return 1;
}

int J2ME_JAID_PackageManager::moveJavaApp(int javaId, int from, int to)
{
    ++gCalls;
    if (javaId < 0)
        return 0;
    platformRecord("J2ME_JAID_PackageManager::moveJavaApp " + number(javaId) + ' ' + number(from) + ' ' + number(to));
    int code = 0;
    if (JavaStore::failure(javaId, "moveJavaApp", code))
        return code;
    if (!JavaStore::update(javaId, [&](QJsonObject &record) { record.insert(QLatin1String("device"), to); }))
        return 0;
    for (AM_RegistryObject *object : applicationsOf(javaId)) {
        AM_RegistryObject::Fields fields = object->fields();
        fields.device = to;
        AppRegistryModel::instance()->updateObject(object->getUid(), fields);
    }
    return 1;
}

int javaServiceCalls()
{
    return gCalls;
}

int SETUP_Utility::getFlexBit(int bit, bool &value)
{
    return ::getFlexBit(bit, value);
}
