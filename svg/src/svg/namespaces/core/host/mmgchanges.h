/* What a host that schedules its own paints asks of the player's document:
 * whether it changed, is animated or paused, which device rectangles a
 * dirty redraw would paint (measured by the dirty-measure walk, nothing
 * drawn), and a draw of the whole document within the device clip over the
 * pixels already there. */
#ifndef SVG_CORE_HOST_MMGCHANGES_H
#define SVG_CORE_HOST_MMGCHANGES_H

#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"

/* The document changed since its last redraw (mutated, or everything asked
 * for). */
bool MMG_isChanged(const TIRN::MMS::Document *document);
/* The document has animations and its clock is not paused. */
bool MMG_isAnimated(const TIRN::MMS::Document *document);
/* The root is marked to be drawn whole. */
bool MMG_isRootMarked(const TIRN::MMS::Document *document);
/* Marks the root to be drawn whole. */
void MMG_markRoot(TIRN::MMS::Document *document);

/* Outcomes of MMG_measureChanges. */
enum MMGChanges {
    MMG_CHANGES_MEASURED = 0, /* each changed rectangle went to the visitor */
    MMG_CHANGES_NOT_READY,    /* no pixmap with pixels, an empty viewport or no walk: nothing measured */
    MMG_CHANGES_UNMEASURED,   /* only the root is marked and it was never drawn: its box is unknown */
    MMG_CHANGES_EVERYTHING    /* the measuring walk was interrupted: everything is to be painted */
};

typedef void (*MMGRegionVisitor)(void *data, const TIRN::Graphics2D::MMRegion &region);

/* The device rectangles a dirty redraw of the player's document would
 * paint, merged, within the context's device clip: the root's drawn box
 * when only the root is marked, else the old boxes of the changed elements
 * and their new ones, measured by a walk that paints nothing and clears the
 * change marks. Each goes to visit. */
MMGChanges MMG_measureChanges(MMGPlayer *player, MMGRegionVisitor visit, void *data);

/* Draws the whole document within the context's device clip without
 * filling it first. A finished walk leaves nothing marked changed (the
 * host schedules what changed beyond the clip before); an interrupted
 * one leaves everything to be redrawn.
 * Answers the walk's status, MMG_NO_PLAYER while nothing can be drawn. */
int MMG_drawOver(MMGPlayer *player);

#endif
