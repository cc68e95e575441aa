// A second process for the QCop tests: listens on every channel named on its
// command line, prints "ready" once it listens on all of them, then one line
// per message received: the channel, the message and the data in hex (or
// "null" for a null data array). The message "quit" on any channel ends it
// with status 0.
#include "qcopchannel.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<QCopChannel>> channels;
    for (int i = 1; i < argc; ++i) {
        auto channel = std::make_unique<QCopChannel>(QString::fromLocal8Bit(argv[i]));
        QCopChannel *raw = channel.get();
        QObject::connect(raw, &QCopChannel::received, [raw](const QByteArray &msg, const QByteArray &data) {
            std::printf("%s %s %s\n", qPrintable(raw->channel()), msg.constData(),
                        data.isNull() ? "null" : data.toHex().constData());
            std::fflush(stdout);
            if (msg == "quit")
                QCoreApplication::quit();
        });
        channels.push_back(std::move(channel));
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
