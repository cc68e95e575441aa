#pragma once
// One status-bar update on its way from the thread that noticed it to the GUI
// thread: the update's event type and value, the icon to show and the status-bar
// node whose script method "handle" the main widget calls with them.
//
// The record travels inside a StatusBarEvent (event 1201), which owns it until the
// main widget takes it; the main widget deletes it after the call. The node is not
// referenced: the status-bar data source keeps its nodes for as long as it runs.
#include <QString>

#include <atomic>

class Node;

struct StatusBarEventData
{
    StatusBarEventData(int eventType, int value, const QString &icon, Node *node)
        : mEventType(eventType), mValue(value), mIcon(icon), mNode(node)
    {
        ++liveRecords();
    }
    ~StatusBarEventData() { --liveRecords(); }
    StatusBarEventData(const StatusBarEventData &) = delete;
    StatusBarEventData &operator=(const StatusBarEventData &) = delete;

    // How many records exist right now, in all threads: a record that is never
    // freed shows here.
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
