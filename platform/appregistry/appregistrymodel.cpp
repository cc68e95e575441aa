#include "appregistrymodel.h"

#include "phonestate.h"
#include "platformrecord.h"
#include "qcopchannel.h"
#include "storedfile.h"

#include "outsidefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAppRegistry, "vesk.appregistry")

const char *const AppRegistryModel::cChannel = "VESK/AppRegistry";

namespace {

// A registry file larger than this is not read at all.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The uid of the root folder made when the file gives none.
const QString kDefaultRootUid = QStringLiteral("root");

// The registry read from the working directory when VESK_APP_REGISTRY is unset.
const char kShippedFile[] = "appregistry.json";

// The card that the card signals name.
const QString kCardPath = QStringLiteral("/mmc/mmca1");

enum class FieldKind { Text, Integer, Unsigned, Boolean, Uuid };

struct FieldRow
{
    const char *key;
    FieldKind kind;
};

// The fields of a record besides "uid", "folder" and "entries", in file order.
const FieldRow kFieldRows[] = {
    {"type", FieldKind::Integer},        {"names", FieldKind::Text},
    {"comment", FieldKind::Text},        {"bigIcon", FieldKind::Text},
    {"smallIcon", FieldKind::Text},      {"svgIcon", FieldKind::Text},
    {"simpleIcon", FieldKind::Text},     {"midletEnabled", FieldKind::Boolean},
    {"appId", FieldKind::Uuid},          {"category", FieldKind::Integer},
    {"appType", FieldKind::Integer},     {"javaId", FieldKind::Integer},
    {"device", FieldKind::Integer},      {"name", FieldKind::Text},
    {"vendor", FieldKind::Text},         {"size", FieldKind::Unsigned},
    {"installDate", FieldKind::Text},    {"exec", FieldKind::Text},
};

// Where each field lives in Fields, by key.
struct FieldAccess
{
    QString *text = nullptr;
    int *integer = nullptr;
    quint64 *unsignedValue = nullptr;
    bool *boolean = nullptr;
    QUuid *uuid = nullptr;
};

FieldAccess access(AM_RegistryObject::Fields &f, const QLatin1String &key)
{
    FieldAccess a;
    if (key == QLatin1String("type")) a.integer = &f.type;
    else if (key == QLatin1String("names")) a.text = &f.names;
    else if (key == QLatin1String("comment")) a.text = &f.comment;
    else if (key == QLatin1String("bigIcon")) a.text = &f.bigIcon;
    else if (key == QLatin1String("smallIcon")) a.text = &f.smallIcon;
    else if (key == QLatin1String("svgIcon")) a.text = &f.svgIcon;
    else if (key == QLatin1String("simpleIcon")) a.text = &f.simpleIcon;
    else if (key == QLatin1String("midletEnabled")) a.boolean = &f.midletEnabled;
    else if (key == QLatin1String("appId")) a.uuid = &f.appId;
    else if (key == QLatin1String("category")) a.integer = &f.category;
    else if (key == QLatin1String("appType")) a.integer = &f.appType;
    else if (key == QLatin1String("javaId")) a.integer = &f.javaId;
    else if (key == QLatin1String("device")) a.integer = &f.device;
    else if (key == QLatin1String("name")) a.text = &f.name;
    else if (key == QLatin1String("vendor")) a.text = &f.vendor;
    else if (key == QLatin1String("size")) a.unsignedValue = &f.size;
    else if (key == QLatin1String("installDate")) a.text = &f.installDate;
    else if (key == QLatin1String("exec")) a.text = &f.exec;
    return a;
}

// A JSON number that is a whole number within int.
bool toInt(const QJsonValue &value, int &out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != double(qint64(d)))
        return false;
    out = int(d);
    return true;
}

bool toUnsigned(const QJsonValue &value, quint64 &out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // Below 2^53 every whole number is exact.
    if (!(d >= 0 && d <= 9007199254740992.0) || d != double(quint64(d)))
        return false;
    out = quint64(d);
    return true;
}

// The registry file's bytes; false, with why, when they cannot all be read.
bool readRegistry(const QString &path, QByteArray *bytes, QString *why)
{
    // A device or FIFO is refused without being opened for reading (a FIFO would
    // wait for a writer).
    return loadOutsideFile(path, bytes, size_t(kMaxFileSize), why) == OutsideRead::Read;
}

