// Script TCP connections, only ever to a listener of the test's own on
// 127.0.0.1: a peer thread records the exact bytes it receives.
#include "udom/binding_support.h"
#include "udom/script_screen.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

using udomtest::ScriptScreen;

namespace {

// A listening socket on 127.0.0.1 whose thread accepts one connection and
// reads it to its end, or closes it at once.
class Peer
{
public:
    // HOLD: the connection is kept open, never read, until release.
    enum Mode { READ, HANG_UP, HOLD };
    explicit Peer(Mode mode = READ)
    {
        mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(mListener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(mListener, 8) != 0 ||
            getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            ADD_FAILURE() << "no listener";
        port = ntohs(address.sin_port);
        mThread = std::thread([this, mode] { serve(mode); });
    }
    ~Peer()
    {
        shutdown(mListener, SHUT_RDWR);
        if (mThread.joinable())
            mThread.join();
        close(mListener);
    }
    // Everything the connection sent, once it closed (the peer's own
    // descriptor is closed then too).
    std::string received()
    {
        mThread.join();
        return mReceived;
    }
    // Waits until the peer closed its end.
    void waitHungUp() { mThread.join(); }
    void release() { mRelease.set_value(); }

    uint16_t port = 0;

private:
    void serve(Mode mode)
    {
        const int connection = accept(mListener, nullptr, nullptr);
        if (connection < 0)
            return;
        // The end of the stream tells that the other side closed its socket;
        // a socket left open shows as a timeout rather than a hang.
        timeval patience = {20, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (mode == HOLD)
            mRelease.get_future().wait();
        char buffer[4096];
        ssize_t got = 0;
        while (mode == READ && (got = read(connection, buffer, sizeof buffer)) > 0)
            mReceived.append(buffer, (size_t)got);
        if (mode == READ && got < 0)
            mReceived += "<not closed>";
        close(connection);
    }

    int mListener = -1;
    std::promise<void> mRelease;
    std::thread mThread;
    std::string mReceived;
};

// A port on 127.0.0.1 where nothing listens.
uint16_t closedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

int openDescriptors()
{
    int count = 0;
    if (DIR *dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

class Connections : public ::testing::Test
{
protected:
    // A refused connect first: the name service may keep descriptors of
    // its own open after its first use. The refused socket goes with its
    // collected object.
    void SetUp() override
    {
        s.run("g.createConnection().connect('127.0.0.1', " + std::to_string(closedPort()) + ")");
        udomtest::collectGarbage();
    }
    std::string connectTo(uint32_t port) { return "c.connect('127.0.0.1', " + std::to_string(port) + ")"; }
    ScriptScreen s;
};

TEST_F(Connections, ANewConnectionIsNotConnectedAndSendsNothing)
{
    EXPECT_EQ(s.run("c = g.createConnection(); return c.connected"), "false");
    EXPECT_EQ(s.run("return c.send('x')"), "undefined");
    EXPECT_TRUE(startsWith(s.errors, "connected is false\n: ")) << s.errors;
    EXPECT_EQ(s.run("return c.close()"), "undefined");
    EXPECT_EQ(s.errors, "") << "nothing to close";
}

TEST_F(Connections, MisuseRaises)
{
    const struct {
        const char *body;
        const char *result;
    } cases[] = {
        {"g.createConnection().close(1)", "E15"},
        {"g.createConnection().connect('127.0.0.1')", "E15"},
        {"g.createConnection().send()", "E15"},
        {"g.createConnection().send('a', 'b')", "E15"},
        {"var c = g.createConnection(); var o = {m: c.send}; o.m('x')", "E15"},
        {"var f = g.createConnection().close; f()", "E15"},
        {"g.createConnection().foo", "E9"},
        {"var r = document.documentElement.createSVGRect(); return typeof r.x", "number"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.run(c.body), c.result) << c.body;
}

TEST_F(Connections, FailedLookupsAndRefusedConnectsArePrinted)
{
    EXPECT_EQ(s.run("c = g.createConnection(); c.connect('nosuch.invalid', 80); return c.connected"), "false");
    EXPECT_TRUE(startsWith(s.errors, "gethostbyname")) << s.errors;
    EXPECT_EQ(s.run(connectTo(closedPort()) + "; return c.connected"), "false");
    EXPECT_TRUE(startsWith(s.errors, "connect: ")) << s.errors;
}

TEST_F(Connections, SendsTheExactBytesToThePortModulo65536)
{
    Peer peer;
    EXPECT_EQ(s.run("c = g.createConnection(); " + connectTo(65536u + peer.port) + "; return c.connected"), "true");
    // a failed lookup leaves the connection as it was
    EXPECT_EQ(s.run("c.connect('nosuch.invalid', 1); return c.connected"), "true");
    EXPECT_EQ(s.run("c.send('a\\u0100b'); c.send(123); c.send(null); c.send(''); c.send('\\xFF\\x80'); return 0"), "0");
    EXPECT_EQ(s.errors, "");
    EXPECT_EQ(s.run("c.close(); return c.connected"), "false");
    EXPECT_EQ(peer.received(), "a123\xFF\x80");
}

TEST_F(Connections, EachSocketIsClosedOnce)
{
    Peer first, second;
    const int before = openDescriptors();
    s.run("c = g.createConnection(); " + connectTo(first.port));
    // a second connect closes the first socket: its peer sees the end
    s.run(connectTo(second.port) + "; c.send('two')");
    EXPECT_EQ(first.received(), "");
    EXPECT_EQ(s.run("c.close(); c.close(); return c.connected"), "false");
    EXPECT_EQ(s.errors, "") << "the second close closes nothing";
    EXPECT_EQ(second.received(), "two");
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(Connections, ACollectedConnectionClosesItsSocket)
{
    Peer peer;
    const int before = openDescriptors();
    EXPECT_EQ(s.run("return (function() { var c = g.createConnection(); " + connectTo(peer.port) +
                    "; c.send('bye'); return c.connected })()"),
              "true");
    udomtest::collectGarbage();
    // The collector scans the stack conservatively: a stale word left by an earlier
    // test may keep the connection alive through one collection, so other work and
    // another collection follow while its socket is still open.
    for (int again = 0; again < 5 && openDescriptors() != before; ++again) {
        s.run("return 0");
        udomtest::collectGarbage();
    }
    EXPECT_EQ(peer.received(), "bye");
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(Connections, SendingToAPeerThatHungUpFailsWithoutSIGPIPE)
{
    Peer peer(Peer::HANG_UP);
    EXPECT_EQ(s.run("c = g.createConnection(); " + connectTo(peer.port) +
                    "; var a = []; for (var i = 0; i < 4096; i++) a.push('x'); block = a.join(''); return c.connected"),
              "true");
    peer.waitHungUp();
    // the first send after the close usually succeeds; a later one fails
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
        s.run("c.send(block)");
        failed = s.errors.find("send: ") != std::string::npos;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(s.run("return c.connected"), "true");
}

} // namespace

// A peer that never reads cannot keep the script (and the GUI thread) in send:
// what the connection could not pass on in time is a printed failure, and the
// connection stays open.
TEST_F(Connections, ASendThatThePeerNeverTakesFailsInsteadOfBlocking)
{
    Peer peer(Peer::HOLD);
    EXPECT_EQ(s.run("c = g.createConnection(); " + connectTo(peer.port) + "; return c.connected"), "true");
    s.run("bulk = 'x'; while (bulk.length < 33554432) bulk += bulk; return 0");
    EXPECT_EQ(s.run("c.send(bulk); return c.connected"), "true");
    EXPECT_TRUE(startsWith(s.errors, "send: ")) << s.errors;
    EXPECT_NE(s.errors.find("bytes not sent"), std::string::npos) << s.errors;
    peer.release();
    s.run("c.close()");
}

// A connect that the peer never answers (its queue of connections full, so that
// its system drops the new ones unanswered) fails after a bounded wait.
TEST_F(Connections, AConnectThatIsNeverAnsweredFailsAfterABoundedWait)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    // Connections that fill the queue: none is ever accepted.
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        fillers.push_back(fd);
    }
    EXPECT_EQ(s.run("c = g.createConnection(); " + connectTo(ntohs(address.sin_port)) + "; return c.connected"),
              "false");
    EXPECT_TRUE(startsWith(s.errors, "connect: ")) << s.errors;
    for (int fd : fillers)
        close(fd);
    close(listener);
}
