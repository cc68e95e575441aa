#pragma once
// The message layer between the player and its peer process: method calls with
// typed arguments sent over named pipes (ipcChannel), replies matched to their
// requests by serial number and batch id, the pipe ends of this process by path,
// callbacks for incoming messages, and a receive loop. Static members only.
//
// A message body (after the frame's length word, see ipcchannel.h), written with
// QDataStream (see wireformat.h for the values):
//
//   serial   32-bit   number of the call; a reply repeats its request's serial
//   batch    32-bit   the caller's batch id; a reply repeats it
//   channel  QString  request: the pipe the reply goes to (null: no reply wanted);
//                     reply: the replier's own in-pipe
//   method   QString  the method called; "__REPLY__" in a reply
//   argc     32-bit   number of arguments announced
//   ...      values   the arguments
//   1011     32-bit   the end mark
//
// A reply is method "__REPLY__", argc 1 and the result.
//
//   ipcSupport::newinChannel(inPath, onMessage, this);    // a read end with a callback
//   ipcSupport::receive(ipcSupport::ipcTimeout, name, body); // calls onMessage
//   variant answer = ipcSupport::request(peerPipe, inPath, "method", argc, args, 0);
//
// Every failure throws Exception with the layer's message (see the .cpp). Read
// ends are read only by the thread that made them.
#include "core/variant.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <ctime>

class ipcChannel;

// The callback of a read end: its context, the channel's path and the body (empty
// when the writer has stayed away for more than 4 seconds).
struct cbInfo
{
    void (*function)(void *context, const char *channel, QByteArray &body) = nullptr;
    void *context = nullptr;
};

class ipcSupport
{
public:
    using Callback = void (*)(void *context, const char *channel, QByteArray &body);

    // Milliseconds that the player's message thread waits in each receive.
    static const int ipcTimeout = 100;
    // A read end whose writer has been away this many seconds reports it.
    static const int kEndOfFileSeconds = 4;

    // The next serial number; the first is 1. Safe from any thread.
    static int getSerial();

    // The end of the path in the map of the direction, made on first use. Throws
    // Exception "Couldn't open <path>" when it cannot be made.
    static ipcChannel *getChannel(const QString &path, bool in);
    // The read end of the path with the callback registered for it (the first
    // registration of a path stays).
    static ipcChannel *newinChannel(const QString &path, Callback function, void *context);

    // Builds a call frame (4 reserved bytes, then the body) and answers the serial.
    static int marshall(QByteArray &frame, const QString &channel, const QString &method,
                        int argc, const variant *args, int serial, int batch);
    // Builds a reply frame.
    static int marshall(QByteArray &frame, const QString &channel, const variant &value,
                        int serial, int batch);
    // Decodes a call body. The array has argc + 1 entries; the caller owns it and
    // frees it with unmarshallCleaner. Throws for a malformed body (nothing leaks).
    static int unmarshall(const QByteArray &body, QString &channel, QString &method, int &argc,
                          variant *&args, int &batch);
    // Decodes the reply to the call of that serial and batch; throws when the body
    // is not that reply.
    static void unmarshall(const QByteArray &body, QString &channel, variant &result,
                           int serial, int batch);

    // Builds the frame and writes it to the write end of outPath.
    static bool isend(const QString &outPath, const QString &channel, const QString &method,
                      int argc, const variant *args, int serial, int batch);
    // The same with a new serial, stored in serial.
    static bool send(const QString &outPath, const QString &channel, const QString &method,
                     int argc, const variant *args, int &serial, int batch);
    // Sends a reply.
    static bool send(const QString &outPath, const QString &channel, const variant &value,
                     int serial, int batch);
    // A call that waits (without a time limit) for its reply on replyPath; with a
    // null replyPath it answers VARIANT_NULL once sent. Calls that arrive on the
    // reply pipe meanwhile go to its callback.
    static variant request(const QString &outPath, const QString &replyPath,
                           const QString &method, int argc, const variant *args, int batch);

    // Waits up to ms milliseconds (negative: no limit) for frames on the calling
    // thread's read ends and hands them to their callbacks; answers 1 with the
    // path and body of a frame whose end has no callback, else 0. Then pauses ms.
    static int receive(int ms, QString &name, QByteArray &body);
    // Hands one body to the callback of the channel (false), or answers true with
    // the channel's path in name when it has none.
    static bool dataready(ipcChannel *channel, QString &name, QByteArray &body);

    // Deletes and forgets the write end of the path.
    static void closeout(const QString &path);
    // Deletes and forgets the read end of inPath (and its callback) and the write
    // end of outPath.
    static void disposeOfChannels(const QString &inPath, const QString &outPath);

    // What receive and request measure the end-of-file period with, and how receive
    // pauses; tests put their own in. Null restores the system's clock and sleep.
    static void setClock(std::function<time_t()> clock);
    static void setSleep(std::function<void(int ms)> sleep);

private:
    // The channel maps, callbacks and clock: one process-wide set, made on first use
    // and kept until the process ends.
    struct Registry;
    static Registry &registry();
    static time_t now();
    // Waits until the reply end has something to read (true), or until it has been
    // without a writer for the end-of-file period (false).
    static bool waitForReplyOrGrace(ipcChannel *replyEnd);
};

// Frees an argument array of ipcSupport::unmarshall: the buffers of its raw-bytes
// values among all argc + 1 entries, and the array. Setting both fields to 0 hands
// the array on.
class unmarshallCleaner
{
public:
    unmarshallCleaner(int count, variant *array) : argc(count), args(array) {}
    ~unmarshallCleaner();
    unmarshallCleaner(const unmarshallCleaner &) = delete;
    unmarshallCleaner &operator=(const unmarshallCleaner &) = delete;

    int argc;
    variant *args;
};
