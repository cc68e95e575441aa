#include "ui/tags/buttontag.h"

#include "ui/core/widgets/button/buttonwidget.h"
#include "ui/tags/models/buttondm.h"
#include "ui/tags/textproperty.h"

#include "player/document/vocabulary.h"

#include <QObject>

ButtonTag::ButtonTag() = default;

ButtonTag::~ButtonTag() = default;

Tag *ButtonTag::createTag()
{
    return new ButtonTag;
}

namespace {

bool isButtonText(const QString &name)
{
    return name == ATTR_LABEL || name == ATTR_ICON || name == ATTR_VISIBILITY;
}

} // namespace

unsigned int ButtonTag::getSupportedTypes(const QString &name)
{
    if (isButtonText(name))
        return kTextPropertyTypes;
    if (name == ATTR_ID)
        return VARIANT_TYPE_STRING;
    return UITag::getSupportedTypes(name);
}

bool ButtonTag::setNativeProperty(const QString &name, const variant &value)
{
    if (isButtonText(name))
        return setTextProperty(this, "ButtonTag", name, value);
    return UITag::setNativeProperty(name, value);
}

void ButtonTag::prepareToRunLocal()
{
    getWidget();
}

SVGWidget *ButtonTag::makeWidget(const char *file)
{
    return new ButtonWidget(file);
}

SVGDataModel *ButtonTag::createModel()
{
    return new ButtonDM(this);
}

// Mend: a select handler that rebuilt the button at once (a new label is the
// commonest case) deleted the widget's implementation and document while they were
// handling the key that ran it. The rebuild now follows the key handling.
void ButtonTag::refreshTag()
{
    if (!putOff(Refresh))
        UITag::refreshTag();
}

void ButtonTag::reloadTag()
{
    if (!putOff(Reload))
        UITag::reloadTag();
}

bool ButtonTag::putOff(Pending what)
{
    if (!mSelecting)
        return false;
    mPending |= what;
    postPending();
    return true;
}

void ButtonTag::postPending()
{
    if (mPosted)
        return;
    mPosted = true;
    if (!mPostContext)
        mPostContext = std::make_unique<QObject>();
    QMetaObject::invokeMethod(
        mPostContext.get(),
        [this] {
            mPosted = false;
            runPending();
        },
        Qt::QueuedConnection);
}

void ButtonTag::runPending()
{
    if (mSelecting) {
        postPending();
        return;
    }
    const int pending = mPending;
    mPending = None;
    if (pending & Reload)
        UITag::reloadTag();
    if (pending & Refresh)
        UITag::refreshTag();
}

ButtonTag::SelectScope::SelectScope(ButtonTag *button) : mButton(button)
{
    if (mButton)
        ++mButton->mSelecting;
}

ButtonTag::SelectScope::~SelectScope()
{
    if (mButton)
        --mButton->mSelecting;
}
