#pragma once
// Widgets embedded in foreignObject elements of another widget's document: the
// record each touched foreignObject keeps (MMForeignUserData) and the four
// callbacks every widget gives its player, through which the engine makes, draws,
// measures and destroys foreignObject elements.
//
// An embedded widget draws into the same buffer at the element's device rectangle
// when the element is drawn; it is hidden while its rectangle lies outside its
// parent widget's. Keys reach it only while its element has the focus.
//
// Records live in a table keyed by the engine element, from the first touch of the
// element until the engine destroys it. GUI thread only.
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/noderef.h"

#include "graphics2d/math/mmfixed.h"

#include <QByteArray>

class DOMElement;

// Skins embed skins (a foreignObject naming an SVG file) at most this many levels
// deep, the screen's own widget counted; a skin that would embed itself, directly
// or through others, is refused too. Each refusal is one log line and leaves the
// element empty.
constexpr int kMaxSkinEmbeddingDepth = 16;
class SVGWidget;
namespace TIRN {
namespace XML {
struct XMLElement;
}
} // namespace TIRN

class MMForeignUserData
{
public:
    explicit MMForeignUserData(DOMElement *element);
    // The embedded widget leaves its parent, is hidden, and is deleted when owned.
    ~MMForeignUserData();
    MMForeignUserData(const MMForeignUserData &) = delete;
    MMForeignUserData &operator=(const MMForeignUserData &) = delete;

    // The widget leaves its place: queued for deletion when owned, else detached
    // and hidden.
    void dropWidget();
    void clearRequest()
    {
        mPendingName.clear();
        mPending = false;
        mItem = nullptr;
    }

    SVGWidget *mWidget = nullptr;
    void *mItem = nullptr;
    QByteArray mPendingName;
    bool mPending = false;
    bool mOwnsWidget = true;
    bool mFileRequest = false;
    // The file the widget was loaded from (resolved), empty for a model's widget.
    QByteArray mLoadedFile;

    class ForeignDataListener : public TIRN::XML::EventListener
    {
    public:
        void handleEvent(TIRN::MMS::Event *event) override;
        SVGWidget *mWidget = nullptr;
        bool mFocused = false;
    };
    ForeignDataListener mListener;
    const NodeRef<DOMElement> mElement;
};

// The record of a foreignObject engine element, or null.
MMForeignUserData *foreignDataOf(const TIRN::XML::XMLElement *element);

void createForeignObjectCallback(void *userData, TIRN::XML::XMLElement *element, int, int);
void drawForeignObjectCallback(void *userData, TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixed x,
                               TIRN::Graphics2D::MMFixed y, TIRN::Graphics2D::MMFixed width,
                               TIRN::Graphics2D::MMFixed height);
void destroyForeignObjectCallback(void *userData, TIRN::XML::XMLElement *element);
int foreignObjectSizeCallback(void *userData, TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixed *width,
                              TIRN::Graphics2D::MMFixed *height);
// A pending request of the element, made real while it is visible.
void realizeForeignObject(DOMElement *element, MMForeignUserData *record);
