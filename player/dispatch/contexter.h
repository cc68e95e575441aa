#pragma once
// The scope under which one piece of posted work runs: while it lives, the player's
// current context id is the work's id (0: the current flow's batch); when it ends,
// on every path (exceptions included), the old id is back.
//
//   {
//       Contexter scope(player, event->mContextId, "");
//       ... work ...
//   }
#include "core/aplogprintf.h"
#include "player/player.h"

class Contexter
{
public:
    Contexter(Player *player, int id, const char *origin)
        : mSlot(player->contextIdSlot()), mOld(*mSlot), mPlayer(player),
          mId(id != 0 ? id : player->batch())
    {
        *mSlot = mId;
        if (id != 0)
            VLOG(8, "[[%d]] old %d from %s\n", mId, mOld, origin);
        else
            VLOG(8, "[[%d]fc] old %d from %s\n", mId, mOld, origin);
    }
    ~Contexter()
    {
        *mSlot = mOld;
        VLOG(8, "]]%d[[\n", mOld);
    }
    Contexter(const Contexter &) = delete;
    Contexter &operator=(const Contexter &) = delete;

    int id() const { return mId; }
    Player *player() const { return mPlayer; }

private:
    int *mSlot;
    int mOld;
    Player *mPlayer;
    int mId;
};
