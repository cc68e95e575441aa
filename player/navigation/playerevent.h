#pragma once
// One script event posted by name (player.postEvent, player.postRepeatableEvent):
// the context method to call and copies of its arguments, kept by the player until
// the event has run (or, when repeatable, until it ages out or the history goes back
// to one view).
#include "core/variant.h"

#include <QString>
#include <QVector>

class PlayerEvent
{
public:
    explicit PlayerEvent(bool repeatable) : mRepeatable(repeatable) {}

    int argumentCount() const { return mArgs.size(); }
    // The arguments as the node interface takes them; null when there are none.
    variant *arguments() { return mArgs.isEmpty() ? nullptr : mArgs.data(); }

    bool mRepeatable;
    QString mName;
    // The number of view contexts in the history when the event was posted; lowered
    // by one on each step back.
    int mDepth = 0;
    QVector<variant> mArgs;
};
