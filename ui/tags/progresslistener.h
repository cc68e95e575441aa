#pragma once
// The progress bar's listener on the node that reports its progress: the progress
// bar tag registers one with the node's "addListener", and the node calls its
// "handle" with each report. A report whose one argument is a node with an integer
// "progress" becomes a "progress" event (that progress, maxvalue 100) in the bar's
// skin document; anything else is ignored.
//
// The widget is the tag's (not owned). The tag clears it when it is disposed or
// destroyed: a node may keep the listener longer (one that ignores
// "removeListener"), and its later reports then change nothing.
#include "core/listenernode.h"

class SVGWidget;

class ProgressListener : public ListenerNode
{
public:
    explicit ProgressListener(SVGWidget *widget = nullptr);

    // One report; answers VARIANT_NULL.
    variant handle(int argc, variant *argv) override;

    SVGWidget *widget() const { return mWidget; }
    void clearWidget() { mWidget = nullptr; }

private:
    SVGWidget *mWidget; // not owned
};
