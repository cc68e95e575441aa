#pragma once
// A progress report raised into a skin document: "progress" by a progress bar,
// "scrollbar" by a list's scroll bar. The sender makes one with the event name,
// sets progress (and maxvalue, 100 unless set), holds a reference while it hands
// event() to the document (a script may keep the node longer), and reads
// stopPropagation back afterwards: a skin script sets it to 1 to draw the bar
// itself, and the sender then skips its own drawing.
//
//   const NodePtr<ProgressEvent> report(new ProgressEvent("scrollbar"));
//   report->setProgress(4);
//   report->setMaxValue(9);
//   widget->processEvent(report->event());
//   bool drawn = report->stopPropagation() != 0;
//
// Scripts see three integer properties: "progress" and "maxvalue" (read only) and
// "stopPropagation" (read and write). GUI thread only.
#include "ui/core/script/customevent.h"

#include "svg/namespaces/core/host/mmgevents.h"

class ProgressEvent : public CustomEvent
{
public:
    // The record: time unset, code HOST_CUSTOM, the name (kept by pointer: a
    // string that outlives the event), native object this node, all else zero.
    explicit ProgressEvent(const char *name);
    ~ProgressEvent() override;

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;

    TIRN::MMS::Event *event() { return &mEvent; }
    int progress() const { return mProgress; }
    void setProgress(int progress) { mProgress = progress; }
    int maxValue() const { return mMaxValue; }
    void setMaxValue(int maxValue) { mMaxValue = maxValue; }
    int stopPropagation() const { return mStopPropagation; }

private:
    TIRN::MMS::Event mEvent;
    int mProgress = 0;
    int mMaxValue = 100;
    int mStopPropagation = 0;
};
