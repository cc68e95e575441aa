#pragma once
// Shared by the status-bar tests: the updates posted to zPlayer, taken before it
// handles them (and freed with their events), and phone-state keys set for one test.
#include "player/dispatch/statusbareventdata.h"

#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "phonestate.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <tuple>
#include <utility>
#include <vector>

namespace statusbartest {

// One posted update: event type, value and icon text.
using Update = std::tuple<int, int, QString>;

class PostedUpdates : public QObject
{
public:
    // Takes every update; with nodes, only those about them (other updates go on).
    explicit PostedUpdates(QSet<Node *> nodes = {}) : mOnly(std::move(nodes)) { zPlayer->installEventFilter(this); }
    ~PostedUpdates() override { zPlayer->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Type(StatusBarEventType))
            return false;
        StatusBarEventData *data = static_cast<StatusBarEvent *>(event)->statusData();
        if (!mOnly.isEmpty() && !mOnly.contains(data->mNode))
            return false;
        mUpdates.append(Update{data->mEventType, data->mValue, data->mIcon});
        mNodes.append(data->mNode);
        return true;
    }

    QList<Update> mUpdates;
    QList<Node *> mNodes;

private:
    QSet<Node *> mOnly;
};

// Phone-state keys set for one test, put back to their defaults when it goes.
class ScopedPhoneState
{
public:
    ScopedPhoneState() = default;
    ScopedPhoneState(const ScopedPhoneState &) = delete;
    ScopedPhoneState &operator=(const ScopedPhoneState &) = delete;
    ~ScopedPhoneState()
    {
        for (const QString &key : mKeys)
            PhoneState::instance()->setValue(key, PhoneState::defaultValue(key));
    }
    void set(const QString &key, const QString &value)
    {
        if (!mKeys.contains(key))
            mKeys << key;
        PhoneState::instance()->setValue(key, value);
    }
    // Sets each pair (key, value).
    void set(const std::vector<std::pair<const char *, const char *>> &values)
    {
        for (const auto &entry : values)
            set(QString::fromLatin1(entry.first), QString::fromLatin1(entry.second));
    }

private:
    QStringList mKeys;
};

} // namespace statusbartest
