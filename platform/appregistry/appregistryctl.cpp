#include "appregistryctl.h"

#include "appregistrymodel.h"
#include "qcopchannel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vesk-phonectl app add UID FOLDER [KEY=VALUE...] | app remove UID |"
                         " app update UID KEY=VALUE... | app move UID FOLDER [POSITION] |"
                         " card plug | card unplug\n");
    return 2;
}

// The message of one command and its arguments; false for a malformed command.
bool parse(const QStringList &a, QByteArray &message, QJsonObject &data)
{
    if (a.size() == 2 && a[0] == QLatin1String("card")
        && (a[1] == QLatin1String("plug") || a[1] == QLatin1String("unplug"))) {
        message = a[1] == QLatin1String("plug") ? "cardplug" : "cardunplug";
        return true;
    }
    if (a.size() < 3 || a[0] != QLatin1String("app"))
        return false;
    const QString verb = a[1];
    data.insert(QLatin1String("uid"), a[2]);
    QStringList fieldArguments;
    if (verb == QLatin1String("add") && a.size() >= 4) {
        data.insert(QLatin1String("folder"), a[3]);
        fieldArguments = a.mid(4);
    } else if (verb == QLatin1String("remove") && a.size() == 3) {
    } else if (verb == QLatin1String("update") && a.size() >= 4) {
        fieldArguments = a.mid(3);
    } else if (verb == QLatin1String("move") && (a.size() == 4 || a.size() == 5)) {
        data.insert(QLatin1String("folder"), a[3]);
        bool ok = true;
        if (a.size() == 5)
            data.insert(QLatin1String("position"), a[4].toInt(&ok));
        if (!ok)
            return false;
    } else {
        return false;
    }
    message = verb.toLatin1();
    QJsonObject fields;
    QString error;
    if (!AppRegistryModel::fieldsFromArguments(fieldArguments, fields, error)) {
        std::fprintf(stderr, "vesk-phonectl: bad field %s\n", qPrintable(error));
        return false;
    }
    data.insert(QLatin1String("fields"), fields);
    return true;
}

} // namespace

int appRegistryCommand(const QStringList &arguments)
{
    if (arguments.isEmpty()
        || (arguments[0] != QLatin1String("app") && arguments[0] != QLatin1String("card")))
        return -1;
    QByteArray message;
    QJsonObject data;
    if (!parse(arguments, message, data))
        return usage();
    const QByteArray bytes = QJsonDocument(data).toJson(QJsonDocument::Compact);
    if (QCopChannel::send(QString::fromLatin1(AppRegistryModel::cChannel),
                          QString::fromLatin1(message), bytes))
        return 0;
    // Nobody listens: the file is the registry.
    if (AppRegistryModel::filePath().isEmpty() && message != "cardplug" && message != "cardunplug") {
        std::fprintf(stderr, "vesk-phonectl: VESK_APP_REGISTRY is not set\n");
        return 1;
    }
    return AppRegistryModel::instance()->applyMessage(message, bytes) == 0 ? 0 : 1;
}
