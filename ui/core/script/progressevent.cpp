#include "ui/core/script/progressevent.h"

namespace {

const QString kProgress = QStringLiteral("progress");
const QString kMaxValue = QStringLiteral("maxvalue");
const QString kStopPropagation = QStringLiteral("stopPropagation");

} // namespace

ProgressEvent::ProgressEvent(const char *name)
{
    mEvent.clear();
    mEvent.time = TIRN::MMS::Event::TIME_UNSET;
    mEvent.code = TIRN::MMS::Event::HOST_CUSTOM;
    mEvent.name = name;
    mEvent.nativeObject = this;
}

ProgressEvent::~ProgressEvent() = default;

unsigned int ProgressEvent::getSupportedTypes(const QString &name)
{
    if (name == kProgress || name == kMaxValue || name == kStopPropagation)
        return VARIANT_TYPE_INT;
    return CustomEvent::getSupportedTypes(name);
}

variant ProgressEvent::getNativeProperty(const QString &name)
{
    if (name == kProgress)
        return variant(mProgress);
    if (name == kMaxValue)
        return variant(mMaxValue);
    if (name == kStopPropagation)
        return variant(mStopPropagation);
    return CustomEvent::getNativeProperty(name);
}

bool ProgressEvent::setNativeProperty(const QString &name, const variant &value)
{
    if (name != kStopPropagation)
        return false;
    mStopPropagation = value.intValue();
    return true;
}
