#include "phonestate.h"

#include "platformrecord.h"
#include "storedfile.h"
#include "qcopchannel.h"

#include "outsidefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

const char *const PhoneState::cChannel = "VESK/PhoneState";
const char *const PhoneState::cChangedMessage = "changed";

namespace {

struct DefaultValue
{
    const char *key;
    const char *value;
};

// The phone in its default state. Documented in docs/demo.md; keep the two alike.
const DefaultValue kDefaults[] = {
    {"phone.language", "en"},
    {"battery.level", "100"},
    {"battery.charging", "false"},
    {"network.signal", "5"},
    {"network.operator", "VESK"},
    {"messages.unread", "0"},
    {"theme.name", "Default"},
    {"theme.skinpath", ""},
    {"theme.wallpaper", ""},
    // The main menu's network access profiles (names separated by ";") and storage.
    {"network.profiles", "VESK Internet;VESK MMS"},
    {"storage.card", "false"},
    {"storage.msim", "false"},
    // The feature bits that are set ("unreadable": they cannot be read).
    {"setup.flexbits", "205"},
    // The voice service and the browser: the voice type (0: text-to-speech), the
    // talking phone's read-out status (above 0: the focused entry is read out) and the
    // code with which the browser's start fails (0: it starts).
    {"voice.type", "0"},
    {"voice.readout", "0"},
    {"browser.loadurl", "0"},
    // The services that the main menu's actions hand packages to: the message composer,
    // the mail service and Bluetooth.
    {"services.composer", "true"},
    {"services.mail", "true"},
    {"bluetooth.on", "false"},
    // The status bar's services: the battery's condition (255: not known), Bluetooth
    // (0 off, 1 on, 2 hidden) and its connections, Wi-Fi (a connection under way, the
    // camp status), the UMA icon, the network's access type and registration state,
    // whether roaming is shown, and the header status of applications by status id
    // (-1: none).
    {"battery.status", "0"},
    {"bluetooth.status", "0"},
    {"bluetooth.connections", "0"},
    {"wifi.connecting", "0"},
    {"wifi.camp", "0"},
    {"uma.icon", "0"},
    {"network.matype", "0"},
    {"network.regstate", "0"},
    {"network.roaminginfo", "true"},
    {"header.17", "-1"},
    {"header.20", "-1"},
    {"header.23", "-1"},
    {"header.25", "-1"},
    {"header.30", "-1"},
    {"header.35", "-1"},
    // The radio and the network: the RF mode (1: flight mode), roaming, the SIM (3:
    // ready), the Wi-Fi signal bar, the data and voice call statuses, and the packet
    // data: the GPRS feature (1: none), activation, attachment, EGPRS service and
    // transmission, and the attach and service icons.
    {"network.rfmode", "0"},
    {"network.roaming", "0"},
    {"network.simstatus", "3"},
    {"wifi.signal", "0"},
    {"call.data", "0"},
    {"call.voice", "0"},
    {"gprs.feature", "0"},
    {"gprs.activated", "0"},
    {"gprs.attached", "0"},
    {"gprs.egprsservice", "0"},
    {"gprs.egprstransmit", "0"},
    {"gprs.attachicon", "false"},
    {"gprs.serviceicon", "false"},
};

// A state file larger than this is not a state file: it is ignored, whole.
constexpr qint64 kMaxFileSize = 64 * 1024;

void logLine(const QByteArray &line)
{
    std::fprintf(stderr, "PhoneState: %s\n", line.constData());
}

} // namespace

PhoneState::PhoneState()
{
    mValues = readFile(filePath());
}

PhoneState *PhoneState::instance()
{
    static PhoneState *state = new PhoneState;
    return state;
}

QStringList PhoneState::keys()
{
    QStringList names;
    for (const DefaultValue &entry : kDefaults)
        names << QString::fromLatin1(entry.key);
    return names;
}

bool PhoneState::isKey(const QString &key)
{
    return !defaultValue(key).isNull();
}

