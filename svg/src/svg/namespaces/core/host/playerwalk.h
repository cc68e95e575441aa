/* What the player's calls share: the walk of the current document and the
 * step that applies pending pixmap and viewport changes before drawing or
 * hit-testing. */
#ifndef SVG_CORE_HOST_PLAYERWALK_H
#define SVG_CORE_HOST_PLAYERWALK_H

#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"

namespace TIRN {
namespace MMS {
struct Renderer;
}
} // namespace TIRN

/* The walk of the player's document, made on first use; null without
 * document or context, or when memory runs out. */
TIRN::MMS::Renderer *playerRenderer(MMGPlayer *player);
/* The document is going: its walk goes with it. */
void releasePlayerRenderer(MMGPlayer *player);

/* The pending-change step around one call: pixmap and viewport changes go
 * into the context; a custom viewport narrows the clip and moves the view
 * for the call only (the destructor puts them back). */
class PendingChanges {
public:
    enum Result { GO = 0, NO_PIXELS = 1, EMPTY_VIEWPORT = 2 };

    explicit PendingChanges(MMGPlayer *player);
    ~PendingChanges();
    PendingChanges(const PendingChanges &) = delete;
    PendingChanges &operator=(const PendingChanges &) = delete;

    Result result() const { return mResult; }
    /* Whether this step took a new pixmap. */
    bool pixmapTaken() const { return mPixmapTaken; }

private:
    MMGPlayer *mPlayer;
    Result mResult;
    bool mPixmapTaken;
    bool mCustom;
    TIRN::Graphics2D::MMStyle mSaved;
};

/* One animation step and redraw of the document: a tick advances the
 * clock by delta and draws what changed; a redraw request (tick false)
 * samples at the current time and draws everything. *tick comes back
 * clear when the document needs no further ticks. Answers the walk's
 * status. */
int documentTimeUpdate(TIRN::MMS::Document *document, TIRN::MMS::Renderer *renderer, uint32_t delta, bool *tick,
                       bool *drawn);

#endif
