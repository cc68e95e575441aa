#pragma once
// The progress bar's listener on the node that reports its progress: the progress
// bar tag registers one with the node's "addListener", and the node calls its
// "handle" with each report.
//
// A first cut: the listener and its callback. Turning a report into a progress event
// for the bar's skin joins it with the widgets; until then a report changes nothing.
#include "core/listenernode.h"

class ProgressListener : public ListenerNode
{
public:
    ProgressListener();

    // One report; answers VARIANT_NULL.
    variant handle(int argc, variant *argv) override;
};
