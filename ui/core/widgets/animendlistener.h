#pragma once
// Runs a tag's handler when an animation that the tag started through its list
// widget ends ("end" on the animation element).
#include "svg/namespaces/core/host/mmgevents.h"

#include <QByteArray>

class Tag;

class AnimEndListener : public TIRN::XML::EventListener
{
public:
    // Keeps its own copy of the handler name; a null or empty name runs nothing.
    AnimEndListener(Tag *tag, const char *handler);
    void handleEvent(TIRN::MMS::Event *event) override;

    Tag *tag() const { return mTag; }
    const QByteArray &handler() const { return mHandler; }

private:
    Tag *mTag;
    QByteArray mHandler;
};
