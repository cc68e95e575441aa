// Messages of any name and payload through the system information node's
// "headerregister" slot, one after another on one node. The input is a run of
// messages: a kind byte, a 16-bit big-endian length, then that many payload bytes
// (a kind of 0 names APP_REGISTER_MSG, 1 APP_STATUSCHANGE_MSG, 2 a name taken from
// the payload's first bytes, 3 a status change built from a table of ids and the
// payload's first word). Besides "no memory error or leak" it checks:
//   - no single allocation while a message is handled is larger than a few times
//     the message plus a fixed allowance for what any message costs (stdio's
//     buffer, Qt's event queue): nothing is sized from a count or a length in the
//     data, which would take megabytes (QDataStream grows strings 2 MiB at a time);
//   - only a status change of a status node posts, at most once, the node's own
//     type with the message's status (Bluetooth: a polled value 0 to 3; UMA,
//     whose feature is off here, nothing; the battery: its capacity);
//   - register messages and other names post nothing.
#include "datasources/statusbar/headermessages.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"

#include "statusbar_fuzz_host.h"
#include "zheader.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *)) __attribute__((weak));

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr size_t kFixedAllowance = 256 * 1024;

// The largest allocation while watching.
std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargest{0};

void onMalloc(const volatile void *, size_t size)
{
    if (gWatching.load(std::memory_order_relaxed) && size > gLargest.load(std::memory_order_relaxed))
        gLargest.store(size, std::memory_order_relaxed);
}

void onFree(const volatile void *) {}

struct Environment
{
    Environment() : host("headerregister")
    {
        holder = variant(static_cast<Node *>(info = new SystemInfoNode));
        if (__sanitizer_install_malloc_and_free_hooks)
            __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    }

    StatusBarFuzzHost host;
    SystemInfoNode *info = nullptr;
    variant holder;
};

const int kIds[] = {19, 500, 501, 25, 22, 23, 35, 45, 20, 17, 30, 502, 7, 999, -1, 0};

int status(SystemInfoNode *info, int id)
{
    Node *node = info->child(id);
    return node->getNativeProperty(QString::fromLatin1(id == 19 ? "capacity" : "status")).intValue();
}

void checkUpdates(Environment &env, const QByteArray &name, const QByteArray &payload, int before)
{
    const QList<QPair<int, int>> updates = env.host.takeUpdates();
    int type = 0;
    int value = 0;
    if (name != ZHeader::APP_STATUSCHANGE_MSG || !HeaderMessages::readStatusChange(payload, type, value)
        || !env.info->statusChild(type)) {
        check(updates.isEmpty());
        return;
    }
    check(updates.size() <= 1);
    if (type == 45)
        check(updates.isEmpty());
    else if (type == 22)
        check(updates.isEmpty() || (updates[0].first == 22 && updates[0].second >= 0 && updates[0].second <= 3));
    else
        check(updates == (before == value ? QList<QPair<int, int>>() : QList<QPair<int, int>>{{type, value}}));
}

void handle(Environment &env, const QByteArray &name, const QByteArray &payload)
{
    int type = 0;
    int value = 0;
    const bool change = name == ZHeader::APP_STATUSCHANGE_MSG && HeaderMessages::readStatusChange(payload, type, value)
                        && env.info->statusChild(type);
    const int before = change ? status(env.info, type) : 0;
    gLargest = 0;
    gWatching = true;
    env.info->slotHandleAppUpdates(name, payload);
    gWatching = false;
    check(gLargest <= size_t(4 * (name.size() + payload.size())) + kFixedAllowance);
    checkUpdates(env, name, payload, before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Environment env;
    size_t at = 0;
    while (at < size) {
        const uint8_t kind = data[at++];
        size_t length = 0;
        for (int i = 0; i < 2 && at < size; ++i)
            length = length << 8 | data[at++];
        length = std::min(length, size - at);
        const QByteArray payload(reinterpret_cast<const char *>(data + at), int(length));
        at += length;
        switch (kind % 4) {
        case 0:
            handle(env, ZHeader::APP_REGISTER_MSG, payload);
            break;
        case 1:
            handle(env, ZHeader::APP_STATUSCHANGE_MSG, payload);
            break;
        case 2:
            handle(env, payload.left(payload.isEmpty() ? 0 : uchar(payload[0]) % 24), payload);
            break;
        default: {
            const int id = kIds[(payload.isEmpty() ? 0 : uchar(payload[0])) % (sizeof kIds / sizeof kIds[0])];
            int value = 0;
            for (int i = 1; i < 5; ++i)
                value = value << 8 | (i < payload.size() ? uchar(payload[i]) : 0);
            handle(env, ZHeader::APP_STATUSCHANGE_MSG, ZHeader::statusChangeMessage(id, value));
            break;
        }
        }
    }
    return 0;
}
