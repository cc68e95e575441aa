#pragma once
// What the status-bar fuzz targets share: an application object and a zPlayer
// without a player, in a scratch phone state and QCop folder of their own, with
// the status-bar updates posted to zPlayer taken as (type, value) pairs before it
// sees them. Standard output (the level-7 line of every update) goes nowhere.
#include "player/dispatch/statusbareventdata.h"

#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

class StatusBarFuzzHost : public QObject
{
public:
    explicit StatusBarFuzzHost(const char *name)
    {
        if (!std::freopen("/dev/null", "w", stdout))
            std::abort();
        qputenv("VESK_PHONE_STATE", (mDir.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        qputenv("VESK_QCOP_DIR", (mDir.path() + QStringLiteral("/qcop")).toLocal8Bit());
        mArgv[0] = const_cast<char *>(name);
        new QCoreApplication(mArgc, mArgv); // for the process's life
        zPlayer = new ZPlayer(nullptr);
        zPlayer->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Type(StatusBarEventType))
            return false;
        const StatusBarEventData *data = static_cast<StatusBarEvent *>(event)->statusData();
        updates.append({data->mEventType, data->mValue});
        return true;
    }

    // Delivers every posted event (sent to one receiver only, Qt's queue keeps
    // growing) and answers the updates taken since the last call.
    QList<QPair<int, int>> takeUpdates()
    {
        QCoreApplication::sendPostedEvents();
        QList<QPair<int, int>> taken;
        taken.swap(updates);
        return taken;
    }

    QList<QPair<int, int>> updates;

private:
    QTemporaryDir mDir;
    int mArgc = 1;
    char *mArgv[2] = {nullptr, nullptr};
};
