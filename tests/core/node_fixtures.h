#pragma once
// Helpers shared by the tests of values and nodes: a node that reports its
// deletion, a script-peer bridge that records what nodes ask of it, and
// printing of variants in test failures.
#include "core/node.h"
#include "core/scriptbridge.h"
#include "core/variant.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <ostream>

// How gtest shows a variant in a failure message.
inline void PrintTo(const variant &value, std::ostream *out)
{
    *out << "variant(type " << value.type() << ", \""
         << value.toString().toLatin1().constData() << "\")";
}

// A node that counts its deletions into a caller's counter.
class CountingNode : public Node
{
public:
    explicit CountingNode(int *deletions = nullptr, const QString &name = QStringLiteral("counting"))
        : mDeletions(deletions), mName(name)
    {
    }
    ~CountingNode() override
    {
        if (mDeletions)
            ++*mDeletions;
    }
    QString getName() override { return mName; }

private:
    int *mDeletions;
    QString mName;
};

// Records every request that nodes make of their script peers; installed while
// it lives. Peers are any distinct addresses: the bridge never looks inside.
class RecordingBridge : public ScriptPeerBridge
{
public:
    RecordingBridge() { ScriptPeerBridge::install(this); }
    ~RecordingBridge() override { ScriptPeerBridge::install(nullptr); }

    void protect(void *peer) override
    {
        ++mProtections[peer];
        ++mProtectCalls;
    }
    void unprotect(void *peer) override
    {
        --mProtections[peer];
        ++mUnprotectCalls;
    }
    variant callScriptMethod(void *peer, const QString &name, int argc, variant *) override
    {
        mLog << QString::asprintf("call %p %s %d", peer, qPrintable(name), argc);
        return mAnswer;
    }
    variant getScriptProperty(void *peer, const QString &name) override
    {
        mLog << QString::asprintf("get %p %s", peer, qPrintable(name));
        return mAnswer;
    }
    void setScriptProperty(void *peer, const QString &name, const variant &value) override
    {
        mLog << QString::asprintf("set %p %s %s", peer, qPrintable(name),
                                  qPrintable(value.toString()));
    }

    // Protections currently held on the peer (protects minus unprotects).
    int protections(void *peer) const { return mProtections.value(peer); }

    QHash<void *, int> mProtections;
    int mProtectCalls = 0;
    int mUnprotectCalls = 0;
    QStringList mLog;
    variant mAnswer = variant(QStringLiteral("from script"));
};
