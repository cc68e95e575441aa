// Message bodies from untrusted bytes, as the message thread decodes them.
//
// Every input is decoded as a call and as a reply. Besides "no crash, no leak,
// bounded memory", it checks that a body that decodes is written back in a form
// that decodes to the same call and is then stable: encoding what was decoded,
// decoding that and encoding again gives the same bytes.
#include "core/exception.h"
#include "core/ipc/ipcsupport.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Call
{
    int serial = 0;
    int batch = 0;
    QString channel;
    QString method;
    int argc = 0;
    variant *args = nullptr;
};

bool decode(const QByteArray &body, Call &call)
{
    try {
        call.serial = ipcSupport::unmarshall(body, call.channel, call.method, call.argc, call.args, call.batch);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

QByteArray encode(const Call &call)
{
    QByteArray frame;
    ipcSupport::marshall(frame, call.channel, call.method, call.argc, call.args, call.serial, call.batch);
    return frame.mid(4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));

    QString channel;
    variant result;
    try {
        ipcSupport::unmarshall(body, channel, result, 1, 0);
    } catch (const Exception &) {
    }

    Call first;
    if (!decode(body, first))
        return 0;
    unmarshallCleaner firstCleaner(first.argc, first.args);
    QByteArray once;
    try {
        once = encode(first);
    } catch (const Exception &) {
        return 0; // a raw value whose count was not its own length: never sent
    }
    Call second;
    check(decode(once, second));
    unmarshallCleaner secondCleaner(second.argc, second.args);
    check(second.serial == first.serial && second.batch == first.batch);
    check(second.channel == first.channel && second.channel.isNull() == first.channel.isNull());
    check(second.method == first.method && second.argc == first.argc);
    check(encode(second) == once);
    return 0;
}
