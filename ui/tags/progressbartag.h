#pragma once
// The visible tag of the element "progressBar": a ProgressWidget on its skin that
// shows the text of its "label" child (the child's "label" attribute) in the skin
// element "progress-label", and a listener on the node its "data" names: each
// report of that node ("handle" with the node) becomes a "progress" event in the
// skin, whose script draws the bar.
//
// The data node needs "addListener", "removeListener", "start" and an integer
// property "progress" (an Observable node fits). A tag whose "visible" or "enabled"
// is exactly "false" registers no listener; without a "data" node the bar only
// shows its label.
//
// GUI thread only.
#include "ui/tags/uitag.h"

#include "core/nodeptr.h"

class Node;
class ProgressListener;

class ProgressBarTag : public UITag
{
public:
    ProgressBarTag();
    // Unregisters and releases as disposeLocal does.
    ~ProgressBarTag() override;

    // The maker of "progressBar": a new tag, owned by the caller.
    static Tag *createTag();

    // The widget, the data node, the label, then the listener ("addListener", then
    // "start"). A second preparation first lets go of the first one's.
    void prepareToRunLocal() override;
    // The listener off the node ("removeListener") and the node released.
    void disposeLocal() override;
    // A ProgressWidget on the skin file.
    SVGWidget *makeWidget(const char *file) override;

    Node *dataNode() const { return mDataNode.get(); }
    // The registered listener, or null.
    ProgressListener *listener() const;

private:
    void releaseDataNode();

    NodePtr<Node> mDataNode;
    variant mListener = VARIANT_NULL;
};
