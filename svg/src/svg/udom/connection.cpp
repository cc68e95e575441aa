#include "svg/udom/connection.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgtypes.h"

#include "graphics2d/strings/mmutf.h"

#include <kjs/list.h>

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using namespace UDom;

namespace {

/* Waits until fd is writable, for at most until deadline; a signal only wakes
 * the wait, which goes on with the time left. False at the deadline or on an
 * error, errno saying which. */
bool waitWritable(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        struct pollfd watch = {fd, POLLOUT, 0};
        const int ready = ::poll(&watch, 1, (int)left.count());
        if (ready > 0)
            return true;
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}

} // namespace

Connection::Connection() : mSocket(-1), mConnected(0)
{
    memset(&mPeer, 0, sizeof mPeer);
}

Connection::~Connection()
{
    /* Mend: the socket goes with its connection instead of leaking one
     * descriptor per collected object. */
    if (mSocket >= 0)
        ::close(mSocket);
}

void Connection::connect(const uint16_t *host, uint16_t port)
{
    char *name = TIRN::Graphics2D::MMutf16ToUtf8(host);
    struct hostent *entry = name ? gethostbyname(name) : nullptr;
    free(name);
    /* Only an IPv4 answer fills the 4 address bytes below. */
    if (!entry || entry->h_addrtype != AF_INET || entry->h_length != 4 || !entry->h_addr_list[0]) {
        perror("gethostbyname");
        return;
    }
    struct in_addr address;
    memcpy(&address, entry->h_addr_list[0], sizeof address);
    /* Mend: a second connect closes the socket of the first instead of
     * leaking it; a failed lookup above left the connection as it was. */
    if (mSocket >= 0) {
        ::close(mSocket);
        mSocket = -1;
        mConnected = 0;
    }
    /* Mend of a blocking connect: the socket never blocks, so that a peer that
     * never answers keeps the GUI thread CONNECT_SECONDS at most, not the
     * minutes of the system's retries; past them the connect fails. */
    mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    /* Mend: without a socket there is nothing to connect. */
    if (mSocket < 0) {
        perror("socket");
        mConnected = 0;
        return;
    }
    memset(&mPeer, 0, sizeof mPeer);
    mPeer.sin_family = AF_INET;
    mPeer.sin_port = htons(port);
    mPeer.sin_addr = address;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CONNECT_SECONDS);
    int status = ::connect(mSocket, reinterpret_cast<struct sockaddr *>(&mPeer), sizeof mPeer);
    if (status < 0 && (errno == EINPROGRESS || errno == EINTR)) {
        int failure = 0;
        socklen_t length = sizeof failure;
        if (!waitWritable(mSocket, deadline))
            failure = errno;
        else if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &failure, &length) != 0)
            failure = errno;
        status = failure ? -1 : 0;
        errno = failure;
    }
    if (status < 0) {
        perror("connect");
        mConnected = 0;
        return;
    }
    mConnected = 1;
}

void Connection::send(const char *data)
{
    if (!mConnected) {
        perror("connected is false\n");
        return;
    }
    if (!data)
        return;
    /* Mend: a short send goes on with the rest instead of losing it; a peer
     * that went away gives an error (MSG_NOSIGNAL), never SIGPIPE. Mend of a
     * send that could block for ever (a peer that never reads, with a signal
     * restarting the wait each time): the whole send takes SEND_SECONDS at
     * most; what is left then is not sent, a failure printed as the others. */
    size_t left = strlen(data);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(SEND_SECONDS);
    while (left > 0) {
        const ssize_t sent = ::send(mSocket, data, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (waitWritable(mSocket, deadline))
                continue;
            fprintf(stderr, "send: %lu bytes not sent: %s\n", (unsigned long)left, strerror(errno));
            return;
        }
        if (sent <= 0) {
            perror("send");
            return;
        }
        data += sent;
        left -= (size_t)sent;
    }
}

void Connection::close()
{
    if (mSocket < 0)
        return;
    if (::close(mSocket) != 0) {
        perror("close");
        return;
    }
    mSocket = -1;
    mConnected = 0;
}

const KJS::ClassInfo *ConnectionImp::classInfo() const
{
    return &connectionImpClassInfo;
}

KJS::JSValue *ConnectionImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mConnection)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "connected")
        return KJS::jsBoolean(mConnection->mConnected != 0);
    if (KJS::JSObject *method = findMethod(name, ConnectionImp_connect_id, ConnectionImp_connection_close_id))
        return method;
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

namespace {

/* The receiver's connection when it is a connection object with one and
 * the call has count arguments, else null. */
Connection *connectionOf(KJS::JSObject *thisObject, const KJS::List &args, int count)
{
    ConnectionImp *imp = receiverOf<ConnectionImp>(thisObject, connectionImpClassInfo);
    if (!imp || args.size() != count)
        return nullptr;
    return imp->connection();
}

} // namespace

KJS::JSValue *ConnectionImp_connect::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                    const KJS::List &args)
{
    Connection *connection = connectionOf(thisObject, args, 2);
    if (!connection)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    uint16_t *host = v2ws(exec, args[0]);
    const uint16_t port = KJS::JSValue::toUInt16(args[1], exec);
    connection->connect(host, port);
    delete[] host;
    return KJS::jsUndefined();
}

KJS::JSValue *ConnectionImp_send::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                 const KJS::List &args)
{
    Connection *connection = connectionOf(thisObject, args, 1);
    if (!connection)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *data = valueToAscii(exec, args[0]);
    connection->send(data);
    delete[] data;
    return KJS::jsUndefined();
}

KJS::JSValue *ConnectionImp_connection_close::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                             const KJS::List &args)
{
    Connection *connection = connectionOf(thisObject, args, 0);
    if (!connection)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    connection->close();
    return KJS::jsUndefined();
}
