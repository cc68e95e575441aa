#pragma once
// A request to another application of the phone (the message composer, ...): an
// action name and key/value pairs, sent with invoke.
//
// This machine has no other applications: invoke records the request (see
// platformrecord.h), one line with the pairs in the order they were set:
//   AM_ActionData::invoke SendMMSSMS Files=/pymlocal/java/chess.jar Compose=yes
// and answers whether it was delivered: not for an empty action, nor while the
// simulated phone state's "services.composer" is not "true".
#include <QList>
#include <QPair>
#include <QString>

class AM_ActionData
{
public:
    void setAction(const QString &action) { mAction = action; }
    // A later value of the same key replaces the earlier one in its place.
    void setValue(const QString &key, const QString &value);
    // True when the request was delivered. The flag (wait for the answer) is passed
    // on unchanged; nothing here waits.
    bool invoke(bool wait);

private:
    QString mAction;
    QList<QPair<QString, QString>> mValues;
};
