#pragma once
// A scratch file that the platform layers record their calls to while a test runs
// ($VESK_PLATFORM_RECORD), and the lines recorded so far.
#include "capture.h"

#include <QList>
#include <QString>

class RecordedCalls
{
public:
    RecordedCalls() : mPath(mScratch.path() + QStringLiteral("/calls"))
    {
        qputenv("VESK_PLATFORM_RECORD", mPath.toLocal8Bit());
    }
    ~RecordedCalls() { qunsetenv("VESK_PLATFORM_RECORD"); }
    RecordedCalls(const RecordedCalls &) = delete;
    RecordedCalls &operator=(const RecordedCalls &) = delete;

    QList<QByteArray> lines() const
    {
        QList<QByteArray> lines = vesktest::readFile(mPath).split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    const vesktest::ScratchDir &scratch() const { return mScratch; }

private:
    vesktest::ScratchDir mScratch;
    QString mPath;
};
