// vesk-phonectl: reads and changes the simulated phone state (the INI file that
// VESK_PHONE_STATE names).
//
//   vesk-phonectl get KEY          prints the key's value (its default when unset)
//   vesk-phonectl set KEY VALUE    writes the file and tells a running player
//   vesk-phonectl keys             prints every key with its default
//   vesk-phonectl dmt get|set ...  reads or sets the device-management tree (dmtctl.h)
//   vesk-phonectl app ... | card ...  changes the application registry (appregistryctl.h)
//   vesk-phonectl header-status ID STATUS | header-register STATUS PRIORITY RECORD...
//                                  sends the header service's messages (headerctl.h)
//   vesk-phonectl signal NAME [ARG]   emits a phone signal in a running player (headerctl.h)
//
// Exit status 0 on success, 1 when the key is unknown or the file cannot be
// written, 2 for a usage error (a value not of its key's kind among them).
#include "appregistryctl.h"
#include "dmtctl.h"
#include "headerctl.h"
#include "phonestate.h"
#include "qcopchannel.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s get KEY | set KEY VALUE | keys | dmt get PATH | dmt set PATH VALUE | app ... | card plug|unplug | header-status ID STATUS | header-register STATUS PRIORITY RECORD... | signal NAME [ARG]\n", program);
    return 2;
}

// Whether value is of the key's kind, as its default shows: a whole number for a
// number (a percentage for the battery level), true or false for a flag; any text
// otherwise.
bool fitsKey(const QString &key, const QString &value)
{
    const QString fallback = PhoneState::defaultValue(key);
    bool number = false;
    fallback.toInt(&number);
    if (number) {
        const int given = value.toInt(&number);
        return number && (key != QLatin1String("battery.level") || (given >= 0 && given <= 100));
    }
    if (fallback == QLatin1String("true") || fallback == QLatin1String("false"))
        return value == QLatin1String("true") || value == QLatin1String("false");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "dmt") == 0)
        return dmtCommand(argv[0], argc - 2, argv + 2);
    const int registryStatus = appRegistryCommand(app.arguments().mid(1));
    if (registryStatus >= 0)
        return registryStatus;
    const int headerStatus = headerCommand(app.arguments().mid(1));
    if (headerStatus >= 0)
        return headerStatus;
    const int signalStatus = signalCommand(app.arguments().mid(1));
    if (signalStatus >= 0)
        return signalStatus;
    if (argc == 2 && std::strcmp(argv[1], "keys") == 0) {
        for (const QString &key : PhoneState::keys())
            std::printf("%s=%s\n", qPrintable(key), qPrintable(PhoneState::defaultValue(key)));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "get") == 0) {
        const QString key = QString::fromLocal8Bit(argv[2]);
        if (!PhoneState::isKey(key)) {
            std::fprintf(stderr, "%s: unknown key %s\n", argv[0], argv[2]);
            return 1;
        }
        std::printf("%s\n", PhoneState::instance()->value(key).toLocal8Bit().constData());
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "set") == 0) {
        const QString key = QString::fromLocal8Bit(argv[2]);
        const QString value = QString::fromLocal8Bit(argv[3]);
        if (PhoneState::isKey(key) && !fitsKey(key, value)) {
            std::fprintf(stderr, "%s: %s cannot be %s (a whole number, true or false, as its default %s)\n",
                         argv[0], argv[2], argv[3], qPrintable(PhoneState::defaultValue(key)));
            return usage(argv[0]);
        }
        if (!PhoneState::writeValue(key, value))
            return 1;
        // Nobody listening is no error: a player started later reads the file.
        QCopChannel::send(QString::fromLatin1(PhoneState::cChannel),
                          QString::fromLatin1(PhoneState::cChangedMessage), key.toUtf8());
        return 0;
    }
    return usage(argv[0]);
}