QString PhoneState::defaultValue(const QString &key)
{
    for (const DefaultValue &entry : kDefaults) {
        if (key == QLatin1String(entry.key))
            return QString::fromLatin1(entry.value);
    }
    return QString();
}

QString PhoneState::filePath()
{
    return QString::fromLocal8Bit(qgetenv("VESK_PHONE_STATE"));
}

QHash<QString, QString> PhoneState::readFile(const QString &path)
{
    QHash<QString, QString> values;
    QByteArray bytes;
    if (!outsideFileRead(path, &bytes, size_t(kMaxFileSize)))
        return values;
    QTextStream in(bytes);
    in.setCodec("UTF-8");
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = section + QLatin1Char('.') + line.left(equals).trimmed();
        if (isKey(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

bool PhoneState::writeValue(const QString &key, const QString &value)
{
    const QString path = filePath();
    if (!isKey(key)) {
        logLine("unknown key " + key.toUtf8());
        return false;
    }
    if (path.isEmpty()) {
        logLine("VESK_PHONE_STATE is not set; nothing written");
        return false;
    }
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        logLine("a value of " + key.toUtf8() + " must be one line");
        return false;
    }
    // A device or FIFO at the file's name is neither read (a FIFO would wait) nor replaced.
    QString why;
    if (!isReplaceableStoredFile(path, &why)) {
        logLine("cannot write " + path.toLocal8Bit() + ": " + why.toLocal8Bit());
        return false;
    }
    // A file that is not read (too large) is not written over with one key.
    if (QFileInfo(path).size() > kMaxFileSize) {
        logLine("state file " + path.toLocal8Bit() + " is too large; nothing written");
        return false;
    }
    QHash<QString, QString> values = readFile(path);
    values.insert(key, value.trimmed());

    QString text;
    QString section;
    for (const QString &name : keys()) {
        if (!values.contains(name))
            continue;
        const int dot = name.indexOf(QLatin1Char('.'));
        if (name.left(dot) != section) {
            section = name.left(dot);
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QLatin1Char('[') + section
                    + QStringLiteral("]\n");
        }
        text += name.mid(dot + 1) + QLatin1Char('=') + values.value(name) + QLatin1Char('\n');
    }
    if (!replaceStoredFile(path, text.toUtf8(), &why)) {
        logLine("cannot write " + path.toLocal8Bit() + ": " + why.toLocal8Bit());
        return false;
    }
    platformRecord("PhoneState set " + key.toUtf8() + ' ' + value.trimmed().toUtf8());
    return true;
}

QString PhoneState::value(const QString &key) const
{
    const auto found = mValues.constFind(key);
    return found != mValues.constEnd() ? *found : defaultValue(key);
}

bool PhoneState::setValue(const QString &key, const QString &value)
{
    if (!writeValue(key, value))
        return false;
    reload();
    return true;
}

void PhoneState::reload()
{
    apply(readFile(filePath()));
}

void PhoneState::apply(const QHash<QString, QString> &values)
{
    QStringList changed;
    for (const QString &key : keys()) {
        const QString before = value(key);
        const QString after = values.value(key, defaultValue(key));
        if (before != after)
            changed << key;
    }
    mValues = values;
    for (const QString &key : changed) {
        emit valueChanged(key, value(key));
        if (key == QLatin1String("phone.language"))
            emit languageChanged(value(key));
    }
}

void PhoneState::listen()
{
    if (mChannel)
        return;
    mChannel = new QCopChannel(QString::fromLatin1(cChannel), this);
    connect(mChannel, &QCopChannel::received, this, &PhoneState::slotMessage);
}

void PhoneState::stopListening()
{
    delete mChannel;
    mChannel = nullptr;
}

void PhoneState::slotMessage(const QByteArray &message, const QByteArray &)
{
    // The data names the key; the whole file is read again either way, so that no
    // change written by another process is missed.
    if (message == cChangedMessage)
        reload();
}
