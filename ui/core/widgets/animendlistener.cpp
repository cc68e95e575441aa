#include "ui/core/widgets/animendlistener.h"

#include "player/document/tag.h"

AnimEndListener::AnimEndListener(Tag *tag, const char *handler) : mTag(tag), mHandler(handler)
{
}

void AnimEndListener::handleEvent(TIRN::MMS::Event *)
{
    if (mTag && !mHandler.isEmpty())
        mTag->executeHandler(QString::fromUtf8(mHandler), false);
}
