#include "core/exception.h"

#include "core/logger.h"
#include "core/logmgr.h"

const char *const Exception::kName = "Generic";

Exception::Exception(const char *file, int line)
    : mFile(QString::fromUtf8(file)), mLine(line), mStream(new QTextStream(&mMessage))
{
}

Exception::Exception(const Exception &other)
    : mMessage(other.mMessage), mFile(other.mFile), mLine(other.mLine),
      mStream(new QTextStream(&mMessage))
{
}

Exception &Exception::operator=(const Exception &other)
{
    // The stream keeps writing into this object's own message.
    mStream->flush();
    mMessage = other.mMessage;
    mFile = other.mFile;
    mLine = other.mLine;
    return *this;
}

Exception::~Exception() = default;

QString Exception::getErrMsg() const
{
    mStream->flush();
    return mMessage;
}

QTextStream *Exception::getErrMsgStream()
{
    return mStream.get();
}

const char *Exception::getType() const
{
    return kName;
}

QString Exception::getFile() const
{
    return mFile;
}

int Exception::getLine() const
{
    return mLine;
}

void Exception::logErrMsg() const
{
    logErrMsg(*LogMgr::getLogMgr()->errorLog());
}

void Exception::logErrMsg(Logger &log) const
{
    log.write(QLatin1String("EXCEPTION[") + QLatin1String(getType()) + QLatin1String("]: ")
              + mFile + QLatin1Char(':') + QString::number(mLine) + QLatin1String(": ")
              + getErrMsg() + QLatin1Char('\n'));
}
