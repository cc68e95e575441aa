// Exceptions: composing the message, copies that travel with a throw, and the log entry.
#include "core/exception.h"
#include "core/logger.h"

#include "capture.h"

#include <gtest/gtest.h>

using vesktest::readFile;
using vesktest::ScratchDir;

TEST(Exception, StreamedPartsAreConcatenated)
{
    Exception e("compose.cpp", 10);
    char writable[] = "char*";
    const char *constant = " const char*";
    const char *null = nullptr;
    e << "text " << 12 << " more " << -3 << ' ' << writable << constant << null
      << QStringLiteral(" QString ") << QString() << "end";
    EXPECT_EQ(e.getErrMsg(), "text 12 more -3 char* const char* QString end");
}

TEST(Exception, NothingStreamedIsAnEmptyMessage)
{
    Exception e("empty.cpp", 1);
    EXPECT_TRUE(e.getErrMsg().isEmpty());
    EXPECT_STREQ(e.getType(), "Generic");
    EXPECT_EQ(e.getFile(), "empty.cpp");
    EXPECT_EQ(e.getLine(), 1);
}

TEST(Exception, CaughtCopyCarriesMessageFileAndLine)
{
    try {
        Exception raised("raise.cpp", 42);
        raised << "Invalid script context " << 7;
        throw raised;
    } catch (Exception &caught) {
        EXPECT_EQ(caught.getErrMsg(), "Invalid script context 7");
        EXPECT_EQ(caught.getFile(), "raise.cpp");
        EXPECT_EQ(caught.getLine(), 42);
        return;
    }
    FAIL() << "nothing was caught";
}

TEST(Exception, CopiesWriteThroughTheirOwnStreams)
{
    Exception original("copy.cpp", 3);
    original << "shared start";
    Exception copy(original);
    EXPECT_NE(copy.getErrMsgStream(), original.getErrMsgStream());
    copy << " copy only";
    original << " original only";
    EXPECT_EQ(copy.getErrMsg(), "shared start copy only");
    EXPECT_EQ(original.getErrMsg(), "shared start original only");

    Exception assigned("other.cpp", 9);
    assigned = copy;
    assigned << "!";
    EXPECT_EQ(assigned.getErrMsg(), "shared start copy only!");
    EXPECT_EQ(assigned.getFile(), "copy.cpp");
    EXPECT_EQ(copy.getErrMsg(), "shared start copy only");
}

TEST(Exception, LogEntryNamesTypePlaceAndMessage)
{
    ScratchDir dir;
    {
        Logger log("error.log", false, false);
        Exception empty("empty.cpp", 5);
        empty.logErrMsg(log);
        Exception full("full.cpp", 6);
        full << "bad frame of " << 12 << " bytes";
        full.logErrMsg(log);
    }
    EXPECT_EQ(readFile("error.log"), QByteArray("EXCEPTION[Generic]: empty.cpp:5: \n"
                                                "EXCEPTION[Generic]: full.cpp:6: bad frame of 12 "
                                                "bytes\n"));
}

// logErrMsg() without a Logger writes to the process's error log: checked in a fresh
// process by LogMgrProcess in logging_test.cpp.
