#include "javastore.h"

#include "aplog.h"
#include "storedfile.h"

#include "outsidefile.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>

namespace JavaStore {

namespace {

QString storePath()
{
    return QString::fromLocal8Bit(qgetenv("VESK_JAVA_STORE"));
}

bool readStore(const QString &path, QJsonObject &store)
{
    QByteArray bytes;
    if (!outsideFileRead(path, &bytes, size_t(kMaxStoreSize)))
        return false;
    QString error;
    if (!parse(bytes, store, &error)) {
        aplog_printf(stderr, "Java store %s: %s, ignored\n", qPrintable(path), qPrintable(error));
        return false;
    }
    return true;
}

bool writeStore(const QString &path, const QJsonObject &store)
{
    QString why;
    if (replaceStoredFile(path, QJsonDocument(store).toJson(QJsonDocument::Indented), &why))
        return true;
    aplog_printf(stderr, "Java store %s: not written: %s\n", qPrintable(path), qPrintable(why));
    return false;
}

bool change(int javaId, const std::function<void(QJsonObject &store, const QString &key)> &edit)
{
    const QString path = storePath();
    QJsonObject store;
    const QString key = QString::number(javaId);
    // A device or FIFO at the store's name is neither read (a FIFO would wait) nor replaced.
    if (javaId < 0 || !isReplaceableStoredFile(path) || !readStore(path, store) || !store.value(key).isObject())
        return false;
    edit(store, key);
    return writeStore(path, store);
}

} // namespace

bool parse(const QByteArray &bytes, QJsonObject &store, QString *error)
{
    if (bytes.size() > kMaxStoreSize) {
        if (error)
            *error = QStringLiteral("too large");
        return false;
    }
    QJsonParseError status;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &status);
    if (status.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = status.error != QJsonParseError::NoError ? status.errorString()
                                                             : QStringLiteral("not an object");
        return false;
    }
    store = document.object();
    return true;
}

QJsonObject load()
{
    QJsonObject store;
    readStore(storePath(), store);
    return store;
}

QJsonObject record(int javaId)
{
    if (javaId < 0)
        return {};
    return load().value(QString::number(javaId)).toObject();
}

bool failure(int javaId, const char *call, int &code)
{
    const QJsonObject store = load();
    const QString name = QString::fromLatin1(call);
    for (const QJsonValue &fail : {store.value(QString::number(javaId)).toObject().value(QLatin1String("fail")),
                                   store.value(QLatin1String("fail"))}) {
        const QJsonValue value = fail.toObject().value(name);
        if (value.isDouble()) {
            code = value.toInt();
            return true;
        }
    }
    return false;
}

bool update(int javaId, const std::function<void(QJsonObject &record)> &edit)
{
    return change(javaId, [&](QJsonObject &store, const QString &key) {
        QJsonObject entry = store.value(key).toObject();
        edit(entry);
        store.insert(key, entry);
    });
}

bool remove(int javaId)
{
    return change(javaId, [](QJsonObject &store, const QString &key) { store.remove(key); });
}

} // namespace JavaStore
