/* Script TCP connections: "createConnection" of the global object.
 *
 * A connection only sends: "connect"(host, port) opens an outgoing IPv4 TCP
 * connection, "send"(data) writes a byte string, "close"() ends it, and
 * "connected" tells whether it is open. Nothing is ever received and no
 * connection event is raised. Failures of the network calls are not script
 * errors: they are printed through perror ("gethostbyname", "socket",
 * "connect", "send", "close", "connected is false"). Lookup, connect and send
 * run in the GUI thread; connect waits CONNECT_SECONDS at most for the peer,
 * and send SEND_SECONDS at most for the peer to take the bytes. */
#ifndef SVG_UDOM_CONNECTION_H
#define SVG_UDOM_CONNECTION_H

#include "svg/udom/bindingobject.h"

#include <netinet/in.h>
#include <stddef.h>
#include <stdint.h>

class Connection {
public:
    enum { CONNECT_SECONDS = 2, SEND_SECONDS = 1 };

    Connection();
    /* Closes the socket: a collected connection leaks no descriptor. */
    virtual ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /* host: a zero-terminated UTF-16 name or dotted address. */
    void connect(const uint16_t *host, uint16_t port);
    /* Sends the bytes of the zero-terminated data (null sends nothing). */
    void send(const char *data);
    void close();

    int mSocket; /* -1: none */
    struct sockaddr_in mPeer;
    uint8_t mConnected;
};

/* The script object over a Connection, which it owns. Its class record is
 * its own: no other class's exact-class check accepts it. */
class ConnectionImp : public UDom::BindingObject {
public:
    explicit ConnectionImp(Connection *connection) : mConnection(connection) {}
    ~ConnectionImp() override { delete mConnection; }

    const KJS::ClassInfo *classInfo() const override;
    Connection *connection() const { return mConnection; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    Connection *mConnection;
};

#endif
