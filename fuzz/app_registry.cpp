// Arbitrary bytes as the application registry file. Loading keeps what it can and
// must hold up, whatever the JSON: malformed text, missing fields, repeated uids,
// cyclic or unknown folders, huge lists. Besides "no crash", it checks what the
// registry promises its callers:
//   - the root folder exists, is a folder and has no containing folder;
//   - every object answered for a uid is reachable from the root, and every
//     reachable object is answered for its uid;
//   - no folder contains itself, and each entry names its folder as its container;
//   - what is saved loads again to the same registry;
//   - nothing a user stored is lost: the bytes are also the registry's file, and
//     after a sequence of changes (picked by the same bytes) each saved as it is
//     made, every record of a file that loaded whole is still in the file, unless
//     an explicit remove took it (with its folder's contents); a record the load
//     could not place is there as it was. A file that did not load whole refuses
//     every change and keeps every byte.
#include "appregistrymodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkShape(AppRegistryModel *model)
{
    AM_RegistryObject *root = model->root();
    check(root && root->isFolder() && !root->getContainingFolder());
    check(model->object(root->getUid()) == root);
    QSet<AM_RegistryObject *> seen;
    for (AM_RegistryObject *object : model->objects()) {
        check(!seen.contains(object));
        seen.insert(object);
        check(model->object(object->getUid()) == object);
        for (AM_RegistryObject *entry : object->getEntries(0)) {
            check(entry != object && entry->getContainingFolder() == object);
            check(object->isFolder());
        }
        // No folder above an object is the object itself.
        int depth = 0;
        for (AM_RegistryObject *up = object->getContainingFolder(); up; up = up->getContainingFolder()) {
            check(up != object);
            check(++depth <= seen.size() + 1);
        }
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QJsonArray records(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object().value(QLatin1String("objects")).toArray();
}

QSet<QString> uidsIn(const QJsonArray &list)
{
    QSet<QString> uids;
    for (const QJsonValue &record : list)
        uids.insert(record.toObject().value(QLatin1String("uid")).toString());
    return uids;
}

// The object and everything inside it.
void collect(AM_RegistryObject *object, QSet<QString> &uids)
{
    uids.insert(object->getUid());
    for (AM_RegistryObject *entry : object->getEntries(0))
        collect(entry, uids);
}

// Changes picked by the bytes, each saved to the file; answers the uids that an
// explicit remove took. A registry not read whole must refuse them all.
QSet<QString> change(AppRegistryModel *model, const uint8_t *data, size_t size)
{
    QSet<QString> removed;
    const bool whole = model->loadedWhole();
    for (size_t at = 0; at + 2 < size && at < 48; at += 3) {
        const QList<AM_RegistryObject *> all = model->objects();
        AM_RegistryObject *picked = all.at(data[at + 1] % all.size());
        AM_RegistryObject *folder = all.at(data[at + 2] % all.size());
        const QString uid = picked->getUid();
        AM_RegistryObject::Fields fields = picked->fields();
        fields.names += QLatin1Char('x');
        int answer = 0;
        QSet<QString> taken;
        switch (data[at] % 5) {
        case 0:
            fields.type = data[at + 1] % 2 ? AM_RegistryObject::FOLDER : AM_RegistryObject::APPLICATION;
            answer = model->addObject(QStringLiteral("new%1").arg(at), fields, folder->getUid(), data[at + 2] % 4 - 1);
            break;
        case 1:
            collect(picked, taken);
            answer = model->removeObject(uid);
            if (answer == 0)
                removed += taken;
            break;
        case 2:
            answer = model->updateObject(uid, fields);
            break;
        case 3:
            answer = model->moveObject(uid, folder->getUid(), data[at + 2] % 4 - 1);
            break;
        default:
            answer = model->updateFolderOrder(folder->getUid(), {uid});
            break;
        }
        check(whole || answer != 0);
    }
    return removed;
}

// The bytes as the registry's file, changed and saved.
void checkNothingIsLost(AppRegistryModel *model, const QByteArray &bytes, const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.json"));
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
    file.close();
    qputenv("VESK_APP_REGISTRY", path.toLocal8Bit());
    model->loadFile(path);
    const bool whole = model->loadedWhole();
    QSet<QString> placed;
    for (AM_RegistryObject *object : model->objects())
        placed.insert(object->getUid());
    const QSet<QString> removed = change(model, data, size);
    const QByteArray after = fileBytes(path);
    qunsetenv("VESK_APP_REGISTRY");
    if (!whole) {
        check(after == bytes);
        return;
    }
    // Nothing saved: the file is the user's own still.
    if (after == bytes)
        return;
    const QJsonArray now = records(after);
    const QSet<QString> uids = uidsIn(now);
    QSet<QString> used;
    for (const QJsonValue &record : records(bytes)) {
        const QJsonObject object = record.toObject();
        const QString uid = object.value(QLatin1String("uid")).toString();
        const double type = object.value(QLatin1String("type")).toDouble();
        // The record a placed object was made from may have changed since; any
        // other was left out and is written back as it was.
        if (placed.contains(uid) && !used.contains(uid) && (type == 1 || type == 2)) {
            used.insert(uid);
            check(uids.contains(uid) || removed.contains(uid));
        } else {
            check(now.contains(record));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.appregistry.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    AppRegistryModel *model = AppRegistryModel::instance();
    model->loadBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    checkShape(model);

    const int count = model->objects().size();
    const QByteArray saved = model->toJson();
    model->loadBytes(saved);
    checkShape(model);
    check(model->objects().size() == count);
    check(model->toJson() == saved);

    checkNothingIsLost(model, QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)), data, size);
    // Nothing outside holds the objects of this input.
    model->loadBytes(QByteArray());
    model->purgeRetired();
    return 0;
}
