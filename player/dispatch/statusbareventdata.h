#pragma once
// One status-bar update on its way to the main widget: the update's event type and
// value, the icon to show and the status node whose script method "handle" the main
// widget calls with them.
//
// The record travels inside a StatusBarEvent (event 1201), which owns it until the
// main widget takes it; the main widget deletes it after the call. The record holds
// one reference on its node, taken here and given back by the destructor, so the
// node outlives every update about it. Node counts are not atomic: records are made
// and destroyed in the GUI thread only.
#include "core/node.h"

#include <QString>

#include <atomic>

struct StatusBarEventData
{
    StatusBarEventData(int eventType, int value, const QString &icon, Node *node)
        : mEventType(eventType), mValue(value), mIcon(icon), mNode(node)
    {
        if (mNode)
            mNode->ref();
        ++liveRecords();
    }
    ~StatusBarEventData()
    {
        if (mNode)
            mNode->deref();
        mNode = nullptr;
        --liveRecords();
    }
    StatusBarEventData(const StatusBarEventData &) = delete;
    StatusBarEventData &operator=(const StatusBarEventData &) = delete;

    // How many records exist right now: a record that is never freed shows here.
    static int liveCount() { return liveRecords().load(); }

    int mEventType;
    int mValue;
    QString mIcon;
    Node *mNode;

private:
    static std::atomic<int> &liveRecords()
    {
        static std::atomic<int> count{0};
        return count;
    }
};
