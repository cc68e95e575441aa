#pragma once
// What the process's error log receives while a test runs.
//
// The error log is a file shared by every test process that runs in the same
// directory, so tests look only for lines that name their own (scratch) files.

#include <QByteArray>
#include <QString>

class ErrorLogTail
{
public:
    // Starts at the current end of the error log.
    ErrorLogTail();

    // Everything appended since.
    QByteArray text() const;

private:
    QString mPath;
    qint64 mStart = 0;
};