bool isKnownType(int type)
{
    return type == AM_RegistryObject::FOLDER || type == AM_RegistryObject::APPLICATION;
}

QByteArray quoted(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

} // namespace

AppRegistryModel::AppRegistryModel()
{
    QString path = filePath();
    // Without a file named, a registry shipped beside the documents is read (and
    // its changes are kept in memory only).
    if (path.isEmpty() && QFile::exists(QLatin1String(kShippedFile)))
        path = QLatin1String(kShippedFile);
    if (!path.isEmpty())
        loadFile(path);
    else
        loadBytes(QByteArray());
}

AppRegistryModel *AppRegistryModel::instance()
{
    // Lives until exit, with every object it made.
    static AppRegistryModel *model = new AppRegistryModel;
    return model;
}

QString AppRegistryModel::filePath()
{
    return QString::fromLocal8Bit(qgetenv("VESK_APP_REGISTRY"));
}

AM_RegistryObject::Fields AppRegistryModel::fieldsFromJson(const QJsonObject &record,
                                                           AM_RegistryObject::Fields base)
{
    for (const FieldRow &row : kFieldRows) {
        const QJsonValue value = record.value(QLatin1String(row.key));
        if (value.isUndefined())
            continue;
        const FieldAccess a = access(base, QLatin1String(row.key));
        switch (row.kind) {
        case FieldKind::Text:
            if (value.isString())
                *a.text = value.toString();
            break;
        case FieldKind::Integer:
            toInt(value, *a.integer);
            break;
        case FieldKind::Unsigned:
            toUnsigned(value, *a.unsignedValue);
            break;
        case FieldKind::Boolean:
            if (value.isBool())
                *a.boolean = value.toBool();
            break;
        case FieldKind::Uuid:
            if (value.isString())
                *a.uuid = QUuid(value.toString());
            break;
        }
    }
    return base;
}

QJsonObject AppRegistryModel::fieldsToJson(const AM_RegistryObject::Fields &fields)
{
    AM_RegistryObject::Fields f = fields;
    QJsonObject record;
    for (const FieldRow &row : kFieldRows) {
        const QLatin1String key(row.key);
        const FieldAccess a = access(f, key);
        switch (row.kind) {
        case FieldKind::Text: record.insert(key, *a.text); break;
        case FieldKind::Integer: record.insert(key, *a.integer); break;
        case FieldKind::Unsigned: record.insert(key, double(*a.unsignedValue)); break;
        case FieldKind::Boolean: record.insert(key, *a.boolean); break;
        case FieldKind::Uuid: record.insert(key, a.uuid->toString()); break;
        }
    }
    return record;
}

bool AppRegistryModel::fieldsFromArguments(const QStringList &arguments, QJsonObject &record,
                                           QString &error)
{
    for (const QString &argument : arguments) {
        const int equals = argument.indexOf(QLatin1Char('='));
        const QString key = argument.left(equals);
        const QString text = argument.mid(equals + 1);
        const FieldRow *found = nullptr;
        for (const FieldRow &row : kFieldRows) {
            if (key == QLatin1String(row.key))
                found = &row;
        }
        bool ok = equals > 0 && found;
        if (ok) {
            switch (found->kind) {
            case FieldKind::Text: record.insert(key, text); break;
            case FieldKind::Integer: record.insert(key, text.toInt(&ok)); break;
            case FieldKind::Unsigned: record.insert(key, double(text.toULongLong(&ok))); break;
            case FieldKind::Boolean:
                ok = text == QLatin1String("true") || text == QLatin1String("false");
                record.insert(key, text == QLatin1String("true"));
                break;
            case FieldKind::Uuid:
                ok = !QUuid(text).isNull();
                record.insert(key, text);
                break;
            }
        }
        if (!ok) {
            error = argument;
            return false;
        }
    }
    return true;
}

AM_RegistryObject *AppRegistryModel::make(const QString &uid, const AM_RegistryObject::Fields &fields)
{
    mAll.push_back(std::make_unique<AM_RegistryObject>(uid, fields));
    return mAll.back().get();
}

