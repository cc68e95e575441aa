#pragma once
// A data source for the native-URI tests: "native://demo/echo" becomes the script
// call uiproxy.demo.echo(...), which reaches the root of the data source "demo". The
// root of a recording source answers every name as a method, records the call as
// "<source>.<method>(arguments)" (strings quoted, the way a script writes them) and
// answers that text.
#include "core/node.h"

#include <QStringList>

namespace playertest {

class RecordingSources
{
public:
    // Registers a recording source under each name (replacing what was there).
    explicit RecordingSources(const QStringList &names);
    // Unregisters them again.
    ~RecordingSources();
    RecordingSources(const RecordingSources &) = delete;
    RecordingSources &operator=(const RecordingSources &) = delete;

    // The calls since the last clear, oldest first.
    static QStringList recordedCalls();
    static void clearRecordedCalls();

private:
    QStringList mNames;
};

} // namespace playertest
