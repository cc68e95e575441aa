#pragma once
// One end of a named pipe (FIFO) shared with the peer process: a read end, which
// this process creates and owns, or a write end, a pipe that the other side made
// and reads. It moves whole frames:
//
//   offset 0  4 bytes   unsigned length of the whole frame, these 4 bytes included,
//                       in the machine's byte order (both ends share the machine)
//   offset 4  length-4  the body (see ipcsupport.h)
//
//   ipcChannel in("/tmp/x2z-1234", true);   // a new FIFO of mode 0600 at the path
//   if (in.waitForRead(100) && in.receive(body) > 0) ...
//   ipcChannel out("/tmp/xm", false);       // throws when nobody reads it
//   out.send(frame.data(), frame.size());   // fills in the length word
//
// Ends are opened without waiting (O_NONBLOCK) and without following symbolic
// links, and refused unless the file is a FIFO of this process's user: the peer
// cannot make this process write to, or remove, an ordinary file. Pipes are for
// their owner only: a read end's pipe is made with mode 0600 (its folder, when
// missing, with mode 0700), and an end is refused in a folder of another user
// or one that other users may write (unless sticky, as /tmp), so that no other
// user can send this process requests or read its reports. A write end's name is removed at once
// (the descriptor stays usable), except for the peer's well-known pipe "xm" in the
// peer directory (core/peerpaths.h); a read end's pipe file goes with the end.
//
// A frame's length word must be 4 or more and at most kMaxFrameLength; anything
// else is consumed and answered as "nothing read". A frame that arrives in pieces
// is completed within ioTimeout milliseconds; a write is finished within the same
// time or fails. Only the thread that made a read end reads it (owner()); any
// thread may write to a write end (writes to one end are serialised).
#include <QByteArray>

#include <mutex>

#include <ctime>
#include <pthread.h>
#include <sys/types.h>

class ipcChannel
{
public:
    // The largest frame accepted, length word included.
    static constexpr unsigned kMaxFrameLength = 16u * 1024u * 1024u;

    // Opens the end; throws Exception "Couldn't open <path>" when it cannot.
    ipcChannel(const char *path, bool in);
    // Closes the descriptor; a read end removes its pipe file.
    virtual ~ipcChannel();
    ipcChannel(const ipcChannel &) = delete;
    ipcChannel &operator=(const ipcChannel &) = delete;

    // Whether data can be read now, waiting at most ms milliseconds (negative: no
    // limit). A hang-up without data reopens the end and answers false.
    bool waitForRead(int ms);
    // Reads one frame's body into the array and answers its length; 0 when nothing
    // was read (end of file, no data yet, an empty body, or a length word out of
    // range), -1 when the end has no descriptor. Throws Exception for a frame cut
    // short ("Can't read size", "fix incomplete read in receive on <path>").
    int receive(QByteArray &body);
    // Writes a whole frame: the first 4 bytes of the buffer are reserved for the
    // length word, which is filled in here. True only when all of it was written.
    bool sendfromanythread(char *buffer, int length);
    bool send(char *buffer, int length) { return sendfromanythread(buffer, length); }

    // Marks the start of an end-of-file period: now, or the given time.
    void starttime();
    void starttime(time_t now) { mStartTime = now; }
    void resetStartTime() { mStartTime = 0; }
    // The start of the current end-of-file period; 0 when none.
    time_t time() const { return mStartTime; }

    int fd() const { return mFd; }
    bool isIn() const { return mIn; }
    const char *path() const { return mPath; }
    pthread_t owner() const { return mOwner; }

    // How long a frame that arrives in pieces, or a write that the reader does not
    // take at once, may take (milliseconds; 2000 by default).
    static void setIoTimeout(int ms);
    static int ioTimeout();

private:
    // Opens the path for the direction; -1 (logged) when it cannot be opened or is
    // not a FIFO.
    int openEnd(bool logFailure);
    void reopen();
    // Reads exactly size bytes into buffer, of which done are already there,
    // waiting for the rest within the I/O time-out. False on end of file, an
    // error or the time-out.
    bool readFully(char *buffer, size_t size, size_t done);
    bool writeFully(const char *buffer, size_t size);

    int mFd = -1;
    bool mIn;
    char *mPath = nullptr;
    pthread_t mOwner;
    time_t mStartTime = 0;
    // The pipe file that a read end made (to remove exactly that one).
    dev_t mDevice = 0;
    ino_t mInode = 0;
    std::mutex mWriteMutex;
};