void AppRegistryModel::retire(AM_RegistryObject *object)
{
    object->mLive = false;
    object->mFolder = nullptr;
    mLive.remove(object->mUid);
}

void AppRegistryModel::clear()
{
    for (AM_RegistryObject *object : qAsConst(mLive))
        object->mLive = false, object->mFolder = nullptr, object->mEntries.clear();
    mLive.clear();
    mRoot = nullptr;
}

void AppRegistryModel::purgeRetired()
{
    mAll.erase(std::remove_if(mAll.begin(), mAll.end(),
                              [](const std::unique_ptr<AM_RegistryObject> &object) { return !object->mLive; }),
               mAll.end());
}

bool AppRegistryModel::loadFile(const QString &path)
{
    QByteArray bytes;
    QString why;
    if (!readRegistry(path, &bytes, &why)) {
        loadBytes(QByteArray());
        mLoadedPath = path;
        // A missing file is an empty registry that the first change creates.
        if (isReplaceableStoredFile(path) && !QFile::exists(path)) {
            qCWarning(lcAppRegistry) << "cannot read the application registry" << path;
            return false;
        }
        mNotWhole = why;
        qCWarning(lcAppRegistry).noquote()
            << QStringLiteral("cannot read the application registry %1 (%2); changes to it are refused")
                   .arg(path, why);
        return false;
    }
    const QStringList errors = loadBytes(bytes);
    mLoadedPath = path;
    for (const QString &line : errors)
        qCWarning(lcAppRegistry).noquote() << path + QStringLiteral(": ") + line;
    if (!loadedWhole())
        qCWarning(lcAppRegistry).noquote()
            << QStringLiteral("the application registry %1 was not read whole; changes to it are refused").arg(path);
    return true;
}

