// qcop-send CHANNEL MESSAGE [DATA]: sends one QCop message to every process
// listening on CHANNEL, for example
//   qcop-send PYM/System LCDOff
//   qcop-send XM_MainMenuChannel SHOWMAINMENU
// DATA, when given, is sent as its raw bytes. The sockets are found under
// VESK_QCOP_DIR like every QCop channel's (see qcopchannel.h).
//
// Exit status: 0 when at least one listener answered that it took the message,
// 1 when none did (nobody listens, or every listener refused or dropped the
// connection), 2 for a wrong command line.
#include "qcopchannel.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s CHANNEL MESSAGE [DATA]\n", argc > 0 ? argv[0] : "qcop-send");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString channel = QString::fromLocal8Bit(argv[1]);
    const QString message = QString::fromLocal8Bit(argv[2]);
    const QByteArray data = argc == 4 ? QByteArray(argv[3]) : QByteArray();
    if (!QCopChannel::sendTaken(channel, message, data)) {
        std::fprintf(stderr, "qcop-send: nobody listens on \"%s\" or took it; \"%s\" not delivered\n", argv[1],
                     argv[2]);
        return 1;
    }
    return 0;
}
