#pragma once
// The system's exception: where it was raised and a message composed by streaming
// values into it. Raise it like this:
//
//   Exception e(__FILE_NAME__, __LINE__);
//   e << "cannot open channel " << name << ", error " << code;
//   throw e;
//
// Catchers read getErrMsg(); logErrMsg() writes the whole record to the error log.

#include <QString>
#include <QTextStream>

#include <memory>

class Logger;

class Exception
{
public:
    // The type name that getType answers.
    static const char *const kName;

    Exception(const char *file, int line);
    // Copies message, file and line; the copy writes through a stream of its own.
    Exception(const Exception &other);
    Exception &operator=(const Exception &other);
    virtual ~Exception();

    QString getErrMsg() const;
    QTextStream *getErrMsgStream();
    virtual const char *getType() const;

    QString getFile() const;
    int getLine() const;

    // Writes "EXCEPTION[<type>]: file:line: message\n" to the process's error log.
    void logErrMsg() const;
    // The same entry into the given Logger.
    void logErrMsg(Logger &log) const;

private:
    QString mMessage;
    QString mFile;
    int mLine;
    std::unique_ptr<QTextStream> mStream;
};

// Appends a value's text to the message: string literals, char pointers (a null
// pointer adds nothing), int and QString. Chains: e << "a" << 12 << "b" reads "a12b".
template <typename T>
Exception &operator<<(Exception &exception, const T &value)
{
    *exception.getErrMsgStream() << value;
    return exception;
}

template <>
inline Exception &operator<<(Exception &exception, const char *const &value)
{
    if (value)
        *exception.getErrMsgStream() << value;
    return exception;
}

template <>
inline Exception &operator<<(Exception &exception, char *const &value)
{
    return exception << static_cast<const char *>(value);
}