QStringList AppRegistryModel::loadBytes(const QByteArray &bytes)
{
    clear();
    mKept = QJsonArray();
    mKeptUids.clear();
    mNotWhole.clear();
    mLoadedPath.clear();
    QStringList errors;
    QJsonObject top;
    if (!bytes.isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        if (!document.isObject()) {
            mNotWhole = QStringLiteral("not a JSON object (%1)").arg(parseError.errorString());
            errors << mNotWhole;
        }
        top = document.object();
    }
    const QJsonValue objectList = top.value(QLatin1String("objects"));
    if (!objectList.isUndefined() && !objectList.isArray() && mNotWhole.isEmpty()) {
        mNotWhole = QStringLiteral("\"objects\" is not a list");
        errors << mNotWhole;
    }

    // The records, first of each uid, with their places in the file.
    QHash<QString, QJsonObject> records;
    QHash<QString, int> places;
    QHash<QString, AM_RegistryObject *> made;
    QStringList order;
    // The records left out, by place: written back in file order, a save and a load
    // again leave out the same ones.
    QMap<int, QJsonValue> kept;
    const QJsonArray list = objectList.toArray();
    for (int place = 0; place < list.size(); ++place) {
        const QJsonValue value = list.at(place);
        const QJsonObject record = value.toObject();
        const QString uid = record.value(QLatin1String("uid")).toString();
        int type = 0;
        if (uid.isEmpty()) {
            errors << QStringLiteral("a record without a uid; kept in the file as it is");
            kept.insert(place, value);
        } else if (!toInt(record.value(QLatin1String("type")), type) || !isKnownType(type)) {
            errors << QStringLiteral("%1: unknown type; kept in the file as it is").arg(uid);
            kept.insert(place, value);
        } else if (records.contains(uid)) {
            errors << QStringLiteral("%1: repeated; the first record is used, both are kept").arg(uid);
            kept.insert(place, value);
        } else {
            records.insert(uid, record);
            places.insert(uid, place);
            made.insert(uid, make(uid, fieldsFromJson(record, AM_RegistryObject::Fields())));
            order << uid;
        }
    }

    const QString rootUid = top.value(QLatin1String("root")).toString();
    mRoot = made.value(rootUid);
    if (!mRoot || !mRoot->isFolder()) {
        if (!bytes.isEmpty() && mNotWhole.isEmpty()) {
            mNotWhole = QStringLiteral("no root folder \"%1\"").arg(rootUid);
            errors << mNotWhole + QStringLiteral("; the registry starts empty");
        }
        QString uid = kDefaultRootUid;
        while (made.contains(uid))
            uid += QLatin1Char('_');
        AM_RegistryObject::Fields fields;
        fields.type = AM_RegistryObject::FOLDER;
        mRoot = make(uid, fields);
        made.insert(uid, mRoot);
    }
    mLive.insert(mRoot->mUid, mRoot);

    QHash<QString, QStringList> byFolder;
    for (const QString &uid : qAsConst(order))
        byFolder[records.value(uid).value(QLatin1String("folder")).toString()] << uid;

    // Places the entries that each folder lists, from the root down (breadth
    // first, so that the shallowest listing wins).
    QList<AM_RegistryObject *> queue{mRoot};
    for (int next = 0; next < queue.size(); ++next) {
        AM_RegistryObject *folder = queue.at(next);
        const QJsonArray entries = records.value(folder->mUid).value(QLatin1String("entries")).toArray();
        for (const QJsonValue &entry : entries) {
            const QString uid = entry.toString();
            AM_RegistryObject *object = made.value(uid);
            if (!object) {
                errors << QStringLiteral("%1 lists the unknown entry \"%2\"").arg(folder->mUid, uid);
            } else if (mLive.contains(uid)) {
                errors << QStringLiteral("%1 lists %2, which is already placed").arg(folder->mUid, uid);
            } else {
                place(object, folder, -1);
                mLive.insert(uid, object);
                if (object->isFolder())
                    queue << object;
            }
        }
        // Unlisted records that name this folder as theirs, in file order.
        for (const QString &uid : byFolder.value(folder->mUid)) {
            if (mLive.contains(uid))
                continue;
            AM_RegistryObject *object = made.value(uid);
            place(object, folder, -1);
            mLive.insert(uid, object);
            if (object->isFolder())
                queue << object;
        }
    }
    for (const QString &uid : qAsConst(order)) {
        if (!mLive.contains(uid)) {
            errors << QStringLiteral("%1 is not reachable from the root; left out, kept in the file").arg(uid);
            kept.insert(places.value(uid), records.value(uid));
        }
    }
    for (const QJsonValue &record : qAsConst(kept)) {
        mKept.append(record);
        const QString uid = record.toObject().value(QLatin1String("uid")).toString();
        if (!uid.isEmpty())
            mKeptUids.insert(uid);
    }
    for (AM_RegistryObject *object : qAsConst(made)) {
        if (!mLive.contains(object->mUid))
            object->mLive = false;
    }
    return errors;
}

QList<AM_RegistryObject *> AppRegistryModel::objects() const
{
    QList<AM_RegistryObject *> all;
    QList<AM_RegistryObject *> stack{mRoot};
    while (!stack.isEmpty()) {
        AM_RegistryObject *object = stack.takeLast();
        all << object;
        for (int i = object->mEntries.size() - 1; i >= 0; --i)
            stack << object->mEntries.at(i);
    }
    return all;
}

QByteArray AppRegistryModel::toJson() const
{
    QJsonArray list;
    for (AM_RegistryObject *object : objects()) {
        QJsonObject record = fieldsToJson(object->mFields);
        record.insert(QLatin1String("uid"), object->mUid);
        if (object->mFolder)
            record.insert(QLatin1String("folder"), object->mFolder->mUid);
        if (object->isFolder()) {
            QJsonArray entries;
            for (AM_RegistryObject *entry : object->mEntries)
                entries.append(entry->mUid);
            record.insert(QLatin1String("entries"), entries);
        }
        list.append(record);
    }
    for (const QJsonValue &record : mKept)
        list.append(record);
    QJsonObject top;
    top.insert(QLatin1String("root"), mRoot->mUid);
    top.insert(QLatin1String("objects"), list);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

bool AppRegistryModel::save() const
{
    const QString path = filePath();
    if (path.isEmpty())
        return true;
    if (!changeable(QStringLiteral("save")))
        return false;
    QString why;
    if (!replaceStoredFile(path, toJson(), &why)) {
        qCWarning(lcAppRegistry).noquote()
            << QStringLiteral("cannot write the application registry %1: %2").arg(path, why);
        return false;
    }
    return true;
}

bool AppRegistryModel::changeable(const QString &change) const
{
    if (loadedWhole())
        return true;
    const QString file = mLoadedPath.isEmpty() ? QStringLiteral("(no file)") : mLoadedPath;
    qCWarning(lcAppRegistry).noquote()
        << QStringLiteral("%1 refused: the application registry %2 was not read whole (%3); it is left as it is")
               .arg(change, file, mNotWhole);
    return false;
}

AM_RegistryObject *AppRegistryModel::object(const QString &uid) const
{
    return mLive.value(uid);
}

void AppRegistryModel::place(AM_RegistryObject *object, AM_RegistryObject *folder, int position)
{
    if (position < 0 || position > folder->mEntries.size())
        position = folder->mEntries.size();
    folder->mEntries.insert(position, object);
    object->mFolder = folder;
}

void AppRegistryModel::unplace(AM_RegistryObject *object)
{
    if (object->mFolder)
        object->mFolder->mEntries.removeOne(object);
    object->mFolder = nullptr;
}

bool AppRegistryModel::stored(const QByteArray &record)
{
    if (!save())
        return false;
    platformRecord(record);
    return true;
}

int AppRegistryModel::addObject(const QString &uid, const AM_RegistryObject::Fields &fields,
                                const QString &folderUid, int position)
{
    if (!changeable(QStringLiteral("add ") + uid))
        return 1;
    AM_RegistryObject *folder = object(folderUid);
    // A uid that a record kept in the file holds is taken too.
    if (uid.isEmpty() || mLive.contains(uid) || mKeptUids.contains(uid) || !folder
        || !folder->isFolder() || !isKnownType(fields.type)) {
        qCWarning(lcAppRegistry) << "cannot add" << uid << "to" << folderUid;
        return 1;
    }
    AM_RegistryObject *added = make(uid, fields);
    place(added, folder, position);
    mLive.insert(uid, added);
    if (!stored("AM_AppRegistry add " + quoted(uid) + ' ' + quoted(folderUid))) {
        unplace(added);
        retire(added);
        return 1;
    }
    emit signalAppObjectAdded(uid, folderUid);
    return 0;
}

int AppRegistryModel::removeObject(const QString &uid)
{
    if (!changeable(QStringLiteral("remove ") + uid))
        return 1;
    AM_RegistryObject *removed = object(uid);
    if (!removed || removed == mRoot) {
        qCWarning(lcAppRegistry) << "cannot remove" << uid;
        return 1;
    }
    AM_RegistryObject *folder = removed->mFolder;
    const QString folderUid = folder->mUid;
    const int position = folder->mEntries.indexOf(removed);
    unplace(removed);
    if (!stored("AM_AppRegistry remove " + quoted(uid))) {
        place(removed, folder, position);
        return 1;
    }
    QList<AM_RegistryObject *> stack{removed};
    while (!stack.isEmpty()) {
        AM_RegistryObject *gone = stack.takeLast();
        stack << gone->mEntries;
        gone->mEntries.clear();
        retire(gone);
    }
    emit signalAppObjectRemoved(uid, folderUid);
    return 0;
}

int AppRegistryModel::updateObject(const QString &uid, const AM_RegistryObject::Fields &fields)
{
    if (!changeable(QStringLiteral("update ") + uid))
        return 1;
    AM_RegistryObject *updated = object(uid);
    if (!updated || fields.type != updated->mFields.type) {
        qCWarning(lcAppRegistry) << "cannot update" << uid;
        return 1;
    }
    const AM_RegistryObject::Fields before = updated->mFields;
    updated->mFields = fields;
    if (!stored("AM_AppRegistry update " + quoted(uid))) {
        updated->mFields = before;
        return 1;
    }
    emit signalRegistryObjectUpdated(uid);
    return 0;
}

int AppRegistryModel::moveObject(const QString &uid, const QString &destUid, int position)
{
    if (!changeable(QStringLiteral("move ") + uid))
        return 1;
    AM_RegistryObject *moved = object(uid);
    AM_RegistryObject *dest = object(destUid);
    bool refused = !moved || moved == mRoot || !dest || !dest->isFolder();
    // Into itself or below itself would cut the branch off the root.
    for (AM_RegistryObject *up = dest; !refused && up; up = up->mFolder)
        refused = up == moved;
    if (refused) {
        qCWarning(lcAppRegistry) << "cannot move" << uid << "to" << destUid;
        return 1;
    }
    AM_RegistryObject *source = moved->mFolder;
    const QString srcUid = source->mUid;
    const int from = source->mEntries.indexOf(moved);
    unplace(moved);
    place(moved, dest, position);
    if (!stored("AM_AppRegistry::moveRegistryObject " + quoted(uid) + ' ' + quoted(destUid) + ' '
                + QByteArray::number(position))) {
        unplace(moved);
        place(moved, source, from);
        return 1;
    }
    emit signalRegistryObjectMoved(uid, srcUid, destUid);
    return 0;
}

int AppRegistryModel::updateFolderOrder(const QString &folderUid, const QStringList &uids)
{
    if (!changeable(QStringLiteral("reorder ") + folderUid))
        return 1;
    AM_RegistryObject *folder = object(folderUid);
    if (!folder || !folder->isFolder()) {
        qCWarning(lcAppRegistry) << "cannot reorder the unknown folder" << folderUid;
        return 1;
    }
    QList<AM_RegistryObject *> ordered;
    QSet<AM_RegistryObject *> taken;
    for (const QString &uid : uids) {
        AM_RegistryObject *member = object(uid);
        if (member && member->mFolder == folder && !taken.contains(member)) {
            ordered << member;
            taken.insert(member);
        }
    }
    for (AM_RegistryObject *member : qAsConst(folder->mEntries)) {
        if (!taken.contains(member))
            ordered << member;
    }
    const QList<AM_RegistryObject *> before = folder->mEntries;
    folder->mEntries = ordered;
    if (!stored("AM_AppRegistry::updateFolderOrder " + quoted(folderUid) + ' '
                + quoted(uids.join(QLatin1Char(','))))) {
        folder->mEntries = before;
        return 1;
    }
    return 0;
}

bool AppRegistryModel::plugCard(bool plugged)
{
    const bool stored = PhoneState::instance()->setValue(QStringLiteral("storage.card"),
                                                         plugged ? QStringLiteral("true") : QStringLiteral("false"))
                        || PhoneState::filePath().isEmpty();
    platformRecord(plugged ? "AM_AppRegistry card plugged" : "AM_AppRegistry card unplugged");
    if (plugged)
        emit signalCardPlugged(QStringList{kCardPath});
    else
        emit signalCardUnplugged(QStringList{kCardPath});
    return stored;
}

int AppRegistryModel::applyMessage(const QByteArray &message, const QByteArray &data)
{
    const QJsonObject args = QJsonDocument::fromJson(data).object();
    const QString uid = args.value(QLatin1String("uid")).toString();
    const QString folder = args.value(QLatin1String("folder")).toString();
    int position = -1;
    toInt(args.value(QLatin1String("position")), position);
    const QJsonObject fields = args.value(QLatin1String("fields")).toObject();
    if (message == "add")
        return addObject(uid, fieldsFromJson(fields, AM_RegistryObject::Fields()), folder, position);
    if (message == "remove")
        return removeObject(uid);
    if (message == "update") {
        AM_RegistryObject *updated = object(uid);
        return updated ? updateObject(uid, fieldsFromJson(fields, updated->mFields)) : 1;
    }
    if (message == "move")
        return moveObject(uid, folder, position);
    if (message == "cardplug" || message == "cardunplug") {
        return plugCard(message == "cardplug") ? 0 : 1;
    }
    qCWarning(lcAppRegistry) << "unknown registry message" << message;
    return 1;
}

void AppRegistryModel::listen()
{
    if (mChannel)
        return;
    mChannel = new QCopChannel(QString::fromLatin1(cChannel), this);
    connect(mChannel, &QCopChannel::received, this, &AppRegistryModel::slotMessage);
}

void AppRegistryModel::stopListening()
{
    delete mChannel;
    mChannel = nullptr;
}

void AppRegistryModel::slotMessage(const QByteArray &message, const QByteArray &data)
{
    applyMessage(message, data);
}
